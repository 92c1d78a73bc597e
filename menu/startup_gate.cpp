/*
 * Guards the start of the menu with a password. StartupGate goes straight to the main menu when no
 * password is set or the command tail is the re-entry token; otherwise it draws the warning screen
 * and lets AskGatePassword use up the attempts left. When they run out, lockOut writes the failure
 * over the prompt and holds the session.
 */
#include "menu/menu_screens.hpp"
#include "shared/launcher_contract.hpp"

namespace brindle::menu {

namespace {

constexpr GatePrompt StartupPrompt{
    {{9, 13, "Access to this system without authorization is illegal!"},
     {11, 12, "You must know the proper  authorization code to load this"},
     {12, 12, "program.  If you wish access to  this program, and at the"},
     {13, 11, "current time, you do not, then please speak with the system"},
     {14, 11, "operator."},
     {16, 28, "Password [···············]"}},
    16,
    38,
    gate_name::Startup,
};

// The failure screen, then the lock-out: only restarting the computer leaves it.
[[noreturn]] void lockOut(MenuSession& session) {
    Console& console = session.console;
    console.playShortAlarm();
    // 59 blanks from column 11 end at column 69, just inside the frame's right side at column 70,
    // so the box stays whole.
    const std::string blanks = Console::repeatChar(59, ' ');
    printLineAt(console, 9, 11, blanks);
    for (int row = 11; row <= 15; ++row) printLineAt(console, row, 11, blanks);
    printLineAt(console, 16, 11, Console::repeatChar(58, ' '));
    printLineAt(console, 10, 15, "The passwords that you have entered are not correct!");
    console.setColour(31, 4);
    printLineAt(console, 13, 29, "* * * F A I L E D * * *");
    session.useTextColour();
    // Has to come before holdForever, which does not return.
    console.audit(AuditFacility::AuthPriv, {{"event", "lockout"}});
    console.holdForever();
}

}  // namespace

bool AskStartupPassword(GateSession& session, int attempts) {
    DrawWarningScreen(session);
    return AskGatePassword(session, StartupPrompt, attempts, session.values.StartupPassword);
}

Next StartupGate(MenuSession& session, int attemptsLeft) {
    const std::string& password = session.values.StartupPassword;
    if (password.empty()) return Next::MainMenu;
    // The tail is upper-cased without its leading blanks, but a trailing blank still counts.
    if (session.console.commandTail() == contract::ReentryToken) return Next::MainMenu;
    if (AskStartupPassword(session, attemptsLeft)) return Next::MainMenu;
    // No return value is needed after this, as lockOut is noreturn.
    lockOut(session);
}

}  // namespace brindle::menu
