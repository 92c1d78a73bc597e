// Ctrl-S and Ctrl-X: the configuration and exit gates and the files they leave.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace brindle::testing {
namespace {

class GateTest : public MenuTest {
  protected:
    void start(const ConfigurationValues& values) {
        writeConfiguration(values);
        writeMainMenu(programSelections(3));
    }

    // A cleared screen means blank text on all 25 rows and the plain 7-on-0 attribute; the second
    // check, sampled at one cell in the middle, catches blanks left in a menu colour.
    void expectEndedCleared(Ending ending) {
        EXPECT_EQ(ending, Ending::Returned);
        for (int row = 1; row <= 25; ++row) EXPECT_TRUE(rowIsBlank(device_, row)) << row;
        EXPECT_EQ(attributeAt(device_, 12, 40), makeAttribute(7, 0));
    }

    static ConfigurationValues withExitPassword(const char* password) {
        ConfigurationValues values = testConfiguration();
        values.ExitPassword = password;
        return values;
    }
};

struct ShownText {
    int row;
    int column;
    const char* text;
};

struct FileLeft {
    const char* name;
    const char* bytes;  // "(missing)" for none
};

// The configuration gate (Ctrl-S) and the exit gate (Ctrl-X) alike: the password they ask for,
// the texts they show and the files that they leave when passed.
struct GateCase {
    const char* name;
    std::string key;
    // A pointer to member, so that the same tests can set either gate's password without knowing
    // which gate they run for.
    std::string ConfigurationValues::*password;
    const char* passwordValue;
    std::vector<const char*> rightPasswords;  // the password in other cases and with blanks
    std::vector<ShownText> texts;
    // The first cell after "Password [", ten characters on from where that text starts: 26 + 10 =
    // 36 for the configuration gate, 28 + 10 = 38 for the exit gate.
    int cursorColumn;
    // Also names files that must not appear, so a gate that leaves the other's marker fails.
    std::vector<FileLeft> filesLeft;
};

void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.name;
}

// The ║ at the end of the row 12 text pins the frame too: 57 characters on from column 13, it has
// to stand in column 70.
const GateCase ConfigurationGate{
    "Configuration",
    key::CtrlS,
    &ConfigurationValues::ConfigPassword,
    "Tune",
    {"TUNE", "tune", "   tUnE "},
    {{9, 21, "Access to the Configuration is restricted!"},
     {11, 13, "You must know the proper  authorization code to run the"},
     {12, 13, "configuration.  If you wish access to this program, and  ║"},
     {13, 13, "at the current time, you do not, then please speak with"},
     {14, 32, "the system operator."},
     {16, 26, "Password [···············]"}},
    36,
    {{"CONFIG.XXX", "XXX\r\n"}, {"EXIT2DOS.XXX", "(missing)"}},
};

// Passing this gate leaves two files: the marker and a batch file holding the configured exit
// command.
const GateCase ExitGate{
    "Exit",
    key::CtrlX,
    &ConfigurationValues::ExitPassword,
    "Leave",
    {"LEAVE", "leave", " lEAVe  "},
    {{9, 13, "Access to DOS is restricted to authorized persons ONLY!"},
     {11, 12, "You must know the proper  authorization code to exit from"},
     {12, 13, "this program.  If you wish access to  this program, and  ║"},
     {13, 13, "at the current time, you do not, then please speak with"},
     {14, 32, "the system operator."},
     {16, 28, "Password [···············]"}},
    38,
    {{"EXIT2DOS.XXX", "XX\r\n"}, {"EXIT2DOS.BAT", "cd\\\r\n"}, {"CONFIG.XXX", "(missing)"}},
};

class Gate : public GateTest, public ::testing::WithParamInterface<GateCase> {
  protected:
    ConfigurationValues withPassword(const char* password) {
        ConfigurationValues values = testConfiguration();
        values.*GetParam().password = password;
        return values;
    }

    void expectFilesLeft() {
        for (const FileLeft& file : GetParam().filesLeft)
            EXPECT_EQ(fileOrNothing(file.name), file.bytes) << file.name;
    }
};

