// VER, VOL, BREAK, VERIFY, DATE, TIME, MD and RD: their DOS texts, and the folders they leave.
#include <cstdio>

#include "platform/dos_folders.hpp"
#include "tests/dos/drive_c_fixture.hpp"

namespace brindle::dos {
namespace {

using testing_drive::DriveC;

struct SystemCase {
    const char* what;
    const char* lines;  // one or more lines, run in turn, separated by "|"
    // What the user types at the command's questions. Each line of the case gets this text afresh,
    // so one line cannot use up the input of the next.
    const char* input;
    const char* output;
};

class SystemCommand : public DriveC, public ::testing::WithParamInterface<SystemCase> {
  protected:
    // A fixed clock makes the DATE and TIME texts the same on any day.
    SystemCommand() {
        // Thursday 31 December 2026, 8:05:09.07 pm.
        state_.setClock([] {
            ClockReading reading;
            reading.year = 2026;
            reading.month = 12;
            reading.day = 31;
            // Hundredths of a second since midnight: 20:05:09.07 is 72309 seconds, so 7230907.
            reading.hundredths = ((20 * 60 + 5) * 60 + 9) * 100 + 7;
            return reading;
        });
    }
};

TEST_P(SystemCommand, PrintsWhatDosPrinted) {
    const SystemCase& c = GetParam();
    std::string output;
    std::string lines = c.lines;
    // For "break on|break" the first bar is at 8, so "break on" runs and start becomes 9. The
    // second search finds no bar, end becomes the size, 14, and start becomes 15, which ends the
    // loop. The <= lets an empty text still run as one empty line.
    for (std::size_t start = 0; start <= lines.size();) {
        std::size_t end = std::min(lines.find('|', start), lines.size());
        // The lines share one state_, which is how "break on" can show in the "break" after it.
        output += run(lines.substr(start, end - start), c.input);
        start = end + 1;
    }
    EXPECT_EQ(output, c.output);
}

// An empty line leaves the date or time alone, while input that has ended closes the question with
// a line end. A wrong value is asked for again, and one given on the command line skips the
// "Current" line. Dates may use dashes or slashes: 02/29/2028 passes as a leap day, but 2-30,
// month 13 and the year 1979 fail. For times, 23:59:59.99 passes, 24:00 and 13p do not. Valid
// values are accepted and then reported as not applied.
INSTANTIATE_TEST_SUITE_P(
    Texts, SystemCommand,
    ::testing::Values(
        SystemCase{"ver", "ver", "", "\r\nMS-DOS Version 6.22\r\n"},
        SystemCase{"break_starts_off", "break", "", "BREAK is off\r\n"},
        SystemCase{"break_on", "break on|break", "", "BREAK is on\r\n"},
        SystemCase{"break_on_and_off_any_case", "BREAK On|break OFF|break", "", "BREAK is off\r\n"},
        SystemCase{"break_wrong_word", "break maybe", "", "Must specify ON or OFF\r\n"},
        SystemCase{"verify_on", "verify on|verify", "", "VERIFY is on\r\n"},
        SystemCase{"verify_wrong_word", "verify 1", "", "Must specify ON or OFF\r\n"},
        SystemCase{"vol_of_unmapped_drive", "vol q:", "", "Invalid drive specification\r\n"},
        SystemCase{"vol_with_a_name", "vol x.txt", "", "Invalid parameter\r\n"},
        SystemCase{"date_shown_and_kept_on_empty_line", "date", "\n",
                   "Current date is Thu 12-31-2026\r\nEnter new date (mm-dd-yy): "},
        SystemCase{"date_entered_is_not_set", "date", "1-2-27\n",
                   "Current date is Thu 12-31-2026\r\nEnter new date (mm-dd-yy): "
                   "The date is not changed: the host's clock stays as it is\r\n"},
        SystemCase{"date_asked_again_after_wrong_date", "date", "2-30-2027\n\n",
                   "Current date is Thu 12-31-2026\r\nEnter new date (mm-dd-yy): Invalid date\r\n"
                   "Enter new date (mm-dd-yy): "},
        SystemCase{"date_given_on_the_line", "date 02/29/2028", "",
                   "The date is not changed: the host's clock stays as it is\r\n"},
        SystemCase{"date_wrong_on_the_line", "date 13-01-90", "\n",
                   "Invalid date\r\nEnter new date (mm-dd-yy): "},
        SystemCase{"date_before_1980", "date 1-1-1979", "\n",
                   "Invalid date\r\nEnter new date (mm-dd-yy): "},
        SystemCase{"date_without_input", "date", "",
                   "Current date is Thu 12-31-2026\r\nEnter new date (mm-dd-yy): \r\n"},
        SystemCase{"time_shown", "time", "\n", "Current time is  8:05:09.07p\r\nEnter new time: "},
        SystemCase{"time_entered_is_not_set", "time", "7:30p\n",
                   "Current time is  8:05:09.07p\r\nEnter new time: "
                   "The time is not changed: the host's clock stays as it is\r\n"},
        SystemCase{"time_wrong", "time 24:00", "13p\n\n",
                   "Invalid time\r\nEnter new time: Invalid time\r\nEnter new time: "},
        SystemCase{"time_to_the_hundredth", "time 23:59:59.99", "",
                   "The time is not changed: the host's clock stays as it is\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DriveC, VolShowsTheVolumeLinesOfTheDrive) {
    // The expected number comes from the same function on the same host path, so this test fixes
    // the layout of the text, not how the number is made.
    std::uint32_t number = volumeSerial(drive().string());
    char serial[16];
    // The upper and lower 16 bits are printed as four hexadecimal digits each, so with the dash
    // and the closing zero ten of the 16 bytes are used.
    std::snprintf(serial, sizeof serial, "%04X-%04X", number >> 16, number & 0xFFFF);
    std::string expected = std::string("\r\n Volume in drive C has no label\r\n") +
                           " Volume Serial Number is " + serial + "\r\n";
    EXPECT_EQ(run("vol"), expected);
    EXPECT_EQ(run("vol c:"), expected);
}

TEST_F(DriveC, TimeBeforeNoonAndAtMidnight) {
    // The hour runs from 12 to 11 in each half of the day: 0 is 12:00 a, and 4320000, which is 12
    // * 3600 * 100, is 12:00 p. 3599999 is the last hundredth before ten and shows the blank that
    // pads a one-digit hour.
    for (auto [hundredths, shown] : {std::pair{0LL, "12:00:00.00a"},
                                     {3599999LL, " 9:59:59.99a"},
                                     {4320000LL, "12:00:00.00p"}}) {
        // The value is copied into the lambda under its own name, since a plain capture of a
        // structured binding is not accepted by every C++17 compiler.
        state_.setClock([hundredths = hundredths] {
            ClockReading reading;
            reading.hundredths = hundredths;
            return reading;
        });
        EXPECT_EQ(run("time", "\n"),
                  std::string("Current time is ") + shown + "\r\nEnter new time: ");
    }
}

struct FolderCase {
    const char* what;
    // What is on the drive at the start. A name that ends in a slash makes a folder; other names
    // make files with the given text.
    std::map<std::string, std::string> before;
    const char* line;
    const char* output;
    // The whole tree expected afterwards, where a folder has "/" in place of a text.
    std::map<std::string, std::string> after;
};

class FolderCommand : public DriveC, public ::testing::WithParamInterface<FolderCase> {};

// Comparing the whole tree, not just the named folder, also catches a folder made or removed by
// mistake, such as the missing parent A in "md a\b".
TEST_P(FolderCommand, MakesOrRemovesOnlyWhatItNames) {
    const FolderCase& c = GetParam();
    place(c.before);
    EXPECT_EQ(run(c.line), c.output);
    EXPECT_EQ(contents(), c.after);
}

// One text serves a missing folder, a file and a folder that is not empty, so these cases differ
// only in what is left on the drive.
const char* const NotRemoved = "Invalid path, not directory,\r\nor directory not empty\r\n";

// New names are put in capitals and cut to eight characters: "utilities" has nine and becomes
// UTILITIE. An existing entry counts whatever its case, so "md GAMES" fails beside games. RD takes
// away just the last folder of a path, and the root is refused here as the current folder.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderCommand,
    ::testing::Values(
        FolderCase{"md_upper_case", {}, "md games", "", {{"GAMES", "/"}}},
        FolderCase{"mkdir_nested",
                   {{"UTIL/", ""}},
                   "mkdir util\\new",
                   "",
                   {{"UTIL", "/"}, {"UTIL/NEW", "/"}}},
        FolderCase{"md_long_name_cut", {}, "md utilities", "", {{"UTILITIE", "/"}}},
        FolderCase{"md_existing_other_case",
                   {{"games/", ""}},
                   "md GAMES",
                   "Unable to create directory\r\n",
                   {{"games", "/"}}},
        FolderCase{
            "md_over_a_file", {{"X", "x"}}, "md x", "Unable to create directory\r\n", {{"X", "x"}}},
        FolderCase{"md_parent_missing", {}, "md a\\b", "Unable to create directory\r\n", {}},
        FolderCase{"md_nothing", {}, "md", "Required parameter missing\r\n", {}},
        FolderCase{"rd_empty", {{"OLD/", ""}}, "rd old", "", {}},
        FolderCase{"rmdir_by_path", {{"A/B/", ""}}, "rmdir \\a\\b", "", {{"A", "/"}}},
        FolderCase{
            "rd_not_empty", {{"OLD/X", "x"}}, "rd old", NotRemoved, {{"OLD", "/"}, {"OLD/X", "x"}}},
        FolderCase{"rd_a_file", {{"X", "x"}}, "rd x", NotRemoved, {{"X", "x"}}},
        FolderCase{"rd_missing", {}, "rd nothing", NotRemoved, {}},
        FolderCase{"rd_current", {}, "rd \\", "Attempt to remove current directory - C:\\\r\n", {}},
        FolderCase{"rd_nothing", {}, "rd", "Required parameter missing\r\n", {}}),
    [](const auto& info) { return std::string(info.param.what); });

// C: and D: share one host folder, yet each keeps a current folder of its own: "cd games" is given
// on D: and C: stays at its root.
TEST_F(DriveC, CdOfADriveShowsItsFolderOrRefusesAnUnmappedOne) {
    place({{"GAMES/", ""}});
    DriveTable drives = drivesOfTest();
    drives.map('D', drive().string());
    drives.map('E', (drive() / "gone").string());
    // The state is built anew, because the one from the fixture does not have D: and E: in its
    // table.
    state_ = DosState(drives, DosLocation{'C', "\\"});
    run("d:");
    run("cd games");
    run("c:");
    EXPECT_EQ(run("cd d:"), "D:\\GAMES\r\n");
    EXPECT_EQ(run("cd c:"), "C:\\\r\n");
    EXPECT_EQ(run("cd q:"), "Invalid drive specification\r\n");
    // A drive that is mapped but whose folder is gone gets a different text from Q:, which is not
    // mapped at all.
    EXPECT_EQ(run("cd e:"), "Not ready reading drive E\r\n") << "mapped, its folder gone";
}

// WORK is empty, so RD could remove it otherwise. The path from the root has to be recognised as
// the folder that "cd work" made current.
TEST_F(DriveC, RdRefusesTheCurrentFolderOfItsDrive) {
    place({{"WORK/", ""}});
    run("cd work");
    EXPECT_EQ(run("rd \\work"), "Attempt to remove current directory - C:\\WORK\r\n");
    EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"WORK", "/"}}));
}

}  // namespace
}  // namespace brindle::dos
