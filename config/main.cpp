// zk_conf: the configuration editor on the terminal.
#include <filesystem>
#include <iostream>
#include <optional>

#include "config/editor_program.hpp"
#include "platform/program_entry.hpp"
#include "platform/session_lock.hpp"
#include "shared/terminal_program.hpp"

namespace {

brindle::ProgramDescription description() {
    using namespace brindle;
    std::vector<EnvironmentEntry> environment = terminalEnvironment();
    environment.push_back(interpreterEnvironment());
    environment.push_back(idleLogoutEnvironment());
    ProgramDescription editor{
        "zk_conf",
        "",
        "The Brindlemoore configuration editor (ZK_CONF.EXE): the menu's texts, colours and\n"
        "passwords, the exit command, the 26 main menu selections, their passwords and the\n"
        "submenus, kept in MENU.CFG, MENU.MNU and the SUBMENU files of the current folder, the\n"
        "installation folder. Run it as brindlemoore --configure.",
        Operands::DosTail,
        {},
        environment,
        {{0, "the editor ended (a fatal error screen included)"},
         {1, "no terminal to run on, or an error the fatal error screen could not show"},
         {129, "BRINDLE_IDLE_LOGOUT seconds passed without a key: ended as a hang-up"}},
    };
    return editor;
}

}  // namespace

int main(int argc, char** argv) {
    return brindle::programMain(description(), argc, argv, [](const brindle::Invocation& run) {
        brindle::requireUsableTerminal();
        // The editor writes the installation: never while another session runs on this drive C:.
        // Started where its files are missing it only shows fatal error #01 and writes
        // nothing, so it takes no lock either.
        std::optional<brindle::SessionLock> session;
        if (brindle::editorFilesPresent()) {
            session = brindle::claimSession(std::filesystem::current_path(), std::cerr);
            if (!session) return 1;
        }
        return brindle::runOnTerminal("zk_conf", run.operands, [](brindle::Console& console) {
            brindle::StartEditor(console);
            return 0;
        });
    });
}
