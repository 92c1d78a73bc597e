// zk_setup, the installer: started by FOLDGATE.EXE in C:\BRINDLE with the launch token.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/session_lock.hpp"
#include "platform/terminal_device.hpp"
#include "setup/installation.hpp"
#include "shared/console.hpp"

int main(int argc, char** argv) {
    using namespace brindle;
    // The installer writes the installation: never while another session runs on this drive.
    const auto session = claimSession(std::filesystem::current_path(), std::cerr);
    if (!session) return 1;
    std::string failure;
    InstallationEnd end = InstallationEnd::Failed;
    try {
        auto device = TerminalDevice::open("zk_setup");
        Console console(*device, std::vector<std::string>(argv + 1, argv + argc));
        // The terminal device takes over only a terminal, so the error report always waits
        // for its key here.
        end = RunInstallation(console);
    } catch (const std::exception& error) {
        failure = error.what();  // reported once the terminal is back in its own modes
    }
    if (!failure.empty()) std::fprintf(stderr, "zk_setup: %s\n", failure.c_str());
    return end == InstallationEnd::Failed ? 1 : 0;
}
