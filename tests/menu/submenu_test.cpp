// Submenus: the file named from the key letter, their list and box, their keys, and going
// back and forth to the main menu.
#include <dirent.h>

#include <algorithm>

#include "platform/screen.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace brindle::testing {
namespace {

// Entry n gets the letter 'A' + n in every field that tells entries apart: n = 1 gives the key B,
// the text "Entry B" and the path \Sub\B. A test can so tell from the batch file which entry ran.
std::vector<SelectionRecord> submenuEntries(int count) {
    std::vector<SelectionRecord> entries;
    for (int n = 0; n < count; ++n) {
        const char letter = static_cast<char>('A' + n);
        entries.push_back(makeSelection(letter, std::string("Entry ") + letter, "d",
                                        "\\Sub\\" + std::string(1, letter), "run it"));
    }
    return entries;
}

class SubmenuTest : public MenuTest {
  protected:
    // Selection C of the main menu opens a submenu; its Letter field says X, which is shown
    // but does not name the file.
    void SetUp() override {
        writeConfiguration(testConfiguration());
        std::vector<SelectionRecord> records = programSelections(4);
        records[2] = makeSelection('X', "Tools");
        writeMainMenu(records);
    }

    // Fills the file that key C opens, with SubmenuEntries as its number of records. Tests that
    // need a shorter file call writeSelections themselves.
    void writeSubmenu(const std::vector<SelectionRecord>& entries) {
        writeSelections("SUBMENU.C", entries, SubmenuEntries);
    }

    // Takes the screen positions of the four edges, counted from 1, corners included. For left 25
    // and right 57 the top line has 57 - 25 - 1 = 31 double lines between its corners.
    void expectBox(int top, int bottom, int left, int right) {
        EXPECT_TRUE(showsAt(device_, top, left, "╔" + repeated("═", right - left - 1) + "╗"))
            << textAt(device_, top, 1, 80);
        EXPECT_TRUE(showsAt(device_, bottom, left, "╚" + repeated("═", right - left - 1) + "╝"))
            << textAt(device_, bottom, 1, 80);
        // Only the two side columns are checked, so the content of the box is left to the calling
        // test.
        for (int row = top + 1; row < bottom; ++row) {
            EXPECT_TRUE(showsAt(device_, row, left, "║")) << row;
            EXPECT_TRUE(showsAt(device_, row, right, "║")) << row;
        }
        // A side line below the bottom edge would mean a box drawn too tall, or the rest of an
        // earlier one.
        EXPECT_FALSE(showsAt(device_, bottom + 1, left, "║"));
    }
};

// The lower-case key must open the submenu just as the capital does in the other tests.
TEST_F(SubmenuTest, TitleFrameGreetingAndEscLine) {
    writeSubmenu(submenuEntries(3));
    device_.pressKey("c");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    // The title is built from the description of the main menu's selection, with one blank on
    // either side: 16 characters from column 32.
    EXPECT_EQ(textAt(device_, 3, 32, 16), " Tools Sub Menu ");
    EXPECT_EQ(device_.rowText(1), "╔" + repeated("═", 78) + "╗");
    EXPECT_EQ(textAt(device_, 24, 1, 80), "╚" + repeated("═", 78) + "╝");
    EXPECT_TRUE(showsAt(device_, 22, 28, "ESC to return to main menu"));
    // What the main menu shows in these places must be gone once the submenu is drawn.
    EXPECT_FALSE(showsAt(device_, 23, 17, "CTRL-S"));
    EXPECT_FALSE(showsAt(device_, 3, 32, "Brindlemoore Menu"));
    // N = 3: h = 1, r0 = 10, r1 = 12; the box runs from row 9 to the row below the list.
    EXPECT_TRUE(showsAt(device_, 8, 34, "Good morning....."));
    EXPECT_TRUE(showsAt(device_, 10, 32, "A  Entry A"));
    EXPECT_TRUE(showsAt(device_, 12, 32, "C  Entry C"));
    // The key letter stands in column 32 and the description starts in column 35, after two
    // blanks. The two are drawn in different foreground colours.
    EXPECT_EQ(attributeAt(device_, 10, 35), makeAttribute(TestForeground2, TestBackground));
    EXPECT_EQ(attributeAt(device_, 10, 32), makeAttribute(TestForeground1, TestBackground));
    expectBox(9, 14, 25, 57);
}

// The list fills the left column first and then the right one: for k = 0 row 8 shows A and G, for
// k = 5 row 13 shows F and L.
TEST_F(SubmenuTest, TwelveEntriesInTwoColumnsOfSix) {
    writeSubmenu(submenuEntries(12));
    device_.pressKey("C");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(showsAt(device_, 8 + k, 17, std::string(1, 'A' + k) + "  Entry ")) << k;
        EXPECT_TRUE(showsAt(device_, 8 + k, 47, std::string(1, 'G' + k) + "  Entry ")) << k;
    }
    expectBox(6, 15, 10, 70);
}

