// zk_setup, the installer: started by FOLDGATE.EXE in C:\BRINDLE with the launch token.
#include <filesystem>
#include <iostream>

#include "platform/program_entry.hpp"
#include "platform/session_lock.hpp"
#include "setup/installation.hpp"
#include "shared/terminal_program.hpp"

namespace {

brindle::ProgramDescription description() {
    using namespace brindle;
    std::vector<EnvironmentEntry> environment = driveEnvironment();
    environment.push_back(interpreterEnvironment());
    for (const EnvironmentEntry& entry : terminalEnvironment()) environment.push_back(entry);
    ProgramDescription installer{
        "zk_setup",
        "ZTRM",
        "The Brindlemoore installer (ZK_SETUP.EXE). The install launcher (foldgate) starts it in\n"
        "C:\\BRINDLE with the launch token ZTRM: after its notice screen it writes MENU.CFG,\n"
        "MENU.MNU, the SUBMENU files and MENU.BAT there, copies MENU.BAT to C:\\ and runs the\n"
        "configuration editor. Run it as brindlemoore, which installs on its first run.",
        Operands::DosTail,
        {},
        environment,
        {{0, "installed, aborted with Esc, or refused for a missing launch token"},
         {1, "stopped by an error (reported on the screen), or no terminal to run on"}},
    };
    return installer;
}

}  // namespace

int main(int argc, char** argv) {
    return brindle::programMain(description(), argc, argv, [](const brindle::Invocation& run) {
        brindle::requireUsableTerminal();
        // The installer writes the installation: never while another session runs on this drive.
        const auto session = brindle::claimSession(std::filesystem::current_path(), std::cerr);
        if (!session) return 1;
        return brindle::runOnTerminal("zk_setup", run.operands, [](brindle::Console& console) {
            // The terminal device takes over only a terminal, so the error report always waits
            // for its key here.
            return brindle::RunInstallation(console) == brindle::InstallationEnd::Failed ? 1 : 0;
        });
    });
}
