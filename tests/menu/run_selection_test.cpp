// Choosing a selection on the main menu: its password, the Shell.bat it leaves, the keys that
// do nothing or sound the alarm.
#include "platform/screen.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace brindle::testing {
namespace {

// Pads an expected field to its stored width, which is 40 for a directory and 25 for a file name.
std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

class SelectionTest : public MenuTest {
  protected:
    void SetUp() override {
        ConfigurationValues values = testConfiguration();
        // The home drive and directory are stored in lower case, while the tests expect "C:" and
        // "CD\BRINDLE" at the end of the batch file: the program writes these two in capitals.
        values.HomeDrive = "c";
        values.HomeDirectory = "\\brindle";
        writeConfiguration(values);
    }

    // Adds one key after those already scripted and runs the program, so it comes last in a test's
    // script.
    Ending press(const std::string& key) {
        device_.pressKey(key);
        return runMenu(device_);
    }
};

// The selection's drive keeps its lower case and the fields keep their padding: "\UTIL" is 5
// characters and 35 blanks, "WP" is 2 and 23. The lower-case key also shows that letters select in
// either case.
TEST_F(SelectionTest, ShellBatchKeepsTheFieldsAsStored) {
    writeMainMenu({makeSelection('A', "Word processor", "c", "\\UTIL", "WP")});
    EXPECT_EQ(press("a"), Ending::Returned);
    EXPECT_EQ(fileOrNothing("Shell.bat"),
              "@echo off\r\n"
              "c:\r\n"
              "CD\\UTIL" +
                  blanks(35) +
                  "\r\n"
                  "WP" +
                  blanks(23) +
                  "\r\n"
                  "C:\r\n"
                  "CD\\BRINDLE\r\n");
    // Row 25 is included here: before returning, the program clears the whole screen to colour 7
    // on 0.
    for (int row = 1; row <= 25; ++row) EXPECT_TRUE(rowIsBlank(device_, row)) << row;
    EXPECT_EQ(attributeAt(device_, 12, 40), makeAttribute(7, 0));
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "(missing)");
}

TEST_F(SelectionTest, FullDirectoryEndingInBackslashLosesIt) {
    // 1 + 38 + 1 characters fill the 40 of the field, so the backslash is its very last character
    // and the expected line stops at 39. The file name fills its 25 as well, so neither line ends
    // in padding.
    const std::string directory = "\\" + std::string(38, 'D') + "\\";
    const std::string fileName = "edit " + std::string(20, 'x');
    writeMainMenu({makeSelection('A', "Long", "D", directory, fileName)});
    EXPECT_EQ(press("A"), Ending::Returned);
    EXPECT_EQ(fileOrNothing("SHELL.BAT"), crlf({"@echo off", "D:", "CD" + directory.substr(0, 39),
                                                fileName, "C:", "CD\\BRINDLE"}));
}

TEST_F(SelectionTest, SecondSelectionReplacesTheFirstShellBatch) {
    // Both fields of A are full, so any remains of its batch file would show in the exact
    // comparison after B has run.
    writeMainMenu(
        {makeSelection('A', "First", "C", "\\" + std::string(39, 'A'), std::string(25, 'F')),
         makeSelection('B', "Second", "E", "\\B", "GO")});
    EXPECT_EQ(press("A"), Ending::Returned);
    // The second run gets a device with its own script and screen; the files in the folder carry
    // over from the first.
    ScriptedDevice second;
    second.pressKey("B");
    EXPECT_EQ(runMenu(second), Ending::Returned);
    EXPECT_EQ(fileOrNothing("Shell.bat"), crlf({"@echo off", "E:", "CD\\B" + blanks(38),
                                                "GO" + blanks(23), "C:", "CD\\BRINDLE"}));
}

TEST_F(SelectionTest, PasswordBoxOverTheMainMenu) {
    writeMainMenu({makeSelection('A', "Payroll", "C", "\\PAY", "PAY", "MoNeY")});
    EXPECT_EQ(press("A"), Ending::KeysRanOut);
    const char* lines[] = {
        "╔═════════════════════════╗", "║ This Selection Requires ║", "║       A PASSWORD        ║",
        "║                         ║", "║   [················]    ║", "║                         ║",
        "╚═════════════════════════╝",
    };
    // The box covers rows 9 to 15 from column 28. Its fifth line is row 13, where the bracket
    // stands in column 32 and the first cell to type in is 33, the place of the cursor below.
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(showsAt(device_, 9 + i, 28, lines[i])) << 9 + i;
    EXPECT_TRUE(showsMainMenu(device_)) << "the main menu stays around the box";
    EXPECT_EQ(device_.screen().cursorRow, 13);
    EXPECT_EQ(device_.screen().cursorColumn, 33);
    EXPECT_EQ(attributeAt(device_, 13, 33), makeAttribute(TestForeground1, TestBackground));
}