TEST_P(Gate, WithoutAPasswordEndsAtOnce) {
    start(withPassword(""));
    // The gate's key is the whole script: a prompt would find nothing typed and end the run as
    // KeysRanOut instead of Returned.
    device_.pressKey(GetParam().key);
    expectEndedCleared(runMenu(device_));
    expectFilesLeft();
}

TEST_P(Gate, ShowsItsTexts) {
    start(withPassword(GetParam().passwordValue));
    device_.pressKey(GetParam().key);
    // No password follows the key, so the run stops at the open prompt and leaves its screen and
    // cursor to be inspected.
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(showsAt(device_, 7, 27, " * * * W A R N I N G * * * "));
    for (const ShownText& text : GetParam().texts)
        EXPECT_TRUE(showsAt(device_, text.row, text.column, text.text)) << text.text;
    EXPECT_EQ(device_.screen().cursorRow, 16);
    EXPECT_EQ(device_.screen().cursorColumn, GetParam().cursorColumn);
}

// Wrong ones before it (an empty one and one a letter short among them) do not matter up to
// the fourth attempt.
TEST_P(Gate, PasswordInAnyCaseAndWithBlanksUpToTheFourthTry) {
    const std::string password = GetParam().passwordValue;
    start(withPassword(GetParam().passwordValue));
    // For Tune the last of these is "Tun", for Leave "Leav", so a comparison that stopped at the
    // end of the typed text would be caught.
    const std::vector<std::string> wrong{"x", "", password.substr(0, password.size() - 1)};
    // One wrong try first, then all three: the right password comes as the second attempt and as
    // the fourth, the last one allowed.
    for (std::size_t wrongFirst : {std::size_t{1}, wrong.size()}) {
        for (const char* typed : GetParam().rightPasswords) {
            SCOPED_TRACE(std::string(typed) + " after " + std::to_string(wrongFirst) + " wrong");
            // Files from the round before would satisfy expectFilesLeft() even if this round wrote
            // none. Removing one that does not exist is no error.
            for (const FileLeft& file : GetParam().filesLeft) std::filesystem::remove(file.name);
            // Starts each round with an empty script and a new screen; the last round's was
            // already cleared and could hide a run that clears nothing.
            device_ = ScriptedDevice();
            device_.pressKey(GetParam().key);
            for (std::size_t i = 0; i < wrongFirst; ++i) device_.typeLine(wrong[i]);
            device_.typeLine(typed);
            expectEndedCleared(runMenu(device_));
            expectFilesLeft();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothGates, Gate, ::testing::Values(ConfigurationGate, ExitGate),
                         [](const ::testing::TestParamInfo<GateCase>& info) {
                             return std::string(info.param.name);
                         });

// The fourth wrong password returns to a fresh main menu without a sound; the keys after it
// belong to the main menu, so a fifth prompt never appears.
TEST_F(GateTest, FourWrongConfigurationPasswordsReturnToTheMainMenu) {
    ConfigurationValues values = testConfiguration();
    values.ConfigPassword = "Tune";
    start(values);
    device_.pressKey(key::CtrlS);
    // Near misses on both sides of Tune: "tun" is one letter short, "tunes" one too long, and the
    // empty line counts as a try as well.
    for (const char* typed : {"a", "", "tun", "tunes"}) device_.typeLine(typed);
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(showsMainMenu(device_));
    EXPECT_TRUE(showsAt(device_, 11, 35, "Choice A"));
    EXPECT_FALSE(showsAt(device_, 16, 26, "Password"));
    EXPECT_TRUE(device_.tones().empty());
    EXPECT_EQ(fileOrNothing("CONFIG.XXX"), "(missing)");

    ScriptedDevice again;
    again.pressKey(key::CtrlS);
    for (const char* typed : {"a", "b", "c", "d"}) again.typeLine(typed);
    // Still at a password prompt, this key could not leave the program; the exit marker below
    // shows that the main menu received it.
    again.pressKey(key::CtrlX);  // no exit password: leaves at once
    EXPECT_EQ(runMenu(again), Ending::Returned);
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "XX\r\n");
    EXPECT_EQ(fileOrNothing("CONFIG.XXX"), "(missing)");
}

struct ExitCommandCase {
    const char* command;
    // The command without its outer blanks, its case and inner blanks kept, closed by CR LF; an
    // empty command still gives a file with a bare line end.
    const char* batch;
};

class ExitWithoutPassword : public GateTest,
                            public ::testing::WithParamInterface<ExitCommandCase> {};

TEST_P(ExitWithoutPassword, LeavesBothFilesAndAClearScreen) {
    ConfigurationValues values = testConfiguration();
    values.ExitCommand = GetParam().command;
    start(values);
    device_.pressKey(key::CtrlX);
    expectEndedCleared(runMenu(device_));
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "XX\r\n");
    EXPECT_EQ(fileOrNothing("EXIT2DOS.BAT"), GetParam().batch);
    EXPECT_EQ(fileOrNothing("CONFIG.XXX"), "(missing)");
}

