// The submenu editor: "Which Sub To Edit?", line A with the selection's own program, and
// the entries B to M of its submenu file.
#include <gtest/gtest.h>

#include "platform/cp437.hpp"
#include "platform/keys.hpp"
#include "platform/screen.hpp"
#include "shared/text.hpp"
#include "tests/config/editor_fixture.hpp"

namespace brindle::testing {
namespace {

// Drives the submenu editor with queued keys and checks the screen and the stored records
// afterwards. Two files are in play: line A edits the selection's own record in MENU.MNU, while
// lines B to M edit records 1 to 12 of SUBMENU with that letter as its extension. The key is
// therefore one letter ahead of the record, so B edits record 1, which holds the letter A. Tests
// put their records in place before runEditor(), because openSubmenu() and answer() only queue
// input.
class SubmenuEditor : public EditorTest {
  protected:
    void putSelection(const std::string& file, long n, const SelectionRecord& record) {
        RecordFile records = RecordFile::openForUpdate(file);
        writeSelection(records, n, record);
    }
    // Choice screen "B", then the submenu of that letter.
    void openSubmenu(const std::string& letter) {
        press("B");
        press(letter);
    }
    // Answers the four questions in the order in which the editor asks them. An empty string is
    // Enter alone, which keeps the old value, except that an empty file name gives up the whole
    // change.
    void answer(const std::string& description, const std::string& drive,
                const std::string& directory, const std::string& fileName) {
        type(description);
        type(drive);
        type(directory);
        type(fileName);
    }
};

TEST_F(SubmenuEditor, WhichSubToEditListsTheMainMenu) {
    install();
    putSelection("MENU.MNU", 3, makeSelection('C', "Utilities", "", "", "", ""));
    press("B");
    runEditor();
    EXPECT_EQ(textAt(2, 31, 17), "Brindlemoore 1.00");
    EXPECT_EQ(textAt(3, 29, 22), "Create Modify Sub Menu");
    EXPECT_EQ(textAt(10, 10, 12), "C) Utilities");
    EXPECT_EQ(textAt(23, 29, 22), "Which Sub To Edit? [_]");
    // Only the "_" at column 49 blinks; the text before it does not.
    EXPECT_TRUE(attributeBlinks(attributeAt(23, 49)));
    EXPECT_EQ(attributeForeground(attributeAt(23, 49)), 15);
    EXPECT_FALSE(attributeBlinks(attributeAt(23, 29)));
}

TEST_F(SubmenuEditor, ShowsLineAAndTheEntriesUpperCased) {
    install();
    putSelection("MENU.MNU", 2, makeSelection('B', "Office", "", "", "", ""));
    // Record n appears on row n + 8, so record 1 is on row 9 as B and record 12 on row 20 as M.
    putSelection("SUBMENU.B", 1, makeSelection('A', "Letters", "d", "\\office\\wp", "wp.exe", ""));
    putSelection("SUBMENU.B", 12, makeSelection('L', "Last", "e", "\\x", "last.bat", ""));
    openSubmenu("b");
    runEditor();
    EXPECT_EQ(textAt(6, 10, 59), "Program Description  Drive    Directory           File Name");
    EXPECT_EQ(textAt(7, 8, 70),
              "------------------------ - ------------------- -----------------------");
    EXPECT_EQ(textAt(8, 6, 8), "A)Office");
    // The columns are fixed: description at 8, drive at 33, directory at 35 and file name at 55,
    // hence the counted blanks.
    EXPECT_EQ(textAt(9, 6, 55), "B)Letters" + std::string(18, ' ') + "D \\OFFICE\\WP" +
                                    std::string(10, ' ') + "WP.EXE");
    EXPECT_EQ(textAt(20, 6, 57),
              "M)Last" + std::string(21, ' ') + "E \\X" + std::string(18, ' ') + "LAST.BAT");
    EXPECT_EQ(rowBytes(21), cp437("╠") + std::string(78, '\xCD') + cp437("╣"));
    EXPECT_EQ(textAt(22, 35, 11), "ESC to exit");
}

TEST_F(SubmenuEditor, ListsFieldsInTheSecondColourAndTheFileNameCoversALongDirectory) {
    install();
    const std::string directory = "\\tools\\archivers\\zipper";  // 23 characters
    putSelection("MENU.MNU", 5, makeSelection('E', "Tools", "c", directory, "", ""));
    putSelection("SUBMENU.E", 2, makeSelection('B', "Packer", "c", directory, "pk", ""));
    openSubmenu("E");
    runEditor();
    // The directory runs on past column 54; the file name, printed after it, covers it from
    // column 55 for the file name's length only.
    EXPECT_EQ(textAt(8, 33, 30), "C \\TOOLS\\ARCHIVERS\\ZIPPER     ");
    // The 23 characters of the directory reach column 57. "PK" covers columns 55 and 56, the P and
    // E of "ZIPPER", and the R at 57 stays. On line A the file name is empty, so nothing is
    // covered.
    EXPECT_EQ(textAt(10, 33, 30), "C \\TOOLS\\ARCHIVERS\\ZIPPKR     ");
    const std::uint8_t list = makeAttribute(7, 1);
    // One column from each of the four fields; the key letter at column 6 has the first colour
    // instead.
    for (int column : {8, 33, 35, 55}) EXPECT_EQ(attributeAt(10, column), list) << column;
    EXPECT_EQ(attributeAt(8, 8), list);
    EXPECT_EQ(attributeAt(10, 6), makeAttribute(15, 1));
    EXPECT_EQ(attributeAt(6, 10), makeAttribute(15, 1));
}

// The command line keeps its case: a host program's arguments mean something else upper-cased.
TEST_F(SubmenuEditor, LineAStoresDriveAndDirectoryUpperCasedAndTheCommandAsTyped) {
    install();
    putSelection("MENU.MNU", 4, makeSelection('D', "Old", "", "", "", "Secret"));
    openSubmenu("D");
    press("a");
    answer("Word Processor", "c:", "util\\wp", "wp.exe /n");
    runEditor();
    // The password is not among the questions, so "Secret" must come through the edit unchanged.
    // The drive is cut to one letter, and the directory gets its leading backslash.
    EXPECT_EQ(storedSelection("MENU.MNU", 4).bytes,
              makeSelection('D', "Word Processor", "C", "\\UTIL\\WP", "wp.exe /n", "Secret").bytes);
    EXPECT_EQ(textAt(8, 8, 14), "Word Processor");
    // The command was stored as typed; the upper case here is made for the display.
    EXPECT_EQ(textAt(8, 55, 9), "WP.EXE /N");
}

TEST_F(SubmenuEditor, EntriesAreStoredAsTyped) {
    install();
    openSubmenu("B");
    press("c");  // entry 2, letter B
    answer("Games", "d:", "\\Games\\Chess", "chess.exe");
    runEditor();
    // Entries differ from line A in that drive and directory keep their case. The drive is still
    // cut to one character, "d:" becoming "d".
    EXPECT_EQ(storedSelection("SUBMENU.B", 2).bytes,
              makeSelection('B', "Games", "d", "\\Games\\Chess", "chess.exe", "").bytes);
    EXPECT_EQ(textAt(10, 33, 31), "D \\GAMES\\CHESS" + std::string(8, ' ') + "CHESS.EXE");
}

TEST_F(SubmenuEditor, OnlyANewFileNameKeepsTheOtherFields) {
    install();
    putSelection("SUBMENU.A", 3, makeSelection('C', "Kept", "e", "\\kept", "old.exe", ""));
    openSubmenu("A");
    press("D");
    // Three times Enter and then a file name: the new name makes the editor write the record, with
    // the other fields taken over from the old one.
    answer("", "", "", "new.exe");
    runEditor();
    EXPECT_EQ(storedSelection("SUBMENU.A", 3).bytes,
              makeSelection('C', "Kept", "e", "\\kept", "new.exe", "").bytes);
}

// One typed directory with the two results expected for it, since line A stores it in upper case
// and an entry keeps its case.
struct DirectoryAnswer {
    std::string typed;
    std::string ownLine;  // stored for line A
    std::string entry;    // stored for an entry
    friend void PrintTo(const DirectoryAnswer& entry, std::ostream* out) { *out << entry.typed; }
};

const std::string fortyFive = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrs";

class DirectoryAnswers : public SubmenuEditor,
                         public ::testing::WithParamInterface<DirectoryAnswer> {};

TEST_P(DirectoryAnswers, AlwaysBeginWithOneBackslash) {
    install();
    openSubmenu("E");
    press("A");
    // The file name "x" is needed, as without one the directory would not be stored.
    answer("", "", GetParam().typed, "x");
    press("B");
    answer("", "", GetParam().typed, "x");
    runEditor();
    EXPECT_EQ(fieldText(storedSelection("MENU.MNU", 5), SelectionField::Directory),
              GetParam().ownLine);
    EXPECT_EQ(fieldText(storedSelection("SUBMENU.E", 1), SelectionField::Directory),
              GetParam().entry);
}

// A typed backslash is not doubled. Without one, 38 typed characters are kept and the added
// backslash makes 39; with one, it counts among the 40 characters kept.
INSTANTIATE_TEST_SUITE_P(
    Typed, DirectoryAnswers,
    ::testing::Values(DirectoryAnswer{"util", "\\UTIL", "\\util"},
                      DirectoryAnswer{"\\Util", "\\UTIL", "\\Util"},
                      DirectoryAnswer{fortyFive, "\\" + upperCase(fortyFive.substr(0, 38)),
                                      "\\" + fortyFive.substr(0, 38)},
                      DirectoryAnswer{"\\" + fortyFive, "\\" + upperCase(fortyFive.substr(0, 39)),
                                      "\\" + fortyFive.substr(0, 39)}));

// The file name decides whether a change counts. The other three answers are given on both line A
// and an entry, and both files must still be identical byte for byte.
TEST_F(SubmenuEditor, NothingIsWrittenWithoutAFileName) {
    install();
    putSelection("SUBMENU.C", 1, makeSelection('A', "Before", "c", "\\b", "b.exe", ""));
    const std::string mainMenu = fileText("MENU.MNU");
    const std::string submenu = fileText("SUBMENU.C");
    openSubmenu("C");
    press("A");
    answer("New Line A", "d", "\\new", "");
    press("B");
    answer("New Entry", "d", "\\new", "");
    runEditor();
    EXPECT_EQ(fileText("MENU.MNU"), mainMenu);
    EXPECT_EQ(fileText("SUBMENU.C"), submenu);
    // The abandoned description was typed over this row, so the old one must have been printed
    // again.
    EXPECT_EQ(textAt(9, 8, 6), "Before");
}

TEST_F(SubmenuEditor, KeyNIsIgnoredAndMEditsTheTwelfthEntry) {
    install();
    const std::string before = fileText("SUBMENU.F");
    openSubmenu("F");
    // The entries end at M. If N opened an entry, the keys that follow would go to its questions
    // and not to the twelfth entry.
    press("N");
    press("m");
    answer("Twelfth", "c", "\\t", "t.exe");
    runEditor();
    const std::string after = fileText("SUBMENU.F");
    // The eleven records before the edited one, 1177 bytes, must be untouched.
    EXPECT_EQ(after.substr(0, 11 * 107), before.substr(0, 11 * 107));
    EXPECT_EQ(storedSelection("SUBMENU.F", 12).bytes,
              makeSelection('L', "Twelfth", "c", "\\t", "t.exe", "").bytes);
    EXPECT_EQ(textAt(20, 6, 9), "M)Twelfth");
}

TEST_F(SubmenuEditor, MissingSubmenuFileIsCreatedAndFilledUpToTheEntryWritten) {
    install();
    // A missing submenu file is no fatal error, unlike a missing main menu at start-up.
    std::filesystem::remove(home_ / "SUBMENU.G");
    openSubmenu("G");
    press("D");
    answer("Third", "c", "\\3", "three");
    runEditor();
    // The file ends with the entry written and is not filled up to twelve. Records 1 and 2 are
    // blank but carry their own letters, A and B.
    EXPECT_EQ(fileText("SUBMENU.G").size(), 3u * 107u);
    EXPECT_EQ(storedSelection("SUBMENU.G", 1).bytes, blankSelection('A').bytes);
    EXPECT_EQ(storedSelection("SUBMENU.G", 2).bytes, blankSelection('B').bytes);
    EXPECT_EQ(storedSelection("SUBMENU.G", 3).bytes,
              makeSelection('C', "Third", "c", "\\3", "three", "").bytes);
}

TEST_F(SubmenuEditor, LongerSubmenuFileShowsItsFirstTwelveEntries) {
    install();
    // Two records more than the screen has lines for; a thirteenth would fall on row 21 and
    // destroy the frame's dividing line.
    for (long n = 1; n <= 14; ++n)
        putSelection("SUBMENU.H", n,
                     makeSelection(static_cast<char>('A' + n - 1), "Entry " + std::to_string(n), "",
                                   "", "", ""));
    openSubmenu("H");
    runEditor();
    EXPECT_EQ(textAt(20, 6, 10), "M)Entry 12");
    EXPECT_EQ(rowBytes(21), cp437("╠") + std::string(78, '\xCD') + cp437("╣"));
    EXPECT_FALSE(screenShows("Entry 13"));
}

TEST_F(SubmenuEditor, EscLeadsBackToWhichSubAndThenToTheChoiceScreen) {
    install();
    openSubmenu("A");
    press(key::Esc);
    runEditor();
    EXPECT_EQ(textAt(23, 29, 22), "Which Sub To Edit? [_]");

    // A second run from the start, now with one Esc more, to see where the next step back leads.
    openSubmenu("A");
    press(key::Esc);
    press(key::Esc);
    runEditor();
    EXPECT_EQ(textAt(10, 30, 23), "Modify/Create Main Menu");
}

TEST_F(SubmenuEditor, EmptyDescriptionOnLineAIsPrintedAgainAtOnce) {
    install();
    putSelection("MENU.MNU", 9, makeSelection('I', "Internet", "", "", "", ""));
    openSubmenu("I");
    press("A");
    press(key::Enter);
    runEditor();
    EXPECT_EQ(textAt(8, 8, 8), "Internet");
    EXPECT_EQ(device_.screen().cursorRow, 8);
    // The script runs out at the drive question, whose field is at column 33. The old description
    // is therefore back before the remaining questions are answered.
    EXPECT_EQ(device_.screen().cursorColumn, 33);
}

}  // namespace
}  // namespace brindle::testing
