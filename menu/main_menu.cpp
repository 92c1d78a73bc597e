#include <string>
#include <utility>

#include "menu/list_layout.hpp"
#include "menu/menu_screens.hpp"
#include "platform/keys.hpp"
#include "shared/key_polling.hpp"

namespace brindle::menu {

namespace {

// The main menu lists at most one selection for each letter A to Z.
constexpr long MostSelections = MainMenuSelections;

// The help line's texts, which a click takes as the keys they name.
constexpr PlacedText SetUpHelp{23, 17, "CTRL-S Set Up"};
constexpr PlacedText ExitHelp{23, 47, "CTRL-X Exit"};

void drawHelp(Console& console, const PlacedText& help, const std::string& key, ClickMap& clicks) {
    printLineAt(console, help.row, help.column, help.text);
    clicks.addText(help.row, help.column, help.text, key);
}

// Draws the whole screen afresh from MENU.MNU, noting in clicks what each text stands for;
// false when the file holds no selection.
bool drawMainMenu(MenuSession& session, ClickMap& clicks) {
    Console& console = session.console;
    const ConfigurationValues& values = session.values;
    console.setScrollArea(1, 25);
    session.useTextColour();
    console.clearScreen();
    drawScreenFrame(console);

    const std::vector<SelectionRecord> selections =
        listedSelections(session.mainMenu, MostSelections);
    if (selections.empty()) return false;

    const ListLayout layout = layoutList(static_cast<int>(selections.size()), MainMenuRowBase);
    const int last =
        DrawSelectionList(console, layout, selections,
                          {values.Foreground1, values.Foreground2, values.Background}, clicks);
    drawHelp(console, SetUpHelp, key::CtrlS, clicks);
    drawHelp(console, ExitHelp, key::CtrlX, clicks);
    printLineAt(console, 3, centredColumn(values.MenuTitle.size()), values.MenuTitle);
    DrawGreeting(console, layout, values.MenuGreeting);
    session.useTextColour();
    DrawListBox(console, layout, last);
    return true;
}

// The selection number of a key, 1 for A to 26 for Z; 0 for any other key.
int selectionNumber(const std::string& key) {
    if (key.size() != 1 || key[0] < 'A' || key[0] > 'Z') return 0;
    return key[0] - 'A' + 1;
}

}  // namespace

Next MainMenu(MenuSession& session) {
    Console& console = session.console;
    ClickMap clicks;
    if (!drawMainMenu(session, clicks)) return Next::EmptyMenu;
    const ScreenClicks shown(console, std::move(clicks));
    for (;;) {
        const std::string key = nextMenuKey(console, session.values);
        if (key == key::CtrlX) return Next::ExitGate;
        if (key == key::CtrlS) return Next::ConfigGate;
        const int number = selectionNumber(key);
        if (number == 0) {
            console.playShortAlarm();
            continue;
        }
        // A letter past the end of a short file names no record: an empty slot.
        if (number > selectionCount(session.mainMenu)) continue;
        session.mainRecord = readSelection(session.mainMenu, number);
        if (session.mainRecord.isBlank(SelectionField::Description)) continue;
        session.keyLetter = key[0];
        if (session.mainRecord.isBlank(SelectionField::Drive)) return Next::Submenu;
        if (!session.mainRecord.isBlank(SelectionField::Password)) return Next::SelectionPassword;
        return Next::RunMainSelection;
    }
}

}  // namespace brindle::menu
