// Start-up of the menu program: the fatal error screen, the start-up password and the token.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/screen.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace brindle::testing {
namespace {

// Hundredths of a second since midnight: 50602 s make 5060200.
constexpr std::int64_t at14h03m22s = (14 * 3600 + 3 * 60 + 22) * 100LL;

// One cause of a fatal error, with the number the screen must show for it.
struct FatalCase {
    const char* name;
    // Called in the test body, when the temporary folder is in place. The table itself is built
    // while the tests are being registered, which is too early to write files.
    std::function<void()> prepare;
    int number;
};

// Names the case in failure messages; GoogleTest looks this function up in the namespace of
// FatalCase.
void PrintTo(const FatalCase& c, std::ostream* out) {
    *out << c.name;
}

// Writes a valid configuration and menu, then patches the version in the stored bytes. The version
// must be exactly five characters, as another length would shift the fields behind it.
void withFormatVersion(const char* version) {
    writeConfiguration(testConfiguration());
    std::string bytes = fileBytes(ConfigurationFileName);
    // The product name takes the first 15 bytes and the version the five after them.
    bytes.replace(15, 5, version);
    putFile(ConfigurationFileName, bytes);
    writeMainMenu(programSelections(3));
}

class FatalError : public MenuTest, public ::testing::WithParamInterface<FatalCase> {};

// No key is scripted, yet the run has to return: the program shows the error, leaves the marker
// and ends without waiting for a key.
TEST_P(FatalError, ShowsNumberTimeAndDateAndLeavesTheMarker) {
    GetParam().prepare();
    device_.setClock({1992, 12, 23, at14h03m22s});
    EXPECT_EQ(runMenu(device_), Ending::Returned);

    // 26 blanks, 25 characters of warning and 29 blanks make up the 80 columns, so the warning
    // starts in column 27, where its colour is checked.
    EXPECT_EQ(textAt(device_, 1, 1, 80),
              std::string(26, ' ') + "* * * W A R N I N G * * *" + std::string(29, ' '));
    EXPECT_EQ(attributeAt(device_, 1, 27), makeAttribute(31, 0));
    // The "#0" is fixed text, so this fits numbers of one digit.
    const std::string message =
        "Fatal Error #0" + std::to_string(GetParam().number) + " Occured at 14:03:22 on 12-23-1992";
    // The message is padded to the full width, which also shows that nothing else stands on the
    // row.
    EXPECT_EQ(textAt(device_, 2, 1, 80), message + std::string(80 - message.size(), ' '));
    EXPECT_EQ(attributeAt(device_, 2, 1), makeAttribute(7, 0));
    // Row 25 is left out because this screen does not clear it.
    for (int row = 3; row <= 24; ++row) EXPECT_TRUE(rowIsBlank(device_, row)) << "row " << row;
    EXPECT_EQ(attributeAt(device_, 12, 40), makeAttribute(7, 0));

    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "XXX\r\n");
    EXPECT_EQ(fileOrNothing("EXIT2DOS.BAT"), "(missing)");
    EXPECT_EQ(fileOrNothing("Shell.bat"), "(missing)");
    EXPECT_TRUE(device_.tones().empty());
}

// Before any screen has set the scroll area to rows 1-25, row 25 lies outside it: the fatal
// error screen leaves the shell's line there.
TEST_F(MenuTest, AFatalErrorAtStartLeavesRow25AsItWas) {
    writeMainMenu(programSelections(3));  // and no MENU.CFG
    EXPECT_EQ(runMenu(device_), Ending::Returned);
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "XXX\r\n");
    // written tells a cell the program has put something in, even a blank, from one it has not
    // touched.
    for (int column = 1; column <= 80; ++column)
        EXPECT_FALSE(device_.screen().at(25, column).written) << "row 25, column " << column;
}

