// brindlemoore: the installed command.
#include <iostream>

#include "dos/brindlemoore.hpp"
#include "platform/process.hpp"
#include "platform/program_entry.hpp"

namespace {

// Declared as an option in the description and looked up in main, so both must use this one
// constant.
constexpr const char* Configure = "--configure";

// Collects the name, help text, options, environment entries and exit statuses that programMain
// gets. The texts state behaviour that lives elsewhere, such as the path of drive C: and the
// meaning of statuses 0 and 1, so a change there has to be repeated here.
brindle::ProgramDescription description() {
    using namespace brindle;
    std::vector<EnvironmentEntry> environment = driveEnvironment();
    for (const EnvironmentEntry& entry : terminalEnvironment()) environment.push_back(entry);
    ProgramDescription command{
        "brindlemoore",
        "[--configure]",
        "Brindlemoore, a full-screen menu in front of a DOS-style command prompt, on an 80 x 25 "
        "terminal. Press a selection's letter to run its program; Ctrl-S sets it up, Ctrl-X "
        "leaves it."
        "\n\n"
        "The first run installs Brindlemoore into C:\\BRINDLE on your drive C: and opens the "
        "configuration editor, where you add the selections. Every later run brings the "
        "installed programs up to date and starts the menu through C:\\MENU.BAT."
        "\n\n"
        "Drives: a drive letter stands for a host folder. C: is "
        "~/.local/share/brindlemoore/C (under $XDG_DATA_HOME when that is set), made on the "
        "first run; Z: is the host's root folder, so that a selection can name any host folder "
        "as Z:\\usr\\bin. BRINDLE_DRIVE_<L>=/some/folder maps drive L: (C: included) to that "
        "folder."
        "\n\n"
        "Settings: the menu's texts, colours, passwords, exit command and selections are kept "
        "in C:\\BRINDLE (MENU.CFG, MENU.MNU and the SUBMENU files) and are changed with "
        "brindlemoore --configure, or with Ctrl-S in the menu.",
        Operands::None,
        {{Configure, "open the configuration editor of the installation, not the menu"}},
        environment,
        {{0, "the menu was left (Ctrl-X), or the editor ended"},
         {1, "not installed, or the menu ended on a fatal error; a line says what to do"}},
    };
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace brindle;
    // The drive table and the program folder are worked out inside the callback, so that happens
    // only if programMain calls it.
    return programMain(description(), argc, argv, [](const Invocation& run) {
        // Drive mappings come from the environment; the companion programs are found from the
        // executable's own folder, not the current directory.
        const front_door::Places places{DriveTable::fromEnvironment(),
                                        front_door::programFolderFor(executableFolder())};
        const auto request =
            run.has(Configure) ? front_door::Request::Configure : front_door::Request::Menu;
        // The command's own lines go to stderr, so redirecting stdout leaves them visible.
        return front_door::run(places, request, std::cin, std::cout, std::cerr);
    });
}
