// zk_setup, the installer: started by FOLDGATE.EXE in C:\BRINDLE with the launch token.
#include <filesystem>
#include <iostream>
#include <optional>

#include "platform/login_session.hpp"
#include "platform/program_entry.hpp"
#include "platform/session_lock.hpp"
#include "setup/installation.hpp"
#include "shared/launcher_contract.hpp"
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
        "configuration editor. Run it as brindlemoore, which installs on its first run.\n"
        "With its input or output redirected it draws nothing, writes the screen it ends on\n"
        "to standard output as text, and an error report waits for no key.",
        Operands::DosTail,
        {},
        environment,
        {{0, "installed, aborted with Esc, or refused for a missing launch token"},
         {1,
          "stopped by an error (reported on the screen), or by the end of a redirected input "
          "while it waited for a key"}},
    };
    return installer;
}

}  // namespace

int main(int argc, char** argv) {
    return brindle::programMain(description(), argc, argv, [](const brindle::Invocation& run) {
        // With the keyboard or the screen redirected, no terminal is used and the error report
        // waits for no key.
        const bool onTerminal = brindle::standardStreamsAreTerminal();
        if (onTerminal) brindle::requireUsableTerminal();
        // The installer writes the installation: never while another session runs on this drive.
        // Without the launch token it writes nothing, so it takes no lock either.
        std::optional<brindle::SessionLock> session;
        if (brindle::commandTailOf(run.operands) == brindle::contract::LaunchToken) {
            session = brindle::claimSession(std::filesystem::current_path(), std::cerr);
            if (!session) return 1;
        }
        const auto install = [onTerminal](brindle::Console& console) {
            const brindle::InstallationEnd end =
                brindle::RunInstallation(console, {.interactive = onTerminal});
            return end == brindle::InstallationEnd::Failed ? 1 : 0;
        };
        if (!onTerminal) return brindle::runRedirected(run.operands, install);
        return brindle::runOnTerminal("zk_setup", run.operands, install);
    });
}
