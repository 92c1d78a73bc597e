#pragma once
// The screens of the menu program. Each draws itself from scratch, runs its key loop and
// returns where to go next; RunMenuProgram's loop runs them in turn, so the stack stays flat.
#include <functional>
#include <string>
#include <string_view>

#include "platform/dos_files.hpp"
#include "shared/configuration.hpp"
#include "shared/console.hpp"
#include "shared/screen_drawing.hpp"
#include "shared/selection.hpp"

namespace brindle::menu {

enum class Next {
    StartupGate,           // three attempts, at start-up
    StartupGateExhausted,  // no attempts left, after a failed exit password
    MainMenu,
    Submenu,            // of mainRecord, file named from keyLetter
    SelectionPassword,  // for mainRecord
    RunMainSelection,   // Shell.bat from mainRecord
    RunSubmenuEntry,    // Shell.bat from submenuRecord
    ConfigGate,
    ExitGate,
    EmptyMenu,  // fatal error #03
    End,
};

// Slows down the guessing of passwords, as login does: after a wrong one the next attempt
// can be typed only after a wait, 1 s doubling up to 8 s while the guesses stay wrong.
class GuessDelay {
  public:
    static constexpr int FirstSeconds = 1;
    static constexpr int LongestSeconds = 8;
    // The wait that this wrong guess earns; the next one waits twice as long, up to the cap.
    int wrongGuess();
    void rightGuess() { next_ = FirstSeconds; }

  private:
    int next_ = FirstSeconds;
};

// What a password gate works with: the settings loaded at start-up, and the count of wrong
// guesses.
struct GateSession {
    Console& console;
    ConfigurationValues values;
    GuessDelay guessDelay{};  // the guesses of every gate of this run count together

    // Foreground1 on Background: frames, letters and every text but the descriptions.
    void useTextColour() { console.setColour(values.Foreground1, values.Background); }
};

// What the screens of one run share besides: MENU.MNU open for the whole run and the two
// record buffers.
struct MenuSession : GateSession {
    RecordFile mainMenu;
    SelectionRecord mainRecord{};
    SelectionRecord submenuRecord{};
    char keyLetter = 'A';    // of the main menu
    char submenuKey = 'A';   // of the submenu entry chosen
    bool frontDoor = false;  // see MenuOptions
};

Next StartupGate(MenuSession& session, int attemptsLeft);
// The tries at each gate: three for the start-up password, four for the others.
inline constexpr int StartupAttempts = 3;
inline constexpr int GateAttempts = 4;
// The password screens of the start-up and configuration gates: the warning screen with the
// gate's texts, then up to `attempts` tries at its password (which must be set). True when one
// matched; the caller decides what a failure leads to.
bool AskStartupPassword(GateSession& session, int attempts);
bool AskConfigPassword(GateSession& session);
Next MainMenu(MenuSession& session);
Next SubmenuScreen(MenuSession& session);
Next SelectionPasswordBox(MenuSession& session);
// Shell.bat for the selection, chosen by the letter `entry` on the menu named `menu` ("main"
// or the submenu's letter), with SHELL.XXX before it.
Next WriteShellBatch(MenuSession& session, const SelectionRecord& selection, std::string_view menu,
                     char entry);
Next ConfigGate(MenuSession& session);
Next ExitGate(MenuSession& session);
// Draws the screen of fatal error `number`, leaves EXIT2DOS.XXX holding "XXX" and returns;
// an error on the way ends it at once.
void ShowFatalError(Console& console, int number);

// --- pieces shared by the screens ---

// Clears the screen in white on black, as every normal end of the program leaves it.
Next EndCleared(Console& console);

// Passwords are compared upper-cased on both sides. The typed line comes as the line reader
// returns it (blanks around an unquoted line already dropped); the stored one is trimmed.
bool passwordMatches(std::string_view typed, std::string_view stored);

// Reads a password masked with the fill character at row, column. Keys typed before the
// prompt are thrown away first, so that a pasted run of guesses is not taken as attempts.
std::string readPassword(Console& console, int row, int column);
// The names of the gates in the audit log's password events.
namespace gate_name {
inline constexpr const char* Startup = "startup";
inline constexpr const char* Exit = "exit";
inline constexpr const char* Config = "config";
inline constexpr const char* Selection = "selection";
}  // namespace gate_name

// Compares a typed password (as passwordMatches does) and keeps count of the guesses: a wrong
// one goes to the audit log under the gate's name (never what was typed) and waits before the
// next attempt can be typed; whileWaiting runs during that wait (the clock line of a screen
// that shows one). True when it matches.
bool guessMatches(GateSession& session, const char* gate, std::string_view typed,
                  std::string_view stored, const std::function<void()>& whileWaiting = {});

// The red-framed warning screen of the three password gates.
void DrawWarningScreen(GateSession& session);

// A text at its place; written in UTF-8 here and printed as code page 437.
struct PlacedText {
    int row;
    int column;
    const char* text;
};

// The texts of one gate and the place of its password field.
struct GatePrompt {
    PlacedText lines[6];
    int fieldRow;
    int fieldColumn;
    const char* gate;  // its name in the audit log
};

// Prints the prompt and reads a masked password up to `attempts` times; true as soon as one
// matches `password`.
bool AskGatePassword(GateSession& session, const GatePrompt& prompt, int attempts,
                     const std::string& password);

}  // namespace brindle::menu
