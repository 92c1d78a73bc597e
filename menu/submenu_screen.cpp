#include <string>
#include <utility>

#include "menu/list_layout.hpp"
#include "menu/menu_screens.hpp"
#include "platform/keys.hpp"
#include "shared/key_polling.hpp"

namespace brindle::menu {

namespace {

constexpr long MostEntries = SubmenuEntries;

// A missing submenu file is created empty, so the submenu shows no entries; an existing one is
// only read.
RecordFile openSubmenuFile(char letter) {
    const std::string name = submenuFileName(letter);
    if (fileExists(name)) return RecordFile::openForReading(name);
    return RecordFile::openForUpdate(name);
}

constexpr PlacedText ReturnHelp{22, 28, "ESC to return to main menu"};

// Draws the screen, noting in clicks what each text stands for.
void drawSubmenu(MenuSession& session, RecordFile& file, ClickMap& clicks) {
    Console& console = session.console;
    const ConfigurationValues& values = session.values;
    session.useTextColour();
    console.clearScreen();
    drawScreenFrame(console);
    const std::string title =
        fieldText(session.mainRecord, SelectionField::Description) + " Sub Menu";
    printLineAt(console, 3, centredColumn(title.size()), title);

    const std::vector<SelectionRecord> entries = listedSelections(file, MostEntries);
    const ListLayout layout = layoutList(static_cast<int>(entries.size()), SubmenuRowBase);
    const int last =
        DrawSelectionList(console, layout, entries,
                          {values.Foreground1, values.Foreground2, values.Background}, clicks);
    DrawGreeting(console, layout, values.MenuGreeting);
    session.useTextColour();
    DrawListBox(console, layout, last);
    printLineAt(console, ReturnHelp.row, ReturnHelp.column, ReturnHelp.text);
    clicks.addText(ReturnHelp.row, ReturnHelp.column, ReturnHelp.text, key::Esc);
}

// The entry number of a key, 1 for A to 12 for L; 0 for any other key.
int entryNumber(const std::string& key) {
    if (key.size() != 1 || key[0] < 'A' || key[0] >= 'A' + SubmenuEntries) return 0;
    return key[0] - 'A' + 1;
}

}  // namespace

Next SubmenuScreen(MenuSession& session) {
    Console& console = session.console;
    RecordFile file = openSubmenuFile(session.keyLetter);
    ClickMap clicks;
    drawSubmenu(session, file, clicks);
    const ScreenClicks shown(console, std::move(clicks));
    for (;;) {
        const std::string key = nextMenuKey(console, session.values);
        if (key == key::Esc) return Next::MainMenu;
        const int number = entryNumber(key);
        if (number == 0) {
            console.playShortAlarm();
            continue;
        }
        // A letter past the end of a short file names no entry: an empty slot.
        if (number > selectionCount(file)) continue;
        session.submenuRecord = readSelection(file, number);
        session.submenuKey = key[0];
        // Submenus do not nest: an entry without a drive cannot be run.
        if (session.submenuRecord.isBlank(SelectionField::Description) ||
            session.submenuRecord.isBlank(SelectionField::Drive)) {
            continue;
        }
        return Next::RunSubmenuEntry;
    }
}

}  // namespace brindle::menu
