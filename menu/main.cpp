// The menu program on the terminal. Every way out ends with status 0, after the device has
// put the terminal back as it found it.
#include <string>
#include <vector>

#include "menu/menu_program.hpp"
#include "platform/terminal_device.hpp"

int main(int argc, char** argv) {
    auto device = brindle::TerminalDevice::open("menu");
    try {
        brindle::Console console(*device, std::vector<std::string>(argv + 1, argv + argc));
        brindle::RunMenuProgram(console);
    } catch (...) {
        // Errors end in the fatal error screen; whatever is left still ends the program quietly.
    }
    return 0;
}