INSTANTIATE_TEST_SUITE_P(ExitCommands, ExitWithoutPassword,
                         ::testing::Values(ExitCommandCase{"cd\\", "cd\\\r\n"},
                                           ExitCommandCase{"", "\r\n"},
                                           ExitCommandCase{"  echo bye  ", "echo bye\r\n"},
                                           ExitCommandCase{"top -d 5", "top -d 5\r\n"},
                                           ExitCommandCase{"CD\\", "CD\\\r\n"}));

struct FailedExitCase {
    const char* name;
    const char* startupPassword;
    std::vector<std::string> arguments;
    bool locksOut;
};

void PrintTo(const FailedExitCase& c, std::ostream* out) {
    *out << c.name;
}

class FourWrongExitPasswords : public GateTest,
                               public ::testing::WithParamInterface<FailedExitCase> {};

TEST_P(FourWrongExitPasswords, LockOutOnlyWhenTheStartupGateWouldAsk) {
    ConfigurationValues values = withExitPassword("Leave");
    values.StartupPassword = GetParam().startupPassword;
    start(values);
    // The start-up gate asks only when a password is set and no argument was passed. Typing openup
    // in the other cases would send those letters to the main menu as keys.
    if (*GetParam().startupPassword != '\0' && GetParam().arguments.empty()) {
        device_.typeLine("openup");
    }
    device_.pressKey(key::CtrlX);
    for (const char* typed : {"a", "b", "c", "d"}) device_.typeLine(typed);
    const Ending ending = runMenu(device_, GetParam().arguments);

    if (GetParam().locksOut) {
        EXPECT_EQ(ending, Ending::LockedOut);
        EXPECT_TRUE(showsAt(device_, 7, 27, " * * * W A R N I N G * * * "));
        EXPECT_TRUE(
            showsAt(device_, 10, 15, "The passwords that you have entered are not correct!"));
        EXPECT_TRUE(showsAt(device_, 13, 29, "* * * F A I L E D * * *"));
        // Columns 11 to 68 of the prompt's row must be blank: the password line is gone from the
        // warning box.
        EXPECT_EQ(textAt(device_, 16, 11, 58), std::string(58, ' '));
        EXPECT_EQ(device_.tones(), shortAlarm());
    } else {
        EXPECT_EQ(ending, Ending::KeysRanOut);
        EXPECT_TRUE(showsMainMenu(device_));
        EXPECT_TRUE(device_.tones().empty());
    }
    // Four failures leave neither exit file, whether the run locks out or goes back to the menu.
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "(missing)");
    EXPECT_EQ(fileOrNothing("EXIT2DOS.BAT"), "(missing)");
}

// The second and third rows each change one thing in the first, adding an argument or dropping the
// start-up password, and either change is enough to turn the lock-out into a return to the main
// menu.
INSTANTIATE_TEST_SUITE_P(
    StartupSettings, FourWrongExitPasswords,
    ::testing::Values(FailedExitCase{"StartupPasswordNoToken", "OpenUp", {}, true},
                      FailedExitCase{"StartupPasswordWithToken", "OpenUp", {"KWQ"}, false},
                      FailedExitCase{"NoStartupPassword", "", {}, false}));

}  // namespace
}  // namespace brindle::testing
