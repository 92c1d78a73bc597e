/*
 * Guards the two ways out of the main menu that need a password, and leaves the files that tell
 * the launcher which way was taken. ConfigGate and ExitGate each ask first and write afterwards,
 * so a refused password leaves no marker. What they return steers the loop of RunMenuProgram.
 * AskConfigPassword stands apart because the editor's own gate uses it without a menu session.
 */
#include "menu/menu_screens.hpp"
#include "platform/dos_files.hpp"
#include "shared/launcher_contract.hpp"

namespace brindle::menu {

namespace {

// The field starts right after the bracket: "Password [" is ten characters long, so a text at
// column 26 puts the field at 36. Moving the last text means moving the field with it.
constexpr GatePrompt ConfigPrompt{
    {{9, 21, "Access to the Configuration is restricted!"},
     {11, 13, "You must know the proper  authorization code to run the"},
     {12, 13, "configuration.  If you wish access to this program, and "},
     {13, 13, "at the current time, you do not, then please speak with"},
     {14, 32, "the system operator."},
     {16, 26, "Password [···············]"}},
    16,
    36,
    gate_name::Config,
};

constexpr GatePrompt ExitPrompt{
    {{9, 13, "Access to DOS is restricted to authorized persons ONLY!"},
     {11, 12, "You must know the proper  authorization code to exit from"},
     {12, 13, "this program.  If you wish access to  this program, and "},
     {13, 13, "at the current time, you do not, then please speak with"},
     {14, 32, "the system operator."},
     {16, 28, "Password [···············]"}},
    16,
    38,
    gate_name::Exit,
};

}  // namespace

bool AskConfigPassword(GateSession& session) {
    DrawWarningScreen(session);
    return AskGatePassword(session, ConfigPrompt, GateAttempts, session.values.ConfigPassword);
}

// Returns End so that a screen can clear and finish in one statement; ExitGate uses it for the
// clearing alone.
Next EndCleared(Console& console) {
    clearToPlainScreen(console);
    return Next::End;
}

Next ConfigGate(MenuSession& session) {
    const std::string& password = session.values.ConfigPassword;
    // At the front door only a configuration password opens the editor: without one, anybody
    // at the terminal could change the menu.
    if (password.empty() && session.frontDoor) {
        session.console.playShortAlarm();
        return Next::MainMenu;
    }
    // With no password set, and outside the front door, the editor opens unasked.
    if (!password.empty() && !AskConfigPassword(session)) return Next::MainMenu;
    writeTextFile(contract::ConfigMarker, {contract::ConfigMark}, FileLife::Passing);
    return EndCleared(session.console);
}

Next ExitGate(MenuSession& session) {
    Console& console = session.console;
    const std::string& password = session.values.ExitPassword;
    session.useTextColour();
    console.clearScreen();
    if (!password.empty()) {
        DrawWarningScreen(session);
        if (!AskGatePassword(session, ExitPrompt, GateAttempts, password)) {
            // Failing here does not lead back to the menu: runScreen answers this value with the
            // start-up gate at zero attempts.
            return Next::StartupGateExhausted;
        }
    }
    EndCleared(console);
    writeTextFile(contract::ExitMarker, {contract::NormalExitMark}, FileLife::Passing);
    writeTextFile(contract::ExitBatch, {session.values.ExitCommand}, FileLife::Passing);
    return Next::End;
}

}  // namespace brindle::menu