// The list starts right under the box's top line, with no blank row between them.
TEST_F(SubmenuTest, TenEntriesStartUnderTheTopLine) {
    writeSubmenu(submenuEntries(10));
    device_.pressKey("C");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(showsAt(device_, 8, 17, "A  Entry A"));
    // Ten entries split five and five, so F heads the right column and J ends it on row 12.
    EXPECT_TRUE(showsAt(device_, 8, 47, "F  Entry F"));
    EXPECT_TRUE(showsAt(device_, 12, 47, "J  Entry J"));
    expectBox(7, 14, 10, 70);
}

// A missing file is created empty; the empty box closes right below the list's first row.
TEST_F(SubmenuTest, MissingFileIsCreatedEmptyAndShownAsAnEmptyBox) {
    device_.pressKey("C");
    // A and L are the first and last keys a submenu accepts. With no records behind them they must
    // neither sound the alarm nor write a batch file.
    device_.pressKey("A");
    device_.pressKey("L");
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    // An empty text means that the file exists with no bytes. A file that was not created would
    // give "(missing)".
    EXPECT_EQ(fileOrNothing("SUBMENU.C"), "");
    EXPECT_TRUE(showsAt(device_, 3, 33, "Tools Sub Menu"));
    expectBox(9, 12, 25, 57);
    EXPECT_TRUE(device_.tones().empty());
    EXPECT_EQ(fileOrNothing("Shell.bat"), "(missing)");
}

// The entry has a password, but no key is scripted after b. If the menu asked for it, the run
// would end with KeysRanOut instead of Returned.
TEST_F(SubmenuTest, EntryRunsThroughShellBatchWithoutPassword) {
    std::vector<SelectionRecord> entries = submenuEntries(3);
    setFieldText(entries[1], SelectionField::Password, "locked");
    writeSubmenu(entries);
    device_.pressKey("C");
    device_.pressKey("b");
    EXPECT_EQ(runMenu(device_), Ending::Returned);
    // Path and command keep the blanks that fill their fields: \Sub\B has 6 characters and 34
    // blanks follow, 40 in all, and "run it" is filled up to 25. The last two lines lead back to
    // the menu's own drive and folder.
    EXPECT_EQ(fileOrNothing("Shell.bat"),
              crlf({"@echo off", "d:", "CD\\Sub\\B" + std::string(34, ' '),
                    "run it" + std::string(19, ' '), "C:", "CD\\BRINDLE"}));
    // The menu must leave a cleared screen to the program that runs next.
    for (int row = 1; row <= 25; ++row) EXPECT_TRUE(rowIsBlank(device_, row)) << row;
}

// M is the first letter past the last entry key. CTRL-S and CTRL-X are refused here too, and must
// leave neither CONFIG.XXX nor EXIT2DOS.XXX behind.
TEST_F(SubmenuTest, KeysOutsideAToLSoundTheShortAlarm) {
    writeSubmenu(submenuEntries(12));
    device_.pressKey("C");
    for (const std::string& key : {std::string("M"), std::string("z"), key::CtrlS, key::CtrlX,
                                   std::string("1"), key::Down}) {
        device_.pressKey(key);
    }
    // Enter is pressed as a seventh key but is ignored without a sound, which is why six alarms
    // are expected.
    device_.pressKey(key::Enter);
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_EQ(device_.tones(), shortAlarm(6));
    EXPECT_TRUE(showsAt(device_, 22, 28, "ESC to return to main menu"));
    EXPECT_EQ(fileOrNothing("CONFIG.XXX"), "(missing)");
    EXPECT_EQ(fileOrNothing("EXIT2DOS.XXX"), "(missing)");
}

