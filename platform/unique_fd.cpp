#include "platform/unique_fd.hpp"

#include <unistd.h>

namespace brindle {

void UniqueFd::reset(int fd) noexcept {
    const int old = std::exchange(fd_, fd);
    // After EINTR the descriptor is gone on Linux all the same: never close it twice.
    if (old >= 0 && old != fd) ::close(old);
}

}  // namespace brindle
