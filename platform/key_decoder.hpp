#pragma once
// Turns the bytes a terminal sends into DOS key texts: one character, or "\0" and the PC scan
// code of an extended key. Pure: it looks only at the bytes received so far.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brindle {

// One report of a terminal that reports the mouse: a button went down or up on a cell.
struct MouseReport {
    enum class Action {
        LeftPress,
        Release,  // of the left button (SGR), or of whichever button was down (X10)
        Other,    // another button, the wheel, motion
    } action = Action::Other;
    int row = 0;  // counted from 1
    int column = 0;
};

struct KeyDecoding {
    enum class Kind {
        Key,      // the first `consumed` bytes are the key `key`
        Mouse,    // the first `consumed` bytes are the mouse report `mouse`
        Partial,  // the bytes begin a sequence that more bytes may complete: wait for them
        Dropped,  // the first `consumed` bytes mean no key (unknown sequence, bad UTF-8...)
    } kind;
    std::string key;
    std::size_t consumed = 0;
    // Dropped at the longest length while still unfinished: the bytes that follow, up to and
    // including the sequence's final byte, belong to it too.
    bool sequenceGoesOn = false;
    MouseReport mouse{};
};

// The first key of the bytes (which are not empty). With timedOut, nothing more is coming
// soon, so a partial sequence is read as the keys it holds (a lone ESC is Esc) or dropped when
// it is the broken remainder of a longer sequence; the answer is then never Partial.
KeyDecoding decodeKey(std::string_view bytes, bool timedOut = false);

// No key sends an escape sequence longer than this: a longer one is dropped whole once its
// final byte has come, and one still unfinished at this length is dropped as it stands.
inline constexpr std::size_t LongestKeySequence = 64;

// The keys of the bytes a terminal sends, which come in pieces of any size. An escape sequence
// too long for any key is dropped whole, however long it is and however it was cut. A left
// button pressed and released on the same cell is a click (key::click); every other mouse
// report is dropped.
class KeyReader {
  public:
    // How the first key of the bytes is told (decodeKey, or a variant of it for another
    // encoding of characters).
    using Decoder = std::function<KeyDecoding(std::string_view bytes, bool timedOut)>;
    explicit KeyReader(Decoder decoder = defaultDecoder()) : decoder_(std::move(decoder)) {}

    void receive(std::string_view bytes) { pending_.append(bytes); }
    // The next whole key. None when the bytes so far hold none; with timedOut (nothing more
    // came for a while) a partial sequence is taken as it stands.
    std::optional<std::string> next(bool timedOut);
    // True while the bytes so far begin a sequence that more bytes may complete.
    bool waiting() const { return skipping_ || !pending_.empty(); }
    void clear();

  private:
    // Drops the bytes of an over-long sequence as far as they have come; true at its end.
    bool skipRestOfSequence();
    // The click that this report completes, if any.
    std::optional<std::string> clickOf(const MouseReport& report);
    static Decoder defaultDecoder() {
        return [](std::string_view bytes, bool timedOut) { return decodeKey(bytes, timedOut); };
    }

    Decoder decoder_;
    std::string pending_;
    bool skipping_ = false;
    std::optional<MouseReport> leftPress_;  // the left button is down on this cell
};

}  // namespace brindle
