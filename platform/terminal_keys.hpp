#pragma once
// The keys typed at the terminal on standard input, as DOS key texts (one character, or "\0"
// and the scan code of an extended key such as F3), for a program that edits its input line
// itself. The terminal is in character mode only while a key is awaited, so that the programs
// run between two lines find it as it was.
#include <memory>
#include <optional>
#include <string>

#include "platform/key_decoder.hpp"

namespace brindle {

class TerminalKeys {
  public:
    // None when standard input is no terminal.
    static std::unique_ptr<TerminalKeys> open();

    // The next key; none when no more can come.
    std::optional<std::string> next();
    // The next key, if one comes within that many milliseconds.
    std::optional<std::string> nextWithin(int milliseconds);
    // The terminal in character mode from now until the handle is dropped, across any number
    // of keys: no Ctrl-C makes a signal in that time, so none throws away output not yet shown.
    std::shared_ptr<void> hold();

  private:
    TerminalKeys() = default;
    KeyReader reader_;
};

}  // namespace brindle