// Submenus do not nest, blank slots do nothing, and letters past a short file name no entry.
TEST_F(SubmenuTest, EntriesThatCannotRunDoNothingSilently) {
    std::vector<SelectionRecord> entries = submenuEntries(3);
    setFieldText(entries[0], SelectionField::Drive, "");
    // The file gets four records: A has lost its drive, B and C are complete and D is a blank
    // slot. E and L lie past its end.
    writeSelections("SUBMENU.C", entries, 4);
    device_.pressKey("C");
    for (const char* key : {"A", "D", "E", "L"}) device_.pressKey(key);
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(device_.tones().empty());
    EXPECT_EQ(fileOrNothing("Shell.bat"), "(missing)");
    EXPECT_TRUE(showsAt(device_, 22, 28, "ESC to return to main menu"));
}

// The submenu's box is wider and starts higher than the main menu's, so a main menu drawn over it
// without clearing would leave parts of it on the screen.
TEST_F(SubmenuTest, EscReturnsToAFreshMainMenu) {
    writeSubmenu(submenuEntries(12));
    device_.pressKey("C");
    device_.pressKey(key::Esc);
    EXPECT_EQ(runMenu(device_), Ending::KeysRanOut);
    EXPECT_TRUE(showsMainMenu(device_));
    EXPECT_TRUE(showsAt(device_, 3, 32, "Brindlemoore Menu"));
    EXPECT_TRUE(showsAt(device_, 11, 32, "B  Choice B"));
    EXPECT_TRUE(showsAt(device_, 12, 32, "X  Tools"));
    EXPECT_FALSE(showsAt(device_, 22, 28, "ESC"));
    expectBox(8, 15, 25, 57);
}

// Counts the open descriptors of the process while the program waits for keys.
class DescriptorWatchingDevice : public ScriptedDevice {
  public:
    std::string pollKey() override {
        // Looks on the first poll and on every 97th after it, as listing the descriptors on each
        // poll would slow the long run. The odd step does not keep pace with the two keys of a
        // round trip.
        if (polls_++ % 97 == 0) mostOpen_ = std::max(mostOpen_, openDescriptors());
        return ScriptedDevice::pollKey();
    }
    int mostOpen() const { return mostOpen_; }

    // The result also counts the entries "." and ".." and the descriptor of the listing itself.
    // That surplus is the same on each call, so only compare results with each other; 0 means that
    // the folder could not be opened.
    static int openDescriptors() {
        int count = 0;
        if (DIR* folder = opendir("/proc/self/fd")) {
            while (readdir(folder) != nullptr) ++count;
            closedir(folder);
        }
        return count;
    }

  private:
    long polls_ = 0;
    int mostOpen_ = 0;
};

TEST_F(SubmenuTest, TenThousandRoundTripsThroughASubmenu) {
    writeSubmenu(submenuEntries(5));
    DescriptorWatchingDevice device;
    constexpr int RoundTrips = 10000;
    // Each turn opens the submenu and leaves it again, by capital and small letter in turn. A
    // descriptor lost per trip would add up to 10000.
    for (int i = 0; i < RoundTrips; ++i) {
        device.pressKey(i % 2 == 0 ? "C" : "c");
        device.pressKey(key::Esc);
    }
    device.pressKey("C");
    device.pressKey("E");
    // Taken before the menu opens anything, as the base for both checks below.
    const int openBefore = DescriptorWatchingDevice::openDescriptors();
    EXPECT_EQ(runMenu(device), Ending::Returned);
    EXPECT_TRUE(device.tones().empty());
    EXPECT_EQ(fileOrNothing("Shell.bat"),
              crlf({"@echo off", "d:", "CD\\Sub\\E" + std::string(34, ' '),
                    "run it" + std::string(19, ' '), "C:", "CD\\BRINDLE"}));
    // MENU.MNU and at most one submenu file are open at any time.
    EXPECT_LE(device.mostOpen(), openBefore + 2);
    // After the run both files must be closed again, not merely kept within the limit.
    EXPECT_EQ(DescriptorWatchingDevice::openDescriptors(), openBefore);
}

}  // namespace
}  // namespace brindle::testing
