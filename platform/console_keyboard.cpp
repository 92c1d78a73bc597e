/*
 * Opens /dev/tty and reads single keys from it. Each readKey sets up a CharacterMode, waits
 * through inputWithin and takes one byte; the bytes that follow an Escape are swallowed, and a
 * Ctrl-C byte becomes a SIGINT. A timeout and a failed read both come back as nullopt.
 */
#include "platform/console_keyboard.hpp"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

#include "platform/character_mode.hpp"

namespace brindle {

namespace {

constexpr unsigned char CtrlC = 0x03;
constexpr unsigned char Escape = 0x1B;
}  // namespace

bool inputWithin(int descriptor, int milliseconds) {
    pollfd request{descriptor, POLLIN, 0};
    // A hang-up or error alone also makes poll return above 0, so POLLIN is tested too; a negative
    // time waits without limit.
    return ::poll(&request, 1, milliseconds) > 0 && (request.revents & POLLIN) != 0;
}

bool standardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) != 0;
}

std::unique_ptr<ConsoleKeyboard> ConsoleKeyboard::open() {
    UniqueFd descriptor(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!descriptor || !::isatty(descriptor.get())) return nullptr;
    return std::unique_ptr<ConsoleKeyboard>(new ConsoleKeyboard(std::move(descriptor)));
}

std::optional<unsigned char> ConsoleKeyboard::readKey(
    std::optional<std::chrono::milliseconds> wait) {
    const int terminal = descriptor_.get();
    CharacterMode mode(terminal);
    const int limit = wait ? static_cast<int>(wait->count()) : -1;
    if (!inputWithin(terminal, limit)) return std::nullopt;
    unsigned char key = 0;
    if (::read(terminal, &key, 1) != 1) return std::nullopt;
    // The rest of an escape sequence belongs to the one key and is dropped with it.
    while (key == Escape && inputWithin(terminal, EscapeSequenceMilliseconds)) {
        unsigned char rest[64];
        if (::read(terminal, rest, sizeof rest) <= 0) break;
    }
    if (key == CtrlC) {
        // Death by signal runs no destructors, so the terminal is restored by hand first.
        mode.restore();
        static constexpr char Shown[] = "^C\r\n";
        [[maybe_unused]] ssize_t written = ::write(terminal, Shown, sizeof Shown - 1);
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
    }
    return key;
}

}  // namespace brindle