TEST_F(SelectionTest, PasswordInAnyCaseAndWithBlanksRunsTheSelection) {
    writeMainMenu({makeSelection('A', "Payroll", "C", "\\PAY", "PAY", "MoNeY")});
    for (const char* typed : {"MONEY", "money", "  money   "}) {
        SCOPED_TRACE(typed);
        // A batch file from the round before could pass for the one expected now. In the first
        // round there is nothing to remove, and remove then just returns false.
        std::filesystem::remove("SHELL.BAT");
        // A new device also drops the old screen, keys and tones.
        device_ = ScriptedDevice();
        device_.pressKey("A");
        device_.typeLine(typed);
        EXPECT_EQ(runMenu(device_), Ending::Returned);
        EXPECT_TRUE(device_.tones().empty());
        EXPECT_EQ(fileOrNothing("Shell.bat"), crlf({"@echo off", "C:", "CD\\PAY" + blanks(36),
                                                    "PAY" + blanks(22), "C:", "CD\\BRINDLE"}));
    }
}

TEST_F(SelectionTest, BlanksInsideQuotesMakeAWrongPassword) {
    writeMainMenu({makeSelection('A', "Payroll", "C", "\\PAY", "PAY", "MoNeY")});
    device_.pressKey("A");
    // Blanks around a typed password are dropped, but the quotes keep this one, so it no longer
    // matches the stored password.
    device_.typeLine("\"money \"");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_EQ(device_.tones(), longAlarm());
    EXPECT_TRUE(showsMainMenu(device_));
    EXPECT_EQ(fileOrNothing("Shell.bat"), "(missing)");
}

// Each wrong try sounds the long alarm and starts again from a freshly drawn main menu.
TEST_F(SelectionTest, WrongPasswordSoundsTheLongAlarmAndRedrawsTheMainMenu) {
    writeMainMenu({makeSelection('A', "Payroll", "C", "\\PAY", "PAY", "MoNeY")});
    device_.pressKey("A");
    device_.typeLine("honey");
    device_.pressKey("A");
    // Enter alone is a wrong password too, which makes the second of the two alarms.
    device_.typeLine("");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    std::vector<ToneRecord> twice = longAlarm();
    for (const ToneRecord& tone : longAlarm()) twice.push_back(tone);
    EXPECT_EQ(device_.tones(), twice);
    EXPECT_TRUE(showsMainMenu(device_));
    EXPECT_TRUE(showsAt(device_, 11, 35, "Payroll "));
    // Row 10 held the second line of the password box, so this shows that the box is gone.
    EXPECT_FALSE(showsAt(device_, 10, 28, "║ This Selection"));
    EXPECT_EQ(fileOrNothing("Shell.bat"), "(missing)");
}

TEST_F(SelectionTest, SubmenuSelectionOpensWithoutItsPassword) {
    // With drive, directory and file name blank the selection opens a submenu, and the stored
    // password is not asked for. The title is centred like the main one: 14 characters start at 40
    // - 7 = 33.
    writeMainMenu({makeSelection('A', "Games", "", "", "", "secret")});
    EXPECT_EQ(press("A"), Ending::KeysRanOut);
    EXPECT_TRUE(showsAt(device_, 3, 33, "Games Sub Menu"));
    EXPECT_FALSE(showsAt(device_, 10, 28, "║ This Selection"));
}

// Only A and B are listed, but D still answers its letter; C does nothing and sounds nothing.
TEST_F(SelectionTest, ListStopsAtTheFirstBlankDescriptionButLettersStillSelect) {
    std::vector<SelectionRecord> records = programSelections(4);
    // The blank record keeps its place in the file, so D is still the fourth record and answers to
    // its own letter.
    records[2] = blankSelection('C');
    writeMainMenu(records);
    device_.pressKey("C");
    device_.pressKey("\r");
    EXPECT_EQ(press("d"), Ending::Returned);
    EXPECT_TRUE(device_.tones().empty());
    EXPECT_EQ(fileOrNothing("Shell.bat"), crlf({"@echo off", "C:", "CD\\APPS" + blanks(35),
                                                "RUND" + blanks(21), "C:", "CD\\BRINDLE"}));
}

