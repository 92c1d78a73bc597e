// Start-up, the choice screen and the fatal error screen of the editor.
#include <gtest/gtest.h>

#include "platform/cp437.hpp"
#include "platform/keys.hpp"
#include "platform/screen.hpp"
#include "tests/config/editor_fixture.hpp"

namespace brindle::testing {
namespace {

using ChoiceScreen = EditorTest;

TEST_F(ChoiceScreen, IsDrawnInTheConfiguredColours) {
    install();
    runEditor();
    // Only nine characters are compared, since the date starts at column 10 of this row.
    EXPECT_EQ(rowBytes(1).substr(0, 9), cp437("╔════════"));
    EXPECT_EQ(rowBytes(24), cp437("╚") + std::string(78, '\xCD') + cp437("╝"));
    // The inner box is 60 columns wide, from 11 to 70, and runs from row 7 to row 19.
    EXPECT_EQ(textAt(7, 11, 60), cp437("╔") + std::string(58, '\xCD') + cp437("╗"));
    EXPECT_EQ(textAt(19, 11, 60), cp437("╚") + std::string(58, '\xCD') + cp437("╝"));
    EXPECT_EQ(textAt(12, 11, 1), cp437("║"));
    EXPECT_EQ(textAt(12, 70, 1), cp437("║"));
    EXPECT_EQ(textAt(4, 32, 17), "Brindlemoore 1.00");
    EXPECT_EQ(textAt(10, 25, 28), "A    Modify/Create Main Menu");
    EXPECT_EQ(textAt(13, 25, 27), "B    Modify/Create Sub Menu");
    EXPECT_EQ(textAt(16, 25, 22), "C    Configure Program");
    EXPECT_EQ(textAt(22, 25, 32), "Press ESC to Return To Main Menu");
    EXPECT_EQ(attributeAt(10, 25), makeAttribute(15, 1));
    EXPECT_EQ(attributeAt(10, 30), makeAttribute(7, 1));
    EXPECT_EQ(attributeAt(22, 25), makeAttribute(15, 1));
    // The last cell of the screen is coloured as well, although the frame ends at row 24.
    EXPECT_EQ(attributeAt(25, 80), makeAttribute(15, 1));
}

TEST_F(ChoiceScreen, StartUpRemovesWhatAKilledSaveLeftBehind) {
    install();
    // The temporary file lies beside a complete MENU.CFG, so the editor must start normally and
    // also delete the leftover.
    const std::string leftOver = putLeftOverTemporary(home_, "MENU.CFG");
    runEditor();
    EXPECT_EQ(textAt(16, 25, 22), "C    Configure Program");
    EXPECT_FALSE(std::filesystem::exists(home_ / leftOver));
}

TEST_F(ChoiceScreen, ShowsTheRunningClockOnlyWhenSwitchedOn) {
    install();
    // A poll moves the scripted clock by 5 hundredths, so 40 of them turn 14:03:22 into 14:03:24,
    // shown as 2:03:24PM.
    device_.idlePolls(40);  // two seconds of the scripted clock
    runEditor();
    EXPECT_EQ(textAt(1, 10, 12), " 12-23-1992 ");
    EXPECT_EQ(textAt(1, 60, 11), " 2:03:24PM ");

    ConfigurationValues values = installedValues();
    values.ShowDateTime = "N";
    // Only the configuration is written anew; the menu files of the first run stay in place.
    writeConfiguration(values);
    device_.idlePolls(40);
    runEditor();
    EXPECT_EQ(rowBytes(1), cp437("╔") + std::string(78, '\xCD') + cp437("╗"));
}

TEST_F(ChoiceScreen, CentresALongHeading) {
    ConfigurationValues values = installedValues();
    values.ProductName = "Fifteen Letters";
    install(values);
    runEditor();
    // The 20 characters of the heading take columns 30 to 49, with a blank printed on either side.
    EXPECT_EQ(textAt(4, 29, 22), " Fifteen Letters 1.00 ");
}

// A key of the choice screen and a text that identifies the screen it must open. The position is
// part of the case because the three jobs are recognised by different rows.
struct ChoiceKey {
    std::string key;
    int row;
    int column;
    std::string text;  // what the next screen shows there
    friend void PrintTo(const ChoiceKey& choice, std::ostream* out) { *out << choice.key; }
};

class ChoiceKeys : public EditorTest, public ::testing::WithParamInterface<ChoiceKey> {};

TEST_P(ChoiceKeys, OpenTheirJobInEitherCase) {
    install();
    press(GetParam().key);
    runEditor();
    EXPECT_EQ(textAt(GetParam().row, GetParam().column, GetParam().text.size()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Letters, ChoiceKeys,
                         ::testing::Values(ChoiceKey{"A", 3, 28, "Create Modify  Main Menu"},
                                           ChoiceKey{"a", 3, 28, "Create Modify  Main Menu"},
                                           ChoiceKey{"B", 23, 29, "Which Sub To Edit? [_]"},
                                           ChoiceKey{"b", 23, 29, "Which Sub To Edit? [_]"},
                                           ChoiceKey{"C", 23, 10, "CTRL-S to Save"},
                                           ChoiceKey{"c", 23, 10, "CTRL-S to Save"}));

TEST_F(ChoiceScreen, IgnoresEnterAndKeysWithoutAMeaning) {
    install();
    for (const std::string& key : {key::Enter, key::Up, key::F1, std::string("D"), key::CtrlS})
        press(key);
    // False tells that the editor was still running when the keys ran out; a key taken for Esc
    // would have given true.
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(textAt(10, 30, 23), "Modify/Create Main Menu");
    EXPECT_EQ(textAt(22, 25, 32), "Press ESC to Return To Main Menu");
}

TEST_F(ChoiceScreen, EscClearsTheScreenInWhiteOnBlackAndEnds) {
    install();
    press(key::Esc);
    EXPECT_TRUE(runEditor());
    // The top, middle and bottom rows stand for the whole screen; row 25 is included because the
    // frame does not reach it.
    for (int row : {1, 12, 25}) EXPECT_EQ(rowBytes(row), std::string(80, ' '));
    EXPECT_EQ(attributeAt(12, 40), makeAttribute(7, 0));
    EXPECT_EQ(attributeAt(25, 1), makeAttribute(7, 0));
}

TEST_F(ChoiceScreen, WritesNothing) {
    install();
    // The list of files is compared besides the contents, so a temporary or newly created file
    // would be noticed too.
    const std::vector<std::string> before = folderEntries();
    const std::string configuration = fileText("MENU.CFG");
    const std::string mainMenu = fileText("MENU.MNU");
    press("C");
    press(key::Esc);
    // The first Esc leaves the settings and the second ends the editor.
    press(key::Esc);
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(folderEntries(), before);
    EXPECT_EQ(fileText("MENU.CFG"), configuration);
    EXPECT_EQ(fileText("MENU.MNU"), mainMenu);
}

using FatalError = EditorTest;

std::string padded(const std::string& text) {
    // The text may be at most 80 characters long: the subtraction is unsigned and would wrap round
    // to a huge count.
    return text + std::string(80 - text.size(), ' ');
}

// 26 blanks, 25 characters and 29 blanks make the 80 columns, so the warning starts at column 27,
// where the tests read its colour.
const std::string warningRow =
    std::string(26, ' ') + "* * * W A R N I N G * * *" + std::string(29, ' ');

TEST_F(FatalError, MissingMainMenuEndsAtOnceWithNumberOneAndLeavesNoFile) {
    // Only the configuration is written, so the main menu is the file that is missing.
    writeConfiguration(installedValues());
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(rowBytes(1), warningRow);
    EXPECT_EQ(rowBytes(2), padded("Fatal Error #01 Occured at 14:03:22 on 12-23-1992"));
    // Foreground 31 is 15 plus 16, and the 16 makes the text blink.
    EXPECT_EQ(attributeAt(1, 27), makeAttribute(31, 0));
    EXPECT_EQ(attributeAt(2, 1), makeAttribute(7, 0));
    // Trying to open the main menu must not create it.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"MENU.CFG"});
    EXPECT_TRUE(device_.processes().empty());
}

TEST_F(FatalError, MissingConfigurationEndsWithNumberOne) {
    install();
    std::filesystem::remove(home_ / "MENU.CFG");
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(textAt(2, 1, 27), "Fatal Error #01 Occured at ");
}

TEST_F(FatalError, OtherFormatVersionShowsNumberTwoClearedInTheCurrentColour) {
    ConfigurationValues values = installedValues();
    // Both files are present and only the version differs from the installed values, so number 02
    // can come from nothing else.
    values.FormatVersion = "1.01";
    install(values);
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(rowBytes(1), warningRow);
    EXPECT_EQ(rowBytes(2), padded("Fatal Error #02 Occured at 14:03:22 on 12-23-1992"));
    // Nothing had set a colour yet: the program's first colour, white on black, cleared the
    // scroll area of rows 1 to 24; row 25 was never written.
    EXPECT_EQ(attributeAt(12, 40), makeAttribute(7, 0));
    // The written flag tells a cell that was cleared to blanks from one that was never touched,
    // which the attribute alone would not show.
    EXPECT_TRUE(device_.screen().at(12, 40).written);
    EXPECT_FALSE(device_.screen().at(25, 1).written);
    EXPECT_EQ(attributeAt(1, 27), makeAttribute(31, 0));
    EXPECT_TRUE(attributeBlinks(attributeAt(1, 27)));
    EXPECT_EQ(attributeAt(2, 1), makeAttribute(7, 0));
}

}  // namespace
}  // namespace brindle::testing
