#pragma once
// Whether the menu can get past its start-up: MENU.CFG and MENU.MNU in the current folder,
// both there, the configuration of the expected format version, the main menu with a selection
// to list. The menu opens its files through here; brindlemoore asks the same question after
// the menu ended, to tell the user the way out of the fatal error the menu showed.
#include <optional>
#include <variant>

#include "platform/dos_files.hpp"
#include "shared/configuration.hpp"

namespace brindle::menu {

// Why the start-up stops; each is one of the fatal errors #01 to #03.
enum class StartupFault {
    ConfigurationMissing,     // #01
    ConfigurationUnreadable,  // #01: there, but it cannot be opened or read
    MainMenuMissing,          // #01: not there, or it cannot be opened or read
    WrongFormatVersion,       // #02
    EmptyMainMenu,            // #03: MENU.MNU lists no selection
};

// The number of the fatal error screen that a fault ends the menu with.
int fatalErrorNumber(StartupFault fault);

// What the menu's screens start from: the settings, and MENU.MNU open for the whole run.
struct StartupFiles {
    ConfigurationValues values;
    RecordFile mainMenu;
};

// Both files are checked for before either is read, then MENU.MNU is opened and MENU.CFG
// loaded; the first step that fails gives the fault. Errors that are not the files' own (no
// memory left) are thrown.
std::variant<StartupFiles, StartupFault> openStartupFiles();

// True when the main menu lists no selection: its first record's Description is blank, or it
// holds no record.
bool listsNoSelection(RecordFile& mainMenu);

// The whole verdict on the current folder, as the menu would reach it: nothing when it starts.
std::optional<StartupFault> startupVerdict();

}  // namespace brindle::menu