TEST_F(SelectionTest, ListedAsFarAsTheFirstBlankDescription) {
    std::vector<SelectionRecord> records = programSelections(4);
    records[2] = blankSelection('C');
    writeMainMenu(records);
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    // N = 2: one column in rows 11 and 12, the box from row 9 to row 14.
    EXPECT_TRUE(showsAt(device_, 11, 32, "A  Choice A"));
    EXPECT_TRUE(showsAt(device_, 12, 32, "B  Choice B"));
    // These are the 31 cells between the sides in columns 25 and 57, so neither C nor D is listed
    // under B.
    EXPECT_TRUE(showsAt(device_, 13, 26, std::string(31, ' ')));
    EXPECT_TRUE(showsAt(device_, 14, 25, "╚"));
    EXPECT_TRUE(showsAt(device_, 9, 25, "╔"));
}

TEST_F(SelectionTest, KeysWithoutMeaningSoundTheShortAlarm) {
    writeMainMenu(programSelections(3));
    for (const std::string& key : {std::string("5"), key::Up, key::F1, key::Esc, key::CtrlP}) {
        device_.pressKey(key);
    }
    // Enter is the sixth key but adds no sixth alarm.
    device_.pressKey(key::Enter);
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_EQ(device_.tones(), shortAlarm(5));
    EXPECT_TRUE(showsMainMenu(device_));
}

// A letter past the end of a short MENU.MNU names no record: nothing happens, silently, where
// a record of NUL bytes would otherwise ask for a password or run a Shell.bat full of NULs.
TEST_F(SelectionTest, LetterPastTheEndOfAShortFileIsAnEmptySlot) {
    // A length equal to the number of records keeps writeSelections from adding blank ones, so the
    // file really ends after C.
    writeSelections(MainMenuFileName, programSelections(3), 3);
    device_.pressKey("E");
    device_.pressKey("z");
    EXPECT_EQ(press(key::CtrlX), Ending::Returned);
    EXPECT_TRUE(device_.tones().empty());
    EXPECT_EQ(fileOrNothing("Shell.bat"), "(missing)");
    // Leaving by Ctrl-X writes two X into the marker; a fatal error writes three.
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "XX\r\n");
}

TEST_F(SelectionTest, PartialTrailingRecordIsNoSelection) {
    std::string bytes;
    for (const SelectionRecord& record : programSelections(3)) {
        bytes.append(record.bytes.begin(), record.bytes.end());
    }
    const SelectionRecord partial = makeSelection('D', "Cut short", "C", "\\X", "X");
    // The file ends 60 bytes into a fourth record. D must then act like an empty slot: not listed,
    // no password box, no batch file.
    bytes.append(partial.bytes.begin(), partial.bytes.begin() + 60);
    putFile(MainMenuFileName, bytes);
    device_.pressKey("D");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_FALSE(showsAt(device_, 13, 35, "Cut short"));
    EXPECT_EQ(fileOrNothing("Shell.bat"), "(missing)");
    EXPECT_FALSE(showsAt(device_, 10, 28, "║ This Selection"));
}

TEST_F(SelectionTest, ShellBatchThatCannotBeWrittenIsFatalErrorOne) {
    writeMainMenu(programSelections(1));
    // A directory that already has the name makes writing the batch file fail.
    std::filesystem::create_directory("SHELL.BAT");
    EXPECT_EQ(press("A"), Ending::Returned);
    // The clock is not set in this test, so the comparison stops before the time.
    EXPECT_TRUE(showsAt(device_, 2, 1, "Fatal Error #01 Occured at "));
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "XXX\r\n");
}

TEST_F(MenuTest, ClockLineOnlyWhenSwitchedOn) {
    ConfigurationValues values = testConfiguration();
    values.ShowDateTime = "Y";
    writeConfiguration(values);
    writeMainMenu(programSelections(2));
    // The time is in hundredths of a second since midnight: 13:07:59 is 47279 s, so 4727900. The
    // screen shows it on a twelve-hour clock.
    device_.setClock({1992, 12, 23, (13 * 3600 + 7 * 60 + 59) * 100LL});
    device_.idlePolls(1);
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_EQ(textAt(device_, 1, 10, 12), " 12-23-1992 ");
    // The time with its blanks takes 11 cells, columns 60 to 70, and the frame line goes on in
    // column 71.
    EXPECT_EQ(textAt(device_, 1, 60, 12), " 1:07:59PM ═");
    EXPECT_EQ(attributeAt(device_, 1, 60), makeAttribute(TestForeground1, TestBackground));

    ScriptedDevice without;
    values.ShowDateTime = "N";
    writeConfiguration(values);
    // The same idle poll as above, so a clock line would have had the same chance to appear.
    without.idlePolls(1);
    EXPECT_EQ(runMenu(without), Ending::KeysRanOut);
    EXPECT_EQ(without.rowText(1), "╔" + repeated("═", 78) + "╗");
}

}  // namespace
}  // namespace brindle::testing
