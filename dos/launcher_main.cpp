// ZK_START.COM and m.com: the menu program's loop.
#include "dos/launcher.hpp"
#include "platform/login_session.hpp"
#include "platform/program_entry.hpp"
#include "shared/terminal_program.hpp"

namespace {

brindle::ProgramDescription description() {
    using namespace brindle;
    std::vector<EnvironmentEntry> environment = driveEnvironment();
    environment.push_back(interpreterEnvironment());
    ProgramDescription launcher{
        "zk_start",
        "",
        "The Brindlemoore launcher (ZK_START.COM, also M.COM), started by C:\\MENU.BAT in the\n"
        "installation folder: runs the menu program (MENU.EXE) there again and again and acts\n"
        "on the file each run leaves: Shell.bat runs through the command interpreter, CONFIG.XXX\n"
        "runs the configuration editor, EXIT2DOS.XXX ends the loop. Keyboard signals cannot end\n"
        "it. Run it as brindlemoore.",
        Operands::None,
        {},
        environment,
        {{0, "the menu asked to leave (to DOS, or after a fatal error)"},
         {1, "the launcher could not go on; its message says why"}},
    };
    return launcher;
}

}  // namespace

int main(int argc, char** argv) {
    return brindle::programMain(description(), argc, argv, [](const brindle::Invocation&) {
        // The menu it runs again and again would refuse the terminal every time.
        brindle::requireUsableTerminal();
        // When the front door ends, however it ends, or the terminal hangs up, the running
        // selection is hung up and killed and the launcher ends with the lock, instead of
        // starting the menu again.
        const brindle::SessionGuard session({}, brindle::takeFrontDoorWatch());
        return brindle::dos::runLauncher();
    });
}
