// Clicks in the configuration editor: on the choice screen a click on a choice, on the main menu
// editor, "Which Sub To Edit?" and the submenu screen a click on a line acts as its letter;
// the settings screen and every line input take no clicks.
#include <gtest/gtest.h>

#include "platform/keys.hpp"
#include "tests/config/editor_fixture.hpp"

namespace brindle::testing {
namespace {

// A cell and the letter a click there stands for; none: the click means nothing.
struct ClickCase {
    const char* name;
    int row;
    int column;
    char letter;  // '\0' for none
};

std::string caseName(const ::testing::TestParamInfo<ClickCase>& info) {
    return info.param.name;
}

class EditorClicks : public EditorTest, public ::testing::WithParamInterface<ClickCase> {
  protected:
    void click(int row, int column) { press(key::click(row, column)); }
    bool showsChoiceScreen() const {
        return textAt(22, 25, 32) == "Press ESC to Return To Main Menu";
    }
    void putDescription(long n, const std::string& description) {
        RecordFile file = RecordFile::openForUpdate("MENU.MNU");
        const char letter = static_cast<char>('A' + n - 1);
        writeSelection(file, n, makeSelection(letter, description, "", "", "", ""));
    }
};

// Letters in column 25, texts from column 30: "Modify/Create Main Menu" (row 10, to column 52),
// "Modify/Create Sub Menu" (row 13, to 51), "Configure Program" (row 16, to 46).
class ChoiceScreenClicks : public EditorClicks {};

TEST_P(ChoiceScreenClicks, OnAChoiceActAsItsLetter) {
    const ClickCase& c = GetParam();
    install();
    click(c.row, c.column);
    runEditor();
    EXPECT_EQ(textAt(3, 28, 24) == "Create Modify  Main Menu", c.letter == 'A');
    EXPECT_EQ(textAt(23, 29, 18) == "Which Sub To Edit?", c.letter == 'B');
    EXPECT_EQ(textAt(23, 60, 12) == "ESC to Abort", c.letter == 'C');
    EXPECT_EQ(showsChoiceScreen(), c.letter == '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ChoiceScreenClicks,
    ::testing::Values(
        ClickCase{"LetterA", 10, 25, 'A'}, ClickCase{"BetweenLetterAndText", 10, 27, 'A'},
        ClickCase{"MainMenuTextEnd", 10, 52, 'A'}, ClickCase{"PastTheMainMenuText", 10, 53, '\0'},
        ClickCase{"LeftOfTheLetter", 10, 24, '\0'}, ClickCase{"SubMenuText", 13, 40, 'B'},
        ClickCase{"SubMenuTextEnd", 13, 51, 'B'}, ClickCase{"ConfigureLetter", 16, 25, 'C'},
        ClickCase{"PastConfigure", 16, 47, '\0'}, ClickCase{"BetweenChoices", 11, 30, '\0'},
        ClickCase{"EscText", 22, 30, '\0'}, ClickCase{"Heading", 4, 35, '\0'}),
    caseName);

// Slots A to M in rows 8 to 20 from the letter in column 10 to the end of the description
// field in column 42; N to Z from column 45 to 77.
const auto SlotCells = ::testing::Values(
    ClickCase{"LetterA", 8, 10, 'A'}, ClickCase{"ParenthesisB", 9, 11, 'B'},
    ClickCase{"DescriptionFieldEndM", 20, 42, 'M'}, ClickCase{"LetterN", 8, 45, 'N'},
    ClickCase{"DescriptionZ", 20, 60, 'Z'}, ClickCase{"DescriptionFieldEndZ", 20, 77, 'Z'},
    ClickCase{"LeftOfTheLetters", 8, 9, '\0'}, ClickCase{"BetweenTheColumns", 8, 44, '\0'},
    ClickCase{"RightOfTheFields", 8, 78, '\0'}, ClickCase{"Headings", 6, 20, '\0'},
    ClickCase{"Separator", 21, 20, '\0'}, ClickCase{"HelpLine", 23, 20, '\0'});

class MainMenuEditorClicks : public EditorClicks {};

TEST_P(MainMenuEditorClicks, OnALineEditItsSelection) {
    const ClickCase& c = GetParam();
    install();
    const std::string before = fileText("MENU.MNU");
    press("A");
    click(c.row, c.column);
    if (c.letter != '\0') {
        type("Clicked");
        runEditor();
        const long n = c.letter - 'A' + 1;
        EXPECT_EQ(storedSelection("MENU.MNU", n).bytes,
                  makeSelection(c.letter, "Clicked", "", "", "", "").bytes);
    } else {
        press(key::Esc);  // back to the choice screen: the click began no input
        runEditor();
        EXPECT_TRUE(showsChoiceScreen());
        EXPECT_EQ(fileText("MENU.MNU"), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, MainMenuEditorClicks, SlotCells, caseName);

class WhichSubClicks : public EditorClicks {};

TEST_P(WhichSubClicks, OnALineOpenTheSubmenuOfItsSelection) {
    const ClickCase& c = GetParam();
    install();
    for (long n = 1; n <= 26; ++n) putDescription(n, std::string("Slot ") + char('A' + n - 1));
    press("B");
    click(c.row, c.column);
    if (c.letter != '\0') {
        runEditor();
        EXPECT_EQ(textAt(22, 35, 11), "ESC to exit");
        EXPECT_EQ(textAt(8, 8, 6), std::string("Slot ") + c.letter);
    } else {
        press(key::Esc);
        runEditor();
        EXPECT_TRUE(showsChoiceScreen());
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, WhichSubClicks, SlotCells, caseName);

// Lines A to M in rows 8 to 20, from the letter in column 6 to the end of the file name field
// in column 77: line A is the selection's own, B to M its entries 1 to 12.
class SubmenuScreenClicks : public EditorClicks {};

TEST_P(SubmenuScreenClicks, OnALineEditIt) {
    const ClickCase& c = GetParam();
    install();
    press("B");
    press("C");
    click(c.row, c.column);
    if (c.letter == 'A') {
        type("Own");
        type("E");
        type("OWN");
        type("RUN.BAT");
        runEditor();
        EXPECT_EQ(storedSelection("MENU.MNU", 3).bytes,
                  makeSelection('C', "Own", "E", "\\OWN", "RUN.BAT", "").bytes);
    } else if (c.letter != '\0') {
        type("Entry");
        type("D");
        type("ENTRY");
        type("GO.BAT");
        runEditor();
        const long entry = c.letter - 'A';
        const char entryLetter = static_cast<char>('A' + entry - 1);
        EXPECT_EQ(storedSelection("SUBMENU.C", entry).bytes,
                  makeSelection(entryLetter, "Entry", "D", "\\ENTRY", "GO.BAT", "").bytes);
    } else {
        press(key::Esc);  // back to "Which Sub To Edit?"
        runEditor();
        EXPECT_EQ(textAt(23, 29, 18), "Which Sub To Edit?");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, SubmenuScreenClicks,
    ::testing::Values(ClickCase{"LetterA", 8, 6, 'A'}, ClickCase{"FileNameEndA", 8, 77, 'A'},
                      ClickCase{"DescriptionB", 9, 10, 'B'}, ClickCase{"DriveG", 14, 33, 'G'},
                      ClickCase{"LetterM", 20, 6, 'M'}, ClickCase{"LeftOfTheLetters", 9, 5, '\0'},
                      ClickCase{"RightOfTheFields", 9, 78, '\0'},
                      ClickCase{"Headings", 6, 20, '\0'}, ClickCase{"EscText", 22, 36, '\0'}),
    caseName);

TEST_F(EditorClicks, ALineInputTakesNoClicks) {
    install();
    press("A");
    click(8, 10);  // edits A
    click(9, 20);  // B's line, while A's description is typed
    type("Kept");
    runEditor();
    EXPECT_EQ(storedSelection("MENU.MNU", 1).bytes,
              makeSelection('A', "Kept", "", "", "", "").bytes);
    EXPECT_EQ(storedSelection("MENU.MNU", 2).bytes, makeSelection('B', "", "", "", "", "").bytes);
}

TEST_F(EditorClicks, TheSettingsScreenTakesNoClicks) {
    install();
    press("C");
    click(3, 5);    // the key letter of the menu title
    click(3, 20);   // its label
    click(23, 12);  // "CTRL-S to Save"
    press(key::Esc);
    runEditor();
    EXPECT_TRUE(showsChoiceScreen());
    EXPECT_FALSE(exists("Menu.Bak"));
}

}  // namespace
}  // namespace brindle::testing
