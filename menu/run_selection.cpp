#include "menu/menu_screens.hpp"
#include "platform/cp437.hpp"
#include "platform/dos_files.hpp"
#include "shared/clock_line.hpp"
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
    const std::string typed = readPassword(console, 13, 33);
    const std::string stored(session.mainRecord.raw(SelectionField::Password));
    // The long alarm sounds at once; the wait for the next guess keeps the clock line going
    // on the main menu behind the box.
    const bool right = passwordMatches(typed, stored);
    if (!right) console.playLongAlarm();
    const auto clockLine = [&] {
        if (session.values.clockShown()) DrawClockLine(console);
    };
    if (guessMatches(session, gate_name::Selection, typed, stored, clockLine)) {
        return Next::RunMainSelection;
    }
    return Next::MainMenu;
}

Next WriteShellBatch(MenuSession& session, const SelectionRecord& selection, std::string_view menu,
                     char entry) {
    writeTextFile(contract::SelectionNote, contract::selectionNoteLines(menu, entry, selection),
                  FileLife::Passing);
    writeTextFile(contract::ShellBatch, contract::shellBatchLines(selection, session.values),
                  FileLife::Passing);
    return EndCleared(session.console);
}

}  // namespace brindle::menu
