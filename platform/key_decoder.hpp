#pragma once
// Turns the bytes a terminal sends into DOS key texts: one character, or "\0" and the PC scan
// code of an extended key. Pure: it looks only at the bytes received so far.
#include <cstddef>
#include <string>
#include <string_view>

namespace brindle {

struct KeyDecoding {
    enum class Kind {
        Key,      // the first `consumed` bytes are the key `key`
        Partial,  // the bytes begin a sequence that more bytes may complete: wait for them
        Dropped,  // the first `consumed` bytes mean no key (unknown sequence, bad UTF-8...)
    } kind;
    std::string key;
    std::size_t consumed = 0;
};

// The first key of the bytes (which are not empty). With timedOut, nothing more is coming
// soon, so a partial sequence is read as the keys it holds (a lone ESC is Esc) or dropped when
// it is the broken remainder of a longer sequence; the answer is then never Partial.
KeyDecoding decodeKey(std::string_view bytes, bool timedOut = false);

// No key sends an escape sequence longer than this: a longer one is dropped whole once its
// final byte has come, and one still unfinished at this length is dropped as it stands.
inline constexpr std::size_t LongestKeySequence = 64;

}  // namespace brindle
