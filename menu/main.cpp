// The menu program on the terminal.
#include "menu/menu_program.hpp"
#include "platform/process.hpp"
#include "platform/program_entry.hpp"
#include "shared/terminal_program.hpp"

namespace {

brindle::ProgramDescription description() {
    using namespace brindle;
    // The terminal's own variables come first and the idle logout is added to them, so the
    // description covers both.
    std::vector<EnvironmentEntry> environment = terminalEnvironment();
    environment.push_back(idleLogoutEnvironment());
    // Status 0 covers fatal errors too: RunMenuProgram shows the error, leaves the marker and
    // returns normally. A caller therefore has to look at the files to learn how the run ended.
    ProgramDescription menu{
        "menu",
        "[KWQ]",
        "The Brindlemoore main menu, on the terminal as the PC screen. The launcher "
        "(ZK_START.COM)\n"
        "runs it again and again in the installation folder: it reads MENU.CFG and MENU.MNU there\n"
        "and ends by leaving Shell.bat (a selection), CONFIG.XXX (the configuration) or\n"
        "EXIT2DOS.XXX (leaving to DOS, or a fatal error) for the launcher. The command tail KWQ\n"
        "skips the start-up password. To use Brindlemoore, run brindlemoore.",
        Operands::DosTail,
        {},
        environment,
        {{0, "the menu ended: the file it left tells how (a fatal error included)"},
         {1, "no terminal to run on, or an error the fatal error screen could not show"},
         {129, "BRINDLE_IDLE_LOGOUT seconds passed without a key: ended as a hang-up"}},
    };
    return menu;
}

}  // namespace

// The wait comes before the arguments, the environment and the terminal are touched. When no turn
// comes, the program ends with 0 and leaves no file.
int main(int argc, char** argv) {
    // Started ahead by the launcher, the menu looks at nothing before its turn.
    if (!brindle::waitForTurn()) return 0;
    // Only the exact value "1" makes a front-door session; an unset variable or any other text
    // gives the ordinary menu.
    return brindle::programMain(description(), argc, argv, [](const brindle::Invocation& run) {
        // Set by brindlemoore for the programs of a front-door session.
        const brindle::MenuOptions options{brindle::environmentValue("BRINDLE_FRONT_DOOR") == "1"};
        return brindle::runOnTerminal("menu", run.operands, [&](brindle::Console& console) {
            brindle::RunMenuProgram(console, options);
            return 0;
        });
    });
}