// Number 1 stands for a file that is missing or cannot be read as one, and for a colour out of
// range; 2 for a wrong, empty or cut-off format version; 3 for a menu without a first selection.
// Each case spoils one thing and keeps what it writes besides valid, so the number can be traced
// to that cause.
INSTANTIATE_TEST_SUITE_P(
    EveryCause, FatalError,
    ::testing::Values(FatalCase{"NoConfiguration", [] { writeMainMenu(programSelections(3)); }, 1},
                      FatalCase{"NoMainMenu", [] { writeConfiguration(testConfiguration()); }, 1},
                      FatalCase{"ColourOutOfRange",
                                [] {
                                    ConfigurationValues values = testConfiguration();
                                    values.Foreground1 = 40;
                                    writeConfiguration(values);
                                    writeMainMenu(programSelections(3));
                                },
                                1},
                      FatalCase{"FormatVersionOther", [] { withFormatVersion("1.01 "); }, 2},
                      FatalCase{"FormatVersionEmpty", [] { withFormatVersion("     "); }, 2},
                      FatalCase{"ShortConfiguration",
                                [] {
                                    // 18 bytes: the 15 of the product name and the first three of
                                    // the version, so the file breaks off inside the version
                                    // field.
                                    putFile(ConfigurationFileName, "Brindlemoore   1.0");
                                    writeMainMenu(programSelections(3));
                                },
                                2},
                      FatalCase{"FirstDescriptionBlank",
                                [] {
                                    writeConfiguration(testConfiguration());
                                    std::vector<SelectionRecord> records = programSelections(3);
                                    // The list ends at the first blank description, so the menu
                                    // would be empty although B and C are still in the file.
                                    records[0] = blankSelection('A');
                                    writeMainMenu(records);
                                },
                                3},
                      FatalCase{"ConfigurationIsANamedPipe",
                                [] {
                                    ::mkfifo(ConfigurationFileName, 0600);
                                    writeMainMenu(programSelections(3));
                                },
                                1},
                      FatalCase{"MainMenuIsANamedPipe",
                                [] {
                                    // The pipe made next has no writer, and a plain blocking open
                                    // for reading would wait on it without end. The case therefore
                                    // also shows that the program gives up instead of hanging.
                                    writeConfiguration(testConfiguration());
                                    ::mkfifo(MainMenuFileName, 0600);
                                },
                                1},
                      FatalCase{"MainMenuWithoutRecords",
                                [] {
                                    writeConfiguration(testConfiguration());
                                    // The file is there but yields no selection, so the number is
                                    // 3, as for a blank first description, and not 1, as for a
                                    // missing file.
                                    putFile(MainMenuFileName, std::string(106, ' '));
                                },
                                3}));

TEST_F(MenuTest, FormatVersionWithBlanksAroundIsAccepted) {
    // The blank comes first here, so the version is compared without the blanks on either side.
    withFormatVersion(" 1.00");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(showsMainMenu(device_));
}

// The marker cannot be written: the message stays and the program ends without another word.
TEST_F(MenuTest, FatalErrorEndsAtOnceWhenTheMarkerCannotBeWritten) {
    writeMainMenu(programSelections(3));
    // A directory in the marker's place makes writing it fail. The last check shows that the
    // program does not clear it away either.
    std::filesystem::create_directory("EXIT2DOS.XXX");
    device_.setClock({1992, 12, 23, at14h03m22s});
    EXPECT_EQ(runMenu(device_), Ending::Returned);
    EXPECT_TRUE(showsAt(device_, 2, 1, "Fatal Error #01 Occured at 14:03:22 on 12-23-1992"));
    EXPECT_TRUE(std::filesystem::is_directory("EXIT2DOS.XXX"));
}

// Runs with a start-up password set. The helpers split the screen into the frame and heading,
// which the prompt and the lock-out share, and the texts that belong to one of them.
class StartupGateTest : public MenuTest {
  protected:
    void SetUp() override {
        ConfigurationValues values = testConfiguration();
        // Mixed case, so the tests that type it in other cases show that case does not matter.
        values.StartupPassword = "OpenUp";
        writeConfiguration(values);
        writeMainMenu(programSelections(3));
    }

