#include "menu/menu_screens.hpp"
#include "platform/cp437.hpp"
#include "platform/dos_files.hpp"
#include "shared/launcher_contract.hpp"
#include "shared/text.hpp"

namespace brindle::menu {

namespace {

constexpr int BoxColumn = 28;

// Printed over the main menu, which stays on the screen around it.
constexpr const char* PasswordBoxLines[] = {
    "╔═════════════════════════╗", "║ This Selection Requires ║", "║       A PASSWORD        ║",
    "║                         ║", "║   [················]    ║", "║                         ║",
    "╚═════════════════════════╝",
};

}  // namespace

bool passwordMatches(std::string_view typed, std::string_view stored) {
    return upperCase(typed) == upperCase(trimSpaces(stored));
}

Next SelectionPasswordBox(MenuSession& session) {
    Console& console = session.console;
    int row = 9;
    for (const char* line : PasswordBoxLines) printLineAt(console, row++, BoxColumn, cp437(line));
    console.moveCursor(13, 33);
    const std::string typed = console.readLine(box::Fill);
    if (passwordMatches(typed, session.mainRecord.raw(SelectionField::Password))) {
        return Next::RunMainSelection;
    }
    console.playLongAlarm();
    return Next::MainMenu;
}

Next WriteShellBatch(MenuSession& session, const SelectionRecord& selection) {
    writeTextFile(contract::ShellBatch, contract::shellBatchLines(selection, session.values));
    return EndCleared(session.console);
}

}  // namespace brindle::menu
