#include "platform/character_mode.hpp"

#include <cerrno>

namespace brindle {

namespace {

// A signal that comes while the modes change (Ctrl-C, with no restart of the call) must not
// leave the terminal in the old ones.
void setModes(int descriptor, const termios& modes) {
    while (::tcsetattr(descriptor, TCSANOW, &modes) != 0 && errno == EINTR) {
    }
}

}  // namespace

CharacterMode::CharacterMode(int descriptor) : descriptor_(descriptor) {
    active_ = ::tcgetattr(descriptor_, &saved_) == 0;
    if (!active_) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    setModes(descriptor_, raw);
}

void CharacterMode::restore() {
    if (active_) setModes(descriptor_, saved_);
    active_ = false;
}

}  // namespace brindle