    void expectWarningScreen() {
        // 59 cells between corners in columns 10 and 70; the sides fill the rows between 6 and 18.
        EXPECT_TRUE(showsAt(device_, 6, 10, "╔" + repeated("═", 59) + "╗"));
        EXPECT_TRUE(showsAt(device_, 18, 10, "╚" + repeated("═", 59) + "╝"));
        for (int row = 7; row <= 17; ++row) {
            EXPECT_TRUE(showsAt(device_, row, 10, "║")) << row;
            EXPECT_TRUE(showsAt(device_, row, 70, "║")) << row;
        }
        EXPECT_TRUE(showsAt(device_, 7, 27, " * * * W A R N I N G * * * "));
        EXPECT_EQ(attributeAt(device_, 7, 27), makeAttribute(31, 4));
        EXPECT_EQ(attributeAt(device_, 6, 10), makeAttribute(TestForeground1, TestBackground));
    }

    void expectPrompt() {
        EXPECT_TRUE(
            showsAt(device_, 9, 13, "Access to this system without authorization is illegal!"));
        EXPECT_TRUE(
            showsAt(device_, 11, 12, "You must know the proper  authorization code to load this"));
        EXPECT_TRUE(
            showsAt(device_, 12, 12, "program.  If you wish access to  this program, and at the"));
        EXPECT_TRUE(showsAt(device_, 13, 11,
                            "current time, you do not, then please speak with the system"));
        EXPECT_TRUE(showsAt(device_, 14, 11, "operator."));
        // "Password [" takes ten cells from column 28, so typing starts in column 38.
        EXPECT_TRUE(showsAt(device_, 16, 28, "Password [···············]"));
    }

    // The ending is passed in, so the run is over before the device is looked at.
    void expectLockedOut(Ending ending) {
        EXPECT_EQ(ending, Ending::LockedOut);
        EXPECT_TRUE(device_.lockedOut());
        expectWarningScreen();
        EXPECT_TRUE(
            showsAt(device_, 10, 15, "The passwords that you have entered are not correct!"));
        EXPECT_TRUE(showsAt(device_, 13, 29, "* * * F A I L E D * * *"));
        EXPECT_EQ(attributeAt(device_, 13, 29), makeAttribute(31, 4));
        // These rows must be empty between the sides, columns 11 to 69, so no line of the prompt
        // may remain. Rows 7, 10 and 13 carry the lock-out's own texts.
        for (int row : {9, 11, 12, 14, 15, 16}) {
            EXPECT_EQ(textAt(device_, row, 11, 59), std::string(59, ' ')) << "row " << row;
        }
        EXPECT_EQ(device_.tones(), shortAlarm());
        // A lock-out leaves no exit marker, unlike Ctrl-X and a fatal error.
        EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "(missing)");
    }
};

TEST_F(StartupGateTest, ShowsTheWarningAndAsksForThePassword) {
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    expectWarningScreen();
    expectPrompt();
    // The scroll area is still rows 1-24: row 25 keeps what the shell left there.
    for (int column = 1; column <= 80; ++column)
        EXPECT_FALSE(device_.screen().at(25, column).written) << "row 25, column " << column;
    EXPECT_EQ(device_.screen().cursorRow, 16);
    EXPECT_EQ(device_.screen().cursorColumn, 38);
}

TEST_F(StartupGateTest, RightPasswordInAnyCaseAndWithBlanksOpensTheMainMenu) {
    for (const char* typed : {"OPENUP", "openup", "  OpenUp  "}) {
        SCOPED_TRACE(typed);
        ScriptedDevice device;
        device.typeLine(typed);
        EXPECT_EQ(runMenu(device), Ending::KeysRanOut);
        EXPECT_TRUE(showsMainMenu(device));
        EXPECT_FALSE(device.lockedOut());
    }
}

