#pragma once
// A terminal in character mode (no echo, no line editing, Ctrl-C a key like any other) for the
// life of the object; the saved modes come back exactly. Nothing happens on a descriptor that
// is no terminal.
#include <termios.h>

namespace brindle {

class CharacterMode {
  public:
    explicit CharacterMode(int descriptor);
    ~CharacterMode() { restore(); }
    CharacterMode(const CharacterMode&) = delete;
    CharacterMode& operator=(const CharacterMode&) = delete;
    void restore();

  private:
    int descriptor_;
    termios saved_{};
    bool active_ = false;
};

}  // namespace brindle
