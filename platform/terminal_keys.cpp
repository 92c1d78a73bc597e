#include "platform/terminal_keys.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/character_mode.hpp"

namespace brindle {

namespace {

// The rest of an escape sequence comes within this time, else the bytes are taken as they are.
constexpr int SequenceMilliseconds = 25;

bool inputWithin(int milliseconds) {
    pollfd request{STDIN_FILENO, POLLIN, 0};
    return ::poll(&request, 1, milliseconds) > 0 && (request.revents & POLLIN) != 0;
}

}  // namespace

std::unique_ptr<TerminalKeys> TerminalKeys::open() {
    if (::isatty(STDIN_FILENO) == 0) return nullptr;
    return std::unique_ptr<TerminalKeys>(new TerminalKeys());
}

std::optional<std::string> TerminalKeys::next() {
    CharacterMode mode(STDIN_FILENO);
    for (;;) {
        if (std::optional<std::string> key = reader_.next(false)) return key;
        if (reader_.waiting() && !inputWithin(SequenceMilliseconds)) {
            if (std::optional<std::string> key = reader_.next(true)) return key;
            continue;
        }
        char bytes[64];
        const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return std::nullopt;
        reader_.receive(std::string_view(bytes, static_cast<std::size_t>(count)));
    }
}

}  // namespace brindle