// Only the line reader drops blanks; blanks kept inside quotes are part of what was typed.
TEST_F(StartupGateTest, BlanksInsideQuotesMakeAWrongPassword) {
    device_.typeLine("\" openup\"");
    // This is the second wrong attempt, one short of the lock-out, so the prompt is expected to be
    // back.
    device_.typeLine("\"OpenUp \"");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_FALSE(showsMainMenu(device_));
    expectPrompt();

    ScriptedDevice quotedRight;
    // Quotes alone change nothing: they are dropped and the word inside matches.
    quotedRight.typeLine("\"openup\"");
    EXPECT_EQ(runMenu(quotedRight), Ending::KeysRanOut);
    EXPECT_TRUE(showsMainMenu(quotedRight));
}

TEST_F(StartupGateTest, ThirdAttemptMayStillSucceed) {
    device_.typeLine("wrong");
    device_.typeLine("");
    device_.typeLine("openup");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(showsMainMenu(device_));
    // Wrong attempts at this gate are silent; the alarm comes with the lock-out.
    EXPECT_TRUE(device_.tones().empty());
}

// Enter alone counts as an attempt; after the third there is no fourth prompt, even with keys
// waiting: the program stops in the lock-out.
TEST_F(StartupGateTest, ThirdWrongPasswordEndsInTheLockOut) {
    device_.typeLine("wrong");
    device_.typeLine("");
    // A blank inside the text is not dropped, so this is a wrong password as well.
    device_.typeLine("open up");
    // The right password waits behind the third wrong one and must have no effect.
    device_.typeLine("openup");
    expectLockedOut(runMenu(device_));
}

// The arguments of one run, and whether they let it past the password prompt.
struct TailCase {
    std::vector<std::string> arguments;
    bool skipsGate;
};

class ReentryToken : public StartupGateTest, public ::testing::WithParamInterface<TailCase> {};

TEST_P(ReentryToken, SkipsTheGateOnlyAsTheWholeTail) {
    // The ending is the same either way, since both the prompt and the main menu wait for a key.
    // The screen has to tell which of them was reached.
    EXPECT_EQ(runMenu(device_, GetParam().arguments), Ending::KeysRanOut);
    EXPECT_EQ(showsMainMenu(device_), GetParam().skipsGate);
    EXPECT_EQ(showsAt(device_, 7, 27, " * * * W A R N I N G * * * "), !GetParam().skipsGate);
}

// Case and blanks in front do not matter, and an empty first argument adds no more than that. A
// blank behind, a further letter or a second argument makes the tail different, and the prompt
// appears.
INSTANTIATE_TEST_SUITE_P(Tails, ReentryToken,
                         ::testing::Values(TailCase{{"KWQ"}, true}, TailCase{{"kwq"}, true},
                                           TailCase{{"   kWq"}, true}, TailCase{{"", "KWQ"}, true},
                                           TailCase{{"KWQ "}, false}, TailCase{{"KWQ", "X"}, false},
                                           TailCase{{"KWQX"}, false}, TailCase{{}, false},
                                           TailCase{{"ZTRM"}, false}));

TEST_F(MenuTest, StartUpRemovesWhatAKilledWriteLeftBehind) {
    writeConfiguration(testConfiguration());
    writeMainMenu(programSelections(3));
    // Puts a temporary file of an unfinished Shell.bat into the folder. Its path is kept so that
    // the test can see it gone once the main menu is up.
    const std::string leftOver = putLeftOverTemporary(".", "Shell.bat");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(showsMainMenu(device_));
    EXPECT_FALSE(std::filesystem::exists(leftOver));
}

TEST_F(MenuTest, NoStartupPasswordOpensTheMainMenuWithOrWithoutToken) {
    writeConfiguration(testConfiguration());
    writeMainMenu(programSelections(3));
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(showsMainMenu(device_));
    // The first device has come to the end of its script, so the second run gets a new one and
    // reads the same files.
    ScriptedDevice withToken;
    EXPECT_EQ(runMenu(withToken, {"KWQ"}), Ending::KeysRanOut);
    EXPECT_TRUE(showsMainMenu(withToken));
}

}  // namespace
}  // namespace brindle::testing
