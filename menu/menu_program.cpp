/*
 * Drives one run of the menu as a loop over Next values: each screen returns the next one, and
 * runScreen turns that value into a call. The screens share a MenuSession, which carries the
 * chosen record and key letters from the screen that sets them to the one that uses them. Faults
 * at start-up, an empty main menu and exceptions all end as a number, which RunMenuProgram hands
 * to the fatal error screen.
 */
#include "menu/menu_program.hpp"

#include <exception>
#include <variant>

#include "menu/menu_screens.hpp"
#include "menu/startup_verdict.hpp"
#include "platform/dos_files.hpp"
#include "shared/configuration.hpp"
#include "shared/launcher_contract.hpp"
#include "shared/selection.hpp"

namespace brindle {

namespace {

using menu::MenuSession;
using menu::Next;

// Zero has to stay free of any fatal error's number, since RunMenuProgram shows the error screen
// for every other value.
constexpr int NoError = 0;
constexpr int AnyError = 1;

Next runScreen(MenuSession& session, Next where) {
    switch (where) {
        case Next::StartupGate:
            return menu::StartupGate(session, menu::StartupAttempts);
        case Next::StartupGateExhausted:
            // Zero attempts: this is where a failed exit password ends up.
            return menu::StartupGate(session, 0);
        case Next::MainMenu:
            return menu::MainMenu(session);
        case Next::Submenu:
            return menu::SubmenuScreen(session);
        case Next::SelectionPassword:
            return menu::SelectionPasswordBox(session);
        case Next::RunMainSelection:
            // A main selection is named by the menu's name and its letter; a submenu entry by the
            // main menu's letter, which names the submenu, and its own key.
            return menu::WriteShellBatch(session, session.mainRecord, contract::MainMenuName,
                                         session.keyLetter);
        case Next::RunSubmenuEntry:
            return menu::WriteShellBatch(session, session.submenuRecord,
                                         std::string(1, session.keyLetter), session.submenuKey);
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
int runScreens(Console& console, const MenuOptions& options) {
    removeLeftOverTemporaries();
    std::variant<menu::StartupFiles, menu::StartupFault> opened = menu::openStartupFiles();
    // A start-up fault returns before a session exists, so no gate is drawn.
    if (const auto* fault = std::get_if<menu::StartupFault>(&opened))
        return menu::fatalErrorNumber(*fault);
    // MENU.MNU stays open for the whole run.
    menu::StartupFiles& files = std::get<menu::StartupFiles>(opened);
    // The settings and the open file are moved into the session; files must not be read after
    // this.
    MenuSession session{{console, std::move(files.values)}, std::move(files.mainMenu)};
    session.frontDoor = options.frontDoor;
    Next where = Next::StartupGate;
    while (where != Next::End && where != Next::EmptyMenu) where = runScreen(session, where);
    if (where == Next::EmptyMenu) return menu::fatalErrorNumber(menu::StartupFault::EmptyMainMenu);
    // ConfigGate and ExitGate clear the screen without flushing, so their last output is sent
    // here.
    console.flush();
    return NoError;
}

// Every error of the run becomes a fatal error number; the lock-out and the tests' ScriptStop
// are no std::exception and pass through.
int runGuarded(Console& console, const MenuOptions& options) {
    try {
        return runScreens(console, options);
    } catch (const std::exception&) {
        return AnyError;
    }
}

}  // namespace

void RunMenuProgram(Console& console, const MenuOptions& options) {
    // Armed before the first screen, so the start-up gate is already covered.
    console.armIdleLogout(idleLogoutSetting());
    const int fatalError = runGuarded(console, options);
    if (fatalError != NoError) menu::ShowFatalError(console, fatalError);
}

}  // namespace brindle
