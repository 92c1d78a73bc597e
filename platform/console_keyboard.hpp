#pragma once
// Keys typed at the console for the small DOS tools (MORE, CHOICE), read from the terminal
// itself (CON) even when standard input is a pipe or a file.
#include <chrono>
#include <memory>
#include <optional>

#include "platform/unique_fd.hpp"

namespace brindle {

// One key at a time, from wherever the keys come from.
class KeySource {
  public:
    virtual ~KeySource() = default;
    // The next key's byte; nullopt when none came within `wait` (no wait: until a key comes)
    // or when no more keys can come.
    virtual std::optional<unsigned char> readKey(
        std::optional<std::chrono::milliseconds> wait = std::nullopt) = 0;
};

// Whether standard input is the terminal (not a file or a pipe).
bool standardInputIsTerminal();

// The rest of an escape sequence (an arrow key, a function key) arrives within this time.
inline constexpr int EscapeSequenceMilliseconds = 25;

// Whether input is there to read on the descriptor within the time.
bool inputWithin(int descriptor, int milliseconds);

// The controlling terminal, in character mode (no echo, no line editing) only while a key is
// read. A Ctrl-C key puts the terminal back, shows "^C" and ends the process by SIGINT, as
// the keyboard signal would have.
class ConsoleKeyboard : public KeySource {
  public:
    // nullopt when the process has no terminal.
    static std::unique_ptr<ConsoleKeyboard> open();

    std::optional<unsigned char> readKey(
        std::optional<std::chrono::milliseconds> wait = std::nullopt) override;

  private:
    explicit ConsoleKeyboard(UniqueFd descriptor) : descriptor_(std::move(descriptor)) {}
    UniqueFd descriptor_;
};

}  // namespace brindle
