#include "platform/character_mode.hpp"

namespace brindle {

CharacterMode::CharacterMode(int descriptor) : descriptor_(descriptor) {
    active_ = ::tcgetattr(descriptor_, &saved_) == 0;
    if (!active_) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(descriptor_, TCSANOW, &raw);
}

void CharacterMode::restore() {
    if (active_) ::tcsetattr(descriptor_, TCSANOW, &saved_);
    active_ = false;
}

}  // namespace brindle
