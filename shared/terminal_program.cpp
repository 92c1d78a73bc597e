/*
 * Runs a program's screens on a console over either a real terminal or redirected streams, and
 * turns an idle logout into an exit status; other exceptions pass on to the caller.
 */
#include "shared/terminal_program.hpp"

#include <stdexcept>

#include "platform/redirected_device.hpp"
#include "platform/terminal_device.hpp"

namespace brindle {

void requireUsableTerminal() {
    if (auto refusal = terminalRefusal()) throw std::runtime_error(*refusal);
}

int runOnTerminal(const std::string& programName, const std::vector<std::string>& commandTail,
                  const std::function<int(Console&)>& screens) {
    // Declared before the console that uses it, so it is destroyed after it, on a throw as well.
    auto device = TerminalDevice::open(programName);
    Console console(*device, commandTail);
    try {
        return screens(console);
    } catch (const IdleLogout&) {
        return IdleLogoutStatus;
    }
}

int runRedirected(const std::vector<std::string>& commandTail,
                  const std::function<int(Console&)>& screens) {
    auto device = RedirectedDevice::open();
    Console console(*device, commandTail);
    try {
        return screens(console);
    } catch (const IdleLogout&) {
        // The logout skips the rest of the screens, so what they had drawn is flushed here.
        console.flush();
        return IdleLogoutStatus;
    } catch (...) {
        console.flush();  // the screen written out is the one the program got to
        throw;
    }
}

}  // namespace brindle
