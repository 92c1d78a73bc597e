// Clicks on the main menu and a submenu: a click on a selection's letter or description, or on
// a help text, acts as the key it stands for; clicks anywhere else, and in the password box,
// do nothing and sound nothing.
#include <optional>

#include "tests/menu/menu_fixture.hpp"

namespace brindle::testing {
namespace {

struct ClickCase {
    const char* name;
    int row;
    int column;
    const char* outcome;
};

class MenuClicks : public MenuTest, public ::testing::WithParamInterface<ClickCase> {
  protected:
    // What the run left: the command line of the Shell.bat written, the gate's marker, the main
    // menu shown again, or "nothing" when the screen waits on as it was, without a sound.
    std::string outcome(Ending ending, bool onSubmenu) {
        if (const std::string shell = fileOrNothing("Shell.bat"); shell != "(missing)") {
            const auto start = shell.find("RUN");
            return shell.substr(start, shell.find(' ', start) - start);
        }
        if (fileOrNothing("CONFIG.XXX") != "(missing)") return "configuration";
        if (fileOrNothing("EXIT2DOS.XXX") != "(missing)") return "exit";
        if (ending != Ending::KeysRanOut || !device_.tones().empty()) return "something else";
        const bool submenuShown = showsAt(device_, 22, 28, "ESC to return to main menu");
        if (onSubmenu && !submenuShown && showsMainMenu(device_)) return "main menu";
        return submenuShown == onSubmenu ? "nothing" : "something else";
    }
};

// Three selections: letters in column 32 and descriptions "Choice A" ... in columns 35 to 42
// of rows 11 to 13; the help line's texts in row 23.
class MainMenuClicks : public MenuClicks {};

TEST_P(MainMenuClicks, ActAsTheKeyOfTheTextClicked) {
    const ClickCase& c = GetParam();
    writeConfiguration(testConfiguration());
    writeMainMenu(programSelections(3));
    device_.pressKey(key::click(c.row, c.column));
    EXPECT_EQ(outcome(runMenu(device_), false), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, MainMenuClicks,
    ::testing::Values(
        ClickCase{"LetterA", 11, 32, "RUNA"}, ClickCase{"DescriptionStartB", 12, 35, "RUNB"},
        ClickCase{"DescriptionEndC", 13, 42, "RUNC"},
        ClickCase{"BetweenLetterAndDescription", 12, 33, "nothing"},
        ClickCase{"LeftOfTheLetter", 12, 31, "nothing"},
        ClickCase{"PastTheDescription", 12, 43, "nothing"},
        ClickCase{"BelowTheList", 14, 35, "nothing"},
        ClickCase{"SetUpStart", 23, 17, "configuration"},
        ClickCase{"SetUpEnd", 23, 29, "configuration"}, ClickCase{"PastSetUp", 23, 30, "nothing"},
        ClickCase{"ExitStart", 23, 47, "exit"}, ClickCase{"ExitEnd", 23, 57, "exit"},
        ClickCase{"PastExit", 23, 58, "nothing"}, ClickCase{"Title", 3, 32, "nothing"},
        ClickCase{"Frame", 1, 1, "nothing"}, ClickCase{"OffTheScreen", 30, 90, "nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Selection C opens a submenu of three entries: rows 10 to 12, letters in column 32,
// descriptions "Entry A" ... in columns 35 to 41; "ESC to return to main menu" in row 22.
class SubmenuClicks : public MenuClicks {};

TEST_P(SubmenuClicks, ActAsTheKeyOfTheTextClicked) {
    const ClickCase& c = GetParam();
    writeConfiguration(testConfiguration());
    std::vector<SelectionRecord> records = programSelections(3);
    records[2] = makeSelection('C', "Tools");
    writeMainMenu(records);
    std::vector<SelectionRecord> entries;
    for (const char letter : {'A', 'B', 'C'}) {
        entries.push_back(makeSelection(letter, std::string("Entry ") + letter, "D", "\\SUB",
                                        std::string("RUN") + letter + "1"));
    }
    writeSelections("SUBMENU.C", entries, SubmenuEntries);
    device_.pressKey("C");
    device_.pressKey(key::click(c.row, c.column));
    EXPECT_EQ(outcome(runMenu(device_), true), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Cells, SubmenuClicks,
                         ::testing::Values(ClickCase{"LetterA", 10, 32, "RUNA1"},
                                           ClickCase{"DescriptionEndB", 11, 41, "RUNB1"},
                                           ClickCase{"DescriptionStartC", 12, 35, "RUNC1"},
                                           ClickCase{"PastTheDescription", 11, 42, "nothing"},
                                           ClickCase{"EscStart", 22, 28, "main menu"},
                                           ClickCase{"EscTextEnd", 22, 53, "main menu"},
                                           ClickCase{"PastTheEscText", 22, 54, "nothing"},
                                           // The main menu's help texts are not on this screen.
                                           ClickCase{"WhereSetUpWas", 23, 17, "nothing"},
                                           ClickCase{"WhereExitWas", 23, 47, "nothing"},
                                           ClickCase{"Title", 3, 33, "nothing"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, AfterAClickThatMeansNothingKeysWorkAsBefore) {
    writeConfiguration(testConfiguration());
    writeMainMenu(programSelections(3));
    device_.pressKey(key::click(2, 2));
    device_.pressKey("b");
    EXPECT_EQ(runMenu(device_), Ending::Returned);
    EXPECT_NE(fileOrNothing("Shell.bat").find("RUNB"), std::string::npos);
    EXPECT_TRUE(device_.tones().empty());
}

TEST_F(MenuTest, TheSelectionPasswordBoxTakesNoClicks) {
    writeConfiguration(testConfiguration());
    std::vector<SelectionRecord> records = programSelections(3);
    records[0] = makeSelection('A', "Guarded", "C", "\\APPS", "RUNA", "Key");
    writeMainMenu(records);
    device_.pressKey("a");
    // The list and the help line still show around the box: clicks there are no keys.
    for (const auto& [row, column] : {std::pair{12, 35}, {23, 47}, {23, 17}})
        device_.pressKey(key::click(row, column));
    device_.typeLine("key");
    EXPECT_EQ(runMenu(device_), Ending::Returned);
    EXPECT_NE(fileOrNothing("Shell.bat").find("RUNA"), std::string::npos);
    EXPECT_TRUE(device_.tones().empty());
}

}  // namespace
}  // namespace brindle::testing
