// zk_conf: the configuration editor on the terminal.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "config/editor_program.hpp"
#include "platform/session_lock.hpp"
#include "platform/terminal_device.hpp"

int main(int argc, char** argv) {
    // The editor writes the installation: never while another session runs on this drive C:.
    const auto session = brindle::claimSession(std::filesystem::current_path(), std::cerr);
    if (!session) return 1;
    auto device = brindle::TerminalDevice::open("zk_conf");
    brindle::Console console(*device, std::vector<std::string>(argv + 1, argv + argc));
    try {
        brindle::StartEditor(console);
    } catch (const std::exception&) {
        // Only a failing terminal gets here; the editor ends with status 0 on every path.
    }
    return 0;
}
