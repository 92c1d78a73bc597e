// The program settings screen: its layout, the key table, the colour rule and the masking.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "platform/cp437.hpp"
#include "platform/keys.hpp"
#include "platform/screen.hpp"
#include "tests/config/editor_fixture.hpp"

namespace brindle::testing {
namespace {

// A framed row: "║" at columns 1 and 80 and the given texts at their columns.
std::string framedRow(std::initializer_list<std::pair<int, std::string>> texts) {
    // A frame character is one byte in code page 437, so the row is 80 bytes long and column n
    // sits at index n - 1.
    std::string row = cp437("║") + std::string(78, ' ') + cp437("║");
    for (const auto& [column, text] : texts)
        row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return row;
}

// Holds a configuration with three known passwords, so that a test can tell a masked, kept or
// removed password from one that was never set. The helpers queue keys after installing the files,
// and nothing reaches the editor until runEditor().
class SettingsScreen : public EditorTest {
  protected:
    SettingsScreen() {
        values_.ExitPassword = "OPEN1";
        values_.ConfigPassword = "OPEN2";
        values_.StartupPassword = "OPEN3";
    }
    void installAndOpen() {
        install(values_);
        press("C");
    }
    void save() { press(key::CtrlS); }
    // Changes of four kinds, then Esc: they are to be given up, as if never typed.
    void typeChangesThenEsc() {
        installAndOpen();
        press("A");
        type("Changed Title");
        press("D");
        type("discarded");
        press("C");
        type("rm -r x");
        press("K");
        type("14");
        press(key::Enter);
        press(key::Esc);
    }
    // Initialised before the constructor body, which then replaces the three passwords. Tests also
    // pass it to install() again to start a second run from the same state.
    ConfigurationValues values_ = installedValues();
};

TEST_F(SettingsScreen, ShowsEveryFieldWithItsLabelAndValue) {
    installAndOpen();
    runEditor();
    // The label's 21 characters fill columns 10 to 30, so the value starts at 31, while the
    // closing bracket stays at 77 whatever the value's length.
    EXPECT_EQ(rowBytes(3), framedRow({{5, "A"},
                                      {10, "Menu Title ........ ["},
                                      {31, "Welcome To The Main Menu"},
                                      {77, "]"}}));
    EXPECT_EQ(rowBytes(4), framedRow({{5, "B"},
                                      {10, "Menu Greeting ................ ["},
                                      {42, "Please Enter Your Selection"},
                                      {77, "]"}}));
    // The installed command is "cd\" in lower case; the upper case belongs to the display.
    EXPECT_EQ(
        rowBytes(6),
        framedRow(
            {{5, "C"}, {10, "Execute on Exit To DOS ............ ["}, {47, "CD\\"}, {77, "]"}}));
    // Passwords are set, yet no character of them shows.
    EXPECT_EQ(rowBytes(7),
              framedRow({{5, "D"},
                         {10, "Password for Exit To DOS ............................. ["},
                         {77, "]"}}));
    EXPECT_EQ(rowBytes(8),
              framedRow({{5, "E"},
                         {10, "Password for Configuration ........................... ["},
                         {77, "]"}}));
    EXPECT_EQ(rowBytes(9),
              framedRow({{5, "F"},
                         {10, "Password for Start Up ................................ ["},
                         {77, "]"}}));
    EXPECT_EQ(rowBytes(15), framedRow({{5, "J"}, {10, "                       Date & Time [Y]"}}));
    // A number is printed with a blank on both sides, which is why the row ends in "7 " and the 15
    // stands at columns 27 and 28.
    EXPECT_EQ(rowBytes(16), framedRow({{5, "K"}, {10, "Foreground #1    15   Foreground #2  7 "}}));
    EXPECT_EQ(rowBytes(17), framedRow({{5, "L"}, {10, "Foreground #3    7    BackGround     1 "}}));
    EXPECT_EQ(rowBytes(19), framedRow({{5, "M"}, {10, "Brindlemoore is located on drive [C]"}}));
    EXPECT_EQ(rowBytes(20),
              framedRow({{5, "N"}, {10, "In the directory ["}, {28, "\\BRINDLE"}, {77, "]"}}));
    // The empty rows are compared in full as well, so stray output between the fields would be
    // noticed.
    for (int row : {2, 5, 10, 11, 12, 13, 14, 18, 21}) EXPECT_EQ(rowBytes(row), framedRow({}));
    EXPECT_EQ(rowBytes(22), cp437("╠") + std::string(78, '\xCD') + cp437("╣"));
    EXPECT_EQ(rowBytes(23), framedRow({{10, "CTRL-S to Save"}, {60, "ESC to Abort"}}));
    EXPECT_EQ(rowBytes(24), cp437("╚") + std::string(78, '\xCD') + cp437("╝"));
}

TEST_F(SettingsScreen, DrawsLabelsAndFrameInTheSecondColourAndValuesInTheFirst) {
    installAndOpen();
    runEditor();
    // With the installed colours, Foreground #2 is 7, Foreground #1 is 15 and the background is 1.
    const std::uint8_t second = makeAttribute(7, 1);
    const std::uint8_t first = makeAttribute(15, 1);
    EXPECT_EQ(attributeAt(3, 10), second);
    EXPECT_EQ(attributeAt(3, 77), second);
    EXPECT_EQ(attributeAt(12, 1), second);
    EXPECT_EQ(attributeAt(22, 40), second);
    EXPECT_EQ(attributeAt(25, 40), second);
    EXPECT_EQ(attributeAt(3, 5), first);
    EXPECT_EQ(attributeAt(3, 31), first);
    EXPECT_EQ(attributeAt(16, 27), first);
    EXPECT_EQ(attributeAt(23, 10), first);
    EXPECT_EQ(attributeAt(1, 61), first);  // the clock line
}

struct EnterAlone {
    std::string key;
    // A pointer to member lets one test body read a different field for each key.
    std::string ConfigurationValues::*field;
    std::string loaded;  // the value held after the save and the reload
    friend void PrintTo(const EnterAlone& entry, std::ostream* out) { *out << entry.key; }
};

class EnterAloneAfterKey : public SettingsScreen,
                           public ::testing::WithParamInterface<EnterAlone> {};

// Enter alone means two things: a text field keeps its value, but a password is removed. Reading
// back through LoadConfiguration() checks what was saved and not what the editor still held in
// memory.
TEST_P(EnterAloneAfterKey, KeepsTextFieldsAndRemovesPasswords) {
    installAndOpen();
    press(GetParam().key);
    press(key::Enter);
    save();
    runEditor();
    EXPECT_EQ(LoadConfiguration().*GetParam().field, GetParam().loaded);
}

// K and L are left out because they ask for two colours and follow a rule of their own. The
// letters are mixed in case to show that both are accepted.
INSTANTIATE_TEST_SUITE_P(
    Keys, EnterAloneAfterKey,
    ::testing::Values(EnterAlone{"A", &ConfigurationValues::MenuTitle, "Welcome To The Main Menu"},
                      EnterAlone{"B", &ConfigurationValues::MenuGreeting,
                                 "Please Enter Your Selection"},
                      EnterAlone{"c", &ConfigurationValues::ExitCommand, "cd\\"},
                      EnterAlone{"D", &ConfigurationValues::ExitPassword, ""},
                      EnterAlone{"e", &ConfigurationValues::ConfigPassword, ""},
                      EnterAlone{"F", &ConfigurationValues::StartupPassword, ""},
                      EnterAlone{"J", &ConfigurationValues::ShowDateTime, "Y"},
                      EnterAlone{"M", &ConfigurationValues::HomeDrive, "C"},
                      EnterAlone{"n", &ConfigurationValues::HomeDirectory, "\\BRINDLE"}));

TEST_F(SettingsScreen, TypedTextCoversTheOldValueUntilTheNextFullDrawing) {
    installAndOpen();
    press("A");
    type("Short");
    runEditor();
    // The field is not cleared first: "Short" covers "Welco" and leaves "me To The Main Menu"
    // standing.
    EXPECT_EQ(textAt(3, 31, 24), "Shortme To The Main Menu");
}

TEST_F(SettingsScreen, ClockSwitchTakesTheFirstCharacterUpperCased) {
    installAndOpen();
    press("J");
    type("no");
    save();
    runEditor();
    // The switch is the single byte at offset 141, between the exit command (116 to 140) and the
    // title (from 142).
    EXPECT_EQ(fileText("MENU.CFG").at(141), 'N');
    EXPECT_EQ(LoadConfiguration().ShowDateTime, "N");
}

TEST_F(SettingsScreen, ClockStandsStillOnceSwitchedOff) {
    installAndOpen();
    press("J");  // read at 14:03:22.10, the clock drawn once more
    type("no");
    device_.idlePolls(60);  // three seconds on the scripted clock
    runEditor();
    EXPECT_EQ(textAt(15, 46, 1), "N");
    // Shows that three seconds did pass, so the unchanged clock text below cannot come from a
    // scripted clock that stood still.
    EXPECT_GE(device_.clock().hundredths, (14 * 3600 + 3 * 60 + 25) * 100);
    EXPECT_EQ(textAt(1, 60, 11), " 2:03:22PM ");
}

TEST_F(SettingsScreen, FullDrawingAfterTheClockIsSwitchedOffHasNoClock) {
    installAndOpen();
    press("J");
    type("n");
    // Both colour questions are answered with Enter. That keeps the colours but still brings a
    // full drawing, which puts the plain border where the clock was.
    press("L");
    press(key::Enter);
    press(key::Enter);
    runEditor();
    EXPECT_EQ(rowBytes(1), cp437("╔") + std::string(78, '\xCD') + cp437("╗"));
}

TEST_F(SettingsScreen, DriveTakesTheFirstCharacterAsTypedUntilTheNextLoad) {
    installAndOpen();
    press("M");
    type("d:");
    save();
    // The save led back to the choice screen. Opening the settings again shows the value after a
    // load, which turns the stored 'd' into 'D'.
    press("C");
    runEditor();
    EXPECT_EQ(fileText("MENU.CFG").at(237), 'd');
    EXPECT_EQ(textAt(19, 10, 36), "Brindlemoore is located on drive [D]");
    EXPECT_EQ(LoadConfiguration().HomeDrive, "D");
}

TEST_F(SettingsScreen, DriveAnswerIsShownAsTypedBeforeTheSave) {
    installAndOpen();
    press("M");
    type("d:");
    runEditor();
    // Nothing has been loaded since the answer, so the letter still has the case it was typed in.
    EXPECT_EQ(textAt(19, 10, 36), "Brindlemoore is located on drive [d]");
}

struct ColourAnswer {
    std::string answer;
    std::uint16_t stored;  // Background in the saved record (installed: 1)
    std::string shown;     // the value printed at row 17, column 46
    friend void PrintTo(const ColourAnswer& entry, std::ostream* out) {
        *out << "\"" << entry.answer << "\"";
    }
};

class BackgroundAnswer : public SettingsScreen,
                         public ::testing::WithParamInterface<ColourAnswer> {};

// Runs the editor twice with the same answer: first without saving, to see the colour on the
// screen, then from a fresh installation with a save, to see the number in the file.
TEST_P(BackgroundAnswer, FollowsTheColourRule) {
    installAndOpen();
    press("L");
    press(key::Enter);  // Foreground #3 kept
    type(GetParam().answer);
    runEditor();
    EXPECT_EQ(textAt(17, 46, GetParam().shown.size()), GetParam().shown);
    // The cell lies in an empty row inside the frame, so it shows the background without any label
    // or value.
    EXPECT_EQ(attributeAt(12, 40), makeAttribute(7, GetParam().stored));

    install(values_);
    press("C");
    press("L");
    press(key::Enter);
    type(GetParam().answer);
    save();
    runEditor();
    EXPECT_EQ(storedColour(108), GetParam().stored);
    EXPECT_EQ(storedColour(114), 7);
}

// 0, -1, 16 and 15.5 are refused and leave the installed 1. 7.5 is taken: it is shown as typed but
// painted and saved as 8.
INSTANTIATE_TEST_SUITE_P(Answers, BackgroundAnswer,
                         ::testing::Values(ColourAnswer{"", 1, " 1 "}, ColourAnswer{"0", 1, " 1 "},
                                           ColourAnswer{"16", 1, " 1 "},
                                           ColourAnswer{"-1", 1, " 1 "},
                                           ColourAnswer{"4", 4, " 4 "},
                                           ColourAnswer{"15.5", 1, " 1 "},
                                           ColourAnswer{"7.5", 8, " 7.5 "}));

TEST_F(SettingsScreen, NewBackgroundRedrawsTheWholeScreen) {
    installAndOpen();
    press("L");
    press(key::Enter);
    type("4");
    runEditor();
    // The cells are the frame's corners and edge, an empty cell inside, and row 25 below the
    // frame.
    for (auto [row, column] : {std::pair{1, 1}, {12, 1}, {12, 40}, {24, 80}, {25, 1}})
        EXPECT_EQ(attributeBackground(attributeAt(row, column)), 4) << row << "," << column;
    EXPECT_EQ(attributeAt(3, 10), makeAttribute(7, 4));
    EXPECT_EQ(attributeAt(3, 31), makeAttribute(15, 4));
}

// Unlike a new background, new foregrounds repaint only the texts. The frame keeps 7 although
// Foreground #2, which it was drawn in, is now 12.
TEST_F(SettingsScreen, NewForegroundsRedrawLabelsAndValuesButNotTheFrame) {
    installAndOpen();
    press("K");
    type("14");
    type("12");
    runEditor();
    EXPECT_EQ(textAt(16, 10, 40), "Foreground #1    14   Foreground #2  12 ");
    EXPECT_EQ(attributeAt(3, 10), makeAttribute(12, 1));
    EXPECT_EQ(attributeAt(3, 31), makeAttribute(14, 1));
    EXPECT_EQ(attributeAt(12, 1), makeAttribute(7, 1));
    EXPECT_EQ(attributeAt(24, 1), makeAttribute(7, 1));
}

TEST_F(SettingsScreen, KeysWithoutAMeaningChangeNothing) {
    installAndOpen();
    runEditor();
    // The first run gives the reference picture. Row 1 is left out because it carries the clock,
    // so row 2 is stored at index 0.
    std::vector<std::string> untouched;
    for (int row = 2; row <= 25; ++row) untouched.push_back(rowBytes(row));

    installAndOpen();
    for (const std::string& key : {std::string("G"), std::string("h"), std::string("I"), key::Up,
                                   key::F1, key::Enter, std::string("Z")})
        press(key);
    // False means that the editor was still waiting for keys when the script ran out, so none of
    // these keys ended it.
    EXPECT_FALSE(runEditor());
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(rowBytes(row), untouched[row - 2]) << row;
}

TEST_F(SettingsScreen, EscGivesBackTheValuesOfTheVisit) {
    typeChangesThenEsc();
    // The keys are only queued so far, so this is still the file as installed.
    const std::string before = fileText("MENU.CFG");
    runEditor();
    EXPECT_EQ(fileText("MENU.CFG"), before);
    EXPECT_EQ(textAt(10, 25, 1), "A");
    // The choice screen is back in colour 15 although 14 had been typed for Foreground #1, so Esc
    // restores the colours in use as well as the texts.
    EXPECT_EQ(attributeAt(10, 25), makeAttribute(15, 1));
}

TEST_F(SettingsScreen, AVisitAfterEscShowsTheOldValues) {
    typeChangesThenEsc();
    press("C");
    runEditor();
    EXPECT_EQ(textAt(3, 31, 24), "Welcome To The Main Menu");
    // The trailing blanks matter: "rm -r x" is seven characters long, and a leftover would show
    // after the three of "CD\".
    EXPECT_EQ(textAt(6, 47, 8), "CD\\     ");
    EXPECT_EQ(textAt(16, 10, 39), "Foreground #1    15   Foreground #2  7 ");
}

// Esc must reset the values held in memory. Otherwise a later save, made without typing anything,
// would write the abandoned ones.
TEST_F(SettingsScreen, ASaveAfterEscWritesNoneOfTheGivenUpValues) {
    typeChangesThenEsc();
    press("C");
    save();
    runEditor();
    const ConfigurationValues saved = LoadConfiguration();
    EXPECT_EQ(saved.MenuTitle, "Welcome To The Main Menu");
    EXPECT_EQ(saved.ExitPassword, "OPEN1");
    EXPECT_EQ(saved.ExitCommand, "cd\\");
    EXPECT_EQ(saved.Foreground1, 15);
}

TEST_F(SettingsScreen, WithoutEscTheTypedValuesStayForTheNextVisit) {
    installAndOpen();
    press("A");
    type("Changed Title");
    press(key::CtrlS);  // saved: the editor goes back to the choice screen
    press("C");
    runEditor();
    // Eleven blanks follow the 13 characters, so the comparison spans the 24 columns of the old
    // title and shows that nothing of it is left.
    EXPECT_EQ(textAt(3, 31, 24), "Changed Title           ");
}

TEST_F(SettingsScreen, ExitCommandKeepsItsCaseAndIsShownUpperCased) {
    installAndOpen();
    press("C");
    type("echo Hello World");
    save();
    press("C");
    runEditor();
    // The field is 25 bytes wide: the 16 characters typed and nine blanks.
    EXPECT_EQ(fileText("MENU.CFG").substr(116, 25), "echo Hello World         ");
    EXPECT_EQ(LoadConfiguration().ExitCommand, "echo Hello World");
    // The command also ends m.bat as typed, with its line end making 18 characters. Only the
    // screen shows it in upper case.
    EXPECT_EQ(fileText("m.bat").substr(fileText("m.bat").size() - 18), "echo Hello World\r\n");
    EXPECT_EQ(textAt(6, 47, 16), "ECHO HELLO WORLD");
}

TEST_F(SettingsScreen, PasswordIsNeverVisibleWhileTyped) {
    installAndOpen();
    press("D");
    device_.typeText("hun");
    runEditor();
    EXPECT_FALSE(screenShows("hun"));
    // Columns 66 to 76 lie between the brackets. They stay blank, so not even the number of typed
    // characters can be seen.
    EXPECT_EQ(textAt(7, 66, 11), std::string(11, ' '));
}

TEST_F(SettingsScreen, LongTitleIsShownInFullAndSavedAsItsFirstFortyCharacters) {
    const std::string typed = "A Title Of Forty-Five Characters In Full Here";
    // The checks below count on 45 characters, five more than the field holds, so the test stops
    // here if the text is ever changed to another length.
    ASSERT_EQ(typed.size(), 45u);
    installAndOpen();
    press("A");
    type(typed);
    runEditor();
    // Before a save the whole typed text stays on the screen; the cut to 40 becomes visible on the
    // visit after it.
    EXPECT_EQ(textAt(3, 31, 45), typed);

    install(values_);
    press("C");
    press("A");
    type(typed);
    save();
    press("C");
    runEditor();
    EXPECT_EQ(fileText("MENU.CFG").substr(142, 40), typed.substr(0, 40));
    // The 46 columns reach up to the closing bracket, so the six blanks show that the five lost
    // characters are gone from the screen too.
    EXPECT_EQ(textAt(3, 31, 46), typed.substr(0, 40) + "      ");
}

}  // namespace
}  // namespace brindle::testing
