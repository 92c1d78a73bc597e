// The main menu editor: its layout, descriptions, the reset "~" and the ways out.
#include <gtest/gtest.h>

#include "platform/cp437.hpp"
#include "platform/keys.hpp"
#include "platform/screen.hpp"
#include "tests/config/editor_fixture.hpp"

namespace brindle::testing {
namespace {

// Both helpers need install first: putSelection overwrites a record of the existing MENU.MNU, and
// open only queues the choice screen's letter, so nothing is drawn before runEditor.
class MainMenuEditor : public EditorTest {
  protected:
    void putSelection(long n, const SelectionRecord& record) {
        RecordFile file = RecordFile::openForUpdate("MENU.MNU");
        writeSelection(file, n, record);
    }
    void open() { press("A"); }
};

// Slot n stands in row 8 + (n - 1) % 13, so D (4) is in row 11 and N (14) is back in row 8 of the
// right column. The spaces stored around "Games" must not shift it away from its letter.
TEST_F(MainMenuEditor, ListsTheDescriptionsInTwoColumns) {
    install();
    putSelection(1, makeSelection('A', "Word Processing", "", "", "", ""));
    putSelection(4, makeSelection('D', "  Games  ", "", "", "", ""));
    putSelection(14, makeSelection('N', "Twenty-Five Characters!!!", "", "", "", ""));
    open();
    runEditor();
    EXPECT_EQ(textAt(2, 31, 17), "Brindlemoore 1.00");
    EXPECT_EQ(textAt(3, 28, 24), "Create Modify  Main Menu");
    EXPECT_EQ(rowBytes(4), cp437("╠") + std::string(78, '\xCD') + cp437("╣"));
    EXPECT_EQ(textAt(6, 15, 16), "Menu Description");
    EXPECT_EQ(textAt(6, 50, 16), "Menu Description");
    EXPECT_EQ(textAt(7, 13, 20), std::string(20, '\xC4'));
    EXPECT_EQ(textAt(7, 48, 20), std::string(20, '\xC4'));
    EXPECT_EQ(textAt(8, 10, 18), "A) Word Processing");
    EXPECT_EQ(textAt(9, 10, 3), "B) ");
    EXPECT_EQ(textAt(11, 10, 8), "D) Games");
    EXPECT_EQ(textAt(20, 10, 2), "M)");
    EXPECT_EQ(textAt(8, 45, 28), "N) Twenty-Five Characters!!!");
    EXPECT_EQ(textAt(20, 45, 2), "Z)");
    EXPECT_EQ(rowBytes(21), cp437("╠") + std::string(78, '\xCD') + cp437("╣"));
    // The 14 spaces start in column 2, so the help text starts in column 16, the cell whose
    // attribute is checked below.
    EXPECT_EQ(textAt(23, 2, 78), std::string(14, ' ') +
                                     "CTRL-S Sub-Menu   CTRL-P Password    ESC To Exit" +
                                     std::string(16, ' '));
    EXPECT_EQ(attributeAt(8, 13), makeAttribute(7, 1));
    EXPECT_EQ(attributeAt(8, 10), makeAttribute(15, 1));
    EXPECT_EQ(attributeAt(23, 16), makeAttribute(15, 1));
}

// The 25th character of the typed text is the space after "Description", so the stored field ends
// in that space. The lower-case "c" must pick slot C, and the other fields of the record must
// survive the new description.
TEST_F(MainMenuEditor, StoresADescriptionCutToTwentyFiveWithItsCase) {
    install();
    putSelection(3, makeSelection('C', "Old", "D", "\\APPS", "RUN.BAT", "SECRET"));
    const std::string before = fileText("MENU.MNU");
    open();
    press("c");
    type("A Mixed Case Description Longer Than Its Field");
    runEditor();
    EXPECT_EQ(
        storedSelection("MENU.MNU", 3).bytes,
        makeSelection('C', "A Mixed Case Description ", "D", "\\APPS", "RUN.BAT", "SECRET").bytes);
    // Record 3 fills bytes 214 to 320 of the file; the bytes before and after it must be
    // untouched.
    const std::string after = fileText("MENU.MNU");
    EXPECT_EQ(after.substr(0, 2 * 107), before.substr(0, 2 * 107));
    EXPECT_EQ(after.substr(3 * 107), before.substr(3 * 107));
    // One cell more than the field is read, to show that the 26th typed character is gone from the
    // screen too.
    EXPECT_EQ(textAt(10, 13, 26), "A Mixed Case Description  ");
}

// The stored letter "x" does not fit slot E, so a rewrite that put the slot's own letter there
// would show in the byte comparison. runEditor gives false because the choice screen is still
// waiting for a key after Esc.
TEST_F(MainMenuEditor, EnterAloneChangesNothing) {
    install();
    SelectionRecord odd = makeSelection('x', "Kept", "", "", "", "");
    putSelection(5, odd);
    const std::string before = fileText("MENU.MNU");
    open();
    press("E");
    press(key::Enter);
    press(key::Esc);
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(fileText("MENU.MNU"), before);
    EXPECT_EQ(textAt(10, 30, 23), "Modify/Create Main Menu");
}

// The submenu is filled with other bytes first, so that being equal to the template afterwards
// proves the copy. The delete has to come before the copy in the recorded commands.
TEST_F(MainMenuEditor, TildeBlanksTheSelectionAndPutsTheTemplateInPlaceOfItsSubmenu) {
    install();
    putSelection(2, makeSelection('B', "Tools", "C", "\\TOOLS", "T.EXE", "PW"));
    putFile(home_ / "SUBMENU.B", "entries that the reset removes");
    open();
    press("B");
    type("~");
    runEditor();
    EXPECT_EQ(storedSelection("MENU.MNU", 2).bytes, blankSelection('B').bytes);
    EXPECT_EQ(commandLines(),
              (std::vector<std::string>{"del submenu.B >NUL", "copy submenu.vsp submenu.B >NUL"}));
    EXPECT_EQ(fileText("SUBMENU.B"), fileText("submenu.vsp"));
    EXPECT_EQ(textAt(9, 13, 30), std::string(30, ' '));
}

// Selection Z is already blank after install, so only the submenu file can show that the reset
// ran.
TEST_F(MainMenuEditor, TildeOnAnEmptySelectionStillReplacesItsSubmenu) {
    install();
    putFile(home_ / "SUBMENU.Z", "old");
    open();
    press("z");
    type("~");
    runEditor();
    EXPECT_EQ(fileText("SUBMENU.Z"), fileText("submenu.vsp"));
    EXPECT_EQ(storedSelection("MENU.MNU", 26).bytes, blankSelection('Z').bytes);
}

// The delete has already run when the copy finds no template. The help line still on the screen
// shows that the editor stays in the main menu editor instead of ending.
TEST_F(MainMenuEditor, ResetWithoutTheTemplateLeavesTheSubmenuDeleted) {
    install();
    std::filesystem::remove(home_ / "submenu.vsp");
    open();
    press("K");
    type("~");
    runEditor();
    EXPECT_FALSE(exists("SUBMENU.K"));
    EXPECT_EQ(textAt(23, 16, 15), "CTRL-S Sub-Menu");
}

// The first line is refused because of its comma and the input asks again; the second is taken and
// stored without its quotes. The twelve characters left of the message fill columns 1 to 12, just
// short of column 13, where the description slots begin.
TEST_F(MainMenuEditor, TakesADescriptionWithACommaOnlyInDoubleQuotes) {
    install();
    open();
    press("A");
    type("Letters, Memos");
    type("\"Letters, Memos\"");
    runEditor();
    // The refresh blanks the description slots only, so the rest of the message stays.
    EXPECT_EQ(textAt(10, 1, 12), "Redo from st");
    EXPECT_EQ(fieldText(storedSelection("MENU.MNU", 1), SelectionField::Description),
              "Letters, Memos");
}

TEST_F(MainMenuEditor, ShortMainMenuListsWhatItHoldsAndALaterLetterLengthensIt) {
    install(installedValues(), 5);
    RecordFile file = RecordFile::openForUpdate("MENU.MNU");
    writeSelection(file, 2, makeSelection('B', "Second", "", "", "", ""));
    // This RecordFile would otherwise stay open until the end of the test, while the editor works
    // on the same file.
    file.close();
    open();
    press("J");
    type("Tenth");
    runEditor();
    // Writing J lengthens the file to ten records, 1070 bytes, and not to all 26.
    EXPECT_EQ(fileText("MENU.MNU").size(), 10u * 107u);
    EXPECT_EQ(storedSelection("MENU.MNU", 10).bytes,
              makeSelection('J', "Tenth", "", "", "", "").bytes);
    // The records between the old end and the new one are blank, not NUL bytes.
    for (long n = 6; n <= 9; ++n)
        EXPECT_EQ(storedSelection("MENU.MNU", n).bytes,
                  blankSelection(static_cast<char>('A' + n - 1)).bytes);
    EXPECT_EQ(textAt(9, 13, 6), "Second");
    EXPECT_EQ(textAt(17, 13, 5), "Tenth");
}

// The first run stops at the prompt because the keys end there. The second starts the editor anew,
// and its Esc leads to the choice screen, not back to the main menu editor.
TEST_F(MainMenuEditor, CtrlSLeadsToTheSubmenuEditorWhoseEscLeadsToTheChoiceScreen) {
    install();
    open();
    press(key::CtrlS);
    runEditor();
    EXPECT_EQ(textAt(23, 29, 22), "Which Sub To Edit? [_]");

    open();
    press(key::CtrlS);
    press(key::Esc);
    runEditor();
    EXPECT_EQ(textAt(10, 30, 23), "Modify/Create Main Menu");
}

TEST_F(MainMenuEditor, IgnoresKeysWithoutAMeaning) {
    install();
    const std::string before = fileText("MENU.MNU");
    open();
    // The "~" resets a selection only when typed as a description; pressed here, where a letter is
    // awaited, it must do nothing.
    for (const std::string& key : {key::F1, key::Down, std::string("1"), std::string("~")})
        press(key);
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(fileText("MENU.MNU"), before);
    EXPECT_EQ(textAt(3, 28, 24), "Create Modify  Main Menu");
    EXPECT_EQ(device_.beeps(), 0);
    EXPECT_TRUE(device_.tones().empty());
}

}  // namespace
}  // namespace brindle::testing
