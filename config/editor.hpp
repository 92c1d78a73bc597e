#pragma once
// What every screen of the configuration editor shares: the settings held in memory, the
// main menu file open for the whole run, and the way a screen names the one that follows.
#include <optional>
#include <string>

#include "platform/dos_files.hpp"
#include "shared/configuration.hpp"
#include "shared/console.hpp"

namespace brindle::editor {

struct Editor {
    Console& console;
    ConfigurationValues values;
    // MENU.MNU, opened by the first start-up and kept open until the program ends.
    std::optional<RecordFile> mainMenu;
};

enum class Screen {
    Startup,        // existence checks and loading MENU.CFG (again after a save)
    Choice,         // the three jobs
    Settings,       // program settings
    Save,           // writing MENU.CFG, Menu.Bak and m.bat
    MainMenu,       // main menu editor
    SubmenuChoice,  // "Which Sub To Edit?"
    Submenu,        // the submenu of one selection
    Quit,
};

// Where a screen goes next; selection is the main menu position (1-26) for Screen::Submenu.
struct Next {
    Screen screen;
    int selection = 0;
};

Next RunStartup(Editor& editor);
Next ShowChoiceScreen(Editor& editor);
Next ShowSettingsScreen(Editor& editor);
Next SaveConfiguration(Editor& editor);
Next ShowMainMenuEditor(Editor& editor);
Next ShowSubmenuChoice(Editor& editor);
Next ShowSubmenuScreen(Editor& editor, int selection);

// The password dialog on the bottom rows of the main menu editor; returns to its refresh.
void AskSelectionPassword(Editor& editor);

// Shared by the main menu editor and the "Which Sub To Edit?" screen: the filled screen with
// frame, clock line, column headings, slot letters and separators.
void DrawSelectionListScreen(Editor& editor);
// Blanks the description slots and lists the descriptions of MENU.MNU in Foreground2.
void ListMainMenuDescriptions(Editor& editor);
// On both of those screens a click on a slot's line, from its letter to the end of its
// description field, is the slot's letter.
ClickMap SelectionSlotClicks();

}  // namespace brindle::editor
