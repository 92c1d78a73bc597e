#include "menu/menu_program.hpp"

#include <exception>

#include "menu/menu_screens.hpp"
#include "platform/dos_files.hpp"
#include "shared/configuration.hpp"
#include "shared/selection.hpp"

namespace brindle {

namespace {

using menu::MenuSession;
using menu::Next;

constexpr int NoError = 0;
constexpr int AnyError = 1;
constexpr int WrongFormatVersion = 2;
constexpr int EmptyMainMenu = 3;
constexpr int StartupAttempts = 3;

// Both files must be there before either is read; MENU.MNU then stays open for the whole run.
MenuSession startUp(Console& console) {
    removeLeftOverTemporaries();
    checkExists(ConfigurationFileName);
    checkExists(MainMenuFileName);
    RecordFile mainMenu = RecordFile::openForReading(MainMenuFileName);
    ConfigurationValues values = LoadConfiguration();
    return MenuSession{console, std::move(values), std::move(mainMenu)};
}

Next runScreen(MenuSession& session, Next where) {
    switch (where) {
        case Next::StartupGate:
            return menu::StartupGate(session, StartupAttempts);
        case Next::StartupGateExhausted:
            return menu::StartupGate(session, 0);
        case Next::MainMenu:
            return menu::MainMenu(session);
        case Next::Submenu:
            return menu::SubmenuScreen(session);
        case Next::SelectionPassword:
            return menu::SelectionPasswordBox(session);
        case Next::RunMainSelection:
            return menu::WriteShellBatch(session, session.mainRecord);
        case Next::RunSubmenuEntry:
            return menu::WriteShellBatch(session, session.submenuRecord);
        case Next::ConfigGate:
            return menu::ConfigGate(session);
        case Next::ExitGate:
            return menu::ExitGate(session);
        case Next::EmptyMenu:
        case Next::End:
            break;
    }
    return Next::End;
}

// Runs the screens in turn until the program ends; the fatal error number, or NoError.
int runScreens(Console& console) {
    MenuSession session = startUp(console);
    Next where = Next::StartupGate;
    while (where != Next::End && where != Next::EmptyMenu) where = runScreen(session, where);
    if (where == Next::EmptyMenu) return EmptyMainMenu;
    console.flush();
    return NoError;
}

// Every error of the run becomes a fatal error number; the lock-out and the tests' ScriptStop
// are no std::exception and pass through.
int runGuarded(Console& console) {
    try {
        return runScreens(console);
    } catch (const FormatVersionError&) {
        return WrongFormatVersion;
    } catch (const std::exception&) {
        return AnyError;
    }
}

}  // namespace

void RunMenuProgram(Console& console) {
    const int fatalError = runGuarded(console);
    if (fatalError != NoError) menu::ShowFatalError(console, fatalError);
}

}  // namespace brindle
