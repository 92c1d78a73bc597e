#include "platform/terminal_keys.hpp"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/character_mode.hpp"
#include "platform/console_keyboard.hpp"

namespace brindle {

namespace {

constexpr std::chrono::milliseconds SettleTime{20};

}  // namespace

std::unique_ptr<TerminalKeys> TerminalKeys::open() {
    if (!standardInputIsTerminal()) return nullptr;
    return std::unique_ptr<TerminalKeys>(new TerminalKeys());
}

std::shared_ptr<void> TerminalKeys::hold() {
    auto held = std::make_shared<CharacterMode>(STDIN_FILENO);
    // A Ctrl-C that the terminal began to act on before the change still throws away the
    // output once it is done; what is shown from now on waits until it is.
    std::this_thread::sleep_for(SettleTime);
    return held;
}

std::optional<std::string> TerminalKeys::nextWithin(int milliseconds) {
    CharacterMode mode(STDIN_FILENO);
    if (!reader_.waiting() && !inputWithin(STDIN_FILENO, milliseconds)) return std::nullopt;
    return next();
}

std::optional<std::string> TerminalKeys::next() {
    CharacterMode mode(STDIN_FILENO);
    for (;;) {
        if (std::optional<std::string> key = reader_.next(false)) return key;
        // A sequence whose rest does not come in time is taken as the bytes it has.
        if (reader_.waiting() && !inputWithin(STDIN_FILENO, EscapeSequenceMilliseconds)) {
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
