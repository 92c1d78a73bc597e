// XCOPY: what it prints, its errorlevel and every file and folder it leaves.
#include "dos/tools/xcopy.hpp"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>

#include "platform/archive_mark.hpp"
#include "tests/dos/tool_fixture.hpp"

namespace brindle::testing {
namespace {

namespace fs = std::filesystem;

// Runs XCOPY in process against a temporary folder that plays drive C:, and checks the printed
// text, the exit status and what is left on disk. Most cases sit in one table behind a single
// parameterised body: it sets up the same files, records the tree, runs the command and compares
// the tree again. What names and bytes alone cannot show, namely selection by date, kept file
// times and the archive mark, has tests of its own further down. In all of them the files and
// their times must be in place before the command runs.
struct XcopyCase {
    // Becomes part of the test's name through the lambda at the end of the table, so it may hold
    // only letters, digits and underscores and must be unique.
    const char* what;
    const char* tail;
    // What is typed at the prompts; when empty, the first question meets the end of input.
    const char* input;
    // Compared byte for byte, so it includes the echo of each answer and the CR LF line ends.
    std::string out;
    int status;
    std::map<std::string, std::string> added;  // new or changed: file bytes, "/" for a folder
};

// The host dot files are hidden files to DOS, which XCOPY leaves behind in every case.
const std::map<std::string, std::string> Before{
    {"SRC/A.TXT", "a"}, {"SRC/b.dat", "b"},   {"SRC/SUB/C.TXT", "c"}, {"SRC/SUB/DEEP/D.TXT", "d"},
    {"TOP.TXT", "top"}, {"OLD/A.TXT", "old"}, {"SRC/.HIDDEN", "h"},   {"SRC/.CACHE/X.TXT", "x"},
};

// Expected only in cases that get past the checks of the command line, the source path and the
// target; a refusal before that point prints its message without this line.
const std::string Reading = "Reading source file(s)...\r\n";
// The first line of the prompt names the target, so each case writes that part itself. No line end
// follows the question mark because the echoed answer stands right after it.
const std::string Question = "or directory name on the target\r\n(F = file, D = directory)?";

// The total is expected even when nothing was copied, as copied(0). The eight spaces are fixed and
// the table uses one-digit counts only, so it says nothing about how wider numbers line up.
std::string copied(int count) {
    return "        " + std::to_string(count) + " File(s) copied\r\n";
}

class Xcopy : public ToolTest, public ::testing::WithParamInterface<XcopyCase> {
  protected:
    // Every file (with its bytes) and folder (with "/") of C:.
    std::map<std::string, std::string> tree() const {
        // Sorted by name, so the order in which the host lists a folder cannot affect a
        // comparison.
        std::map<std::string, std::string> entries;
        // Walks hidden dot files and empty folders too, so a wrongly copied .HIDDEN or a missing
        // empty folder shows up.
        for (const auto& entry : fs::recursive_directory_iterator(directory_.path())) {
            // Relative names such as SRC/SUB/C.TXT have the same form as the keys of Before and of
            // a case's additions.
            const std::string name = fs::relative(entry.path(), directory_.path()).string();
            entries[name] = entry.is_directory() ? "/" : fileBytes(entry.path());
        }
        return entries;
    }
};

TEST_P(Xcopy, CopiesAndReports) {
    const XcopyCase& c = GetParam();
    put(Before);
    // Before lists files only, so a folder without any file has to be made separately.
    fs::create_directories(directory_.path() / "SRC/EMPTY");
    // Must come after the set-up and before the run: everything recorded here is expected to
    // survive unchanged.
    std::map<std::string, std::string> expected = tree();
    // Adds new names and replaces known ones: for the first case OLD/A.TXT turns from "old" into
    // "a" and every other entry stays.
    for (const auto& [name, bytes] : c.added) expected[name] = bytes;
    const tools::ToolFiles drive = files();
    const ToolRun result =
        run([&](const tools::ToolStreams& io) { return tools::runXcopy(c.tail, drive, io); },
            c.input, std::nullopt);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.status, c.status);
    // Checked for failing commands as well; with no additions listed, the whole drive must be
    // exactly as it was.
    EXPECT_EQ(tree(), expected);
}

// Names are printed and created in capitals, so b.dat arrives as B.DAT. A target ending in a
// backslash is a folder and raises no question, while a bare unknown name does. For the input "x",
// line end, "f", the x is refused, the question is printed again on a new line, and f is echoed as
// F before the copying starts. The /P answers, by contrast, are echoed as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Xcopy,
    ::testing::Values(
        XcopyCase{"wildcard_into_a_folder_replaces_without_asking",
                  "src\\*.txt old",
                  "",
                  Reading + "SRC\\A.TXT\r\n" + copied(1),
                  0,
                  {{"OLD/A.TXT", "a"}}},
        XcopyCase{"s_copies_the_folders_that_hold_files",
                  "src new /s",
                  "d",
                  "Does NEW specify a file name\r\n" + Question + "D\r\n" + Reading +
                      "SRC\\A.TXT\r\nSRC\\B.DAT\r\nSRC\\SUB\\C.TXT\r\nSRC\\SUB\\DEEP\\D.TXT\r\n" +
                      copied(4),
                  0,
                  {{"NEW", "/"},
                   {"NEW/A.TXT", "a"},
                   {"NEW/B.DAT", "b"},
                   {"NEW/SUB", "/"},
                   {"NEW/SUB/C.TXT", "c"},
                   {"NEW/SUB/DEEP", "/"},
                   {"NEW/SUB/DEEP/D.TXT", "d"}}},
        XcopyCase{"e_copies_empty_folders_too",
                  "src\\sub new\\ /s /e",
                  "",
                  Reading + "SRC\\SUB\\C.TXT\r\nSRC\\SUB\\DEEP\\D.TXT\r\n" + copied(2),
                  0,
                  {{"NEW", "/"}, {"NEW/C.TXT", "c"}, {"NEW/DEEP", "/"}, {"NEW/DEEP/D.TXT", "d"}}},
        XcopyCase{"e_keeps_an_empty_source_folder",
                  "src\\empty\\ new\\ /s /e",
                  "",
                  Reading + "File not found - SRC\\EMPTY\\\r\n" + copied(0),
                  1,
                  {{"NEW", "/"}}},
        XcopyCase{"without_s_only_the_folder_itself",
                  "src new\\",
                  "",
                  Reading + "SRC\\A.TXT\r\nSRC\\B.DAT\r\n" + copied(2),
                  0,
                  {{"NEW", "/"}, {"NEW/A.TXT", "a"}, {"NEW/B.DAT", "b"}}},
        XcopyCase{"new_file_asked_about_until_f_or_d",
                  "top.txt copy.txt",
                  "x\r\nf",
                  "Does COPY.TXT specify a file name\r\n" + Question +
                      "\r\nDoes COPY.TXT specify a file name\r\n" + Question + "F\r\n" + Reading +
                      "TOP.TXT\r\n" + copied(1),
                  0,
                  {{"COPY.TXT", "top"}}},
        XcopyCase{"question_without_an_answer",
                  "top.txt copy.txt",
                  "",
                  "Does COPY.TXT specify a file name\r\n" + Question + "\r\n" + copied(0),
                  4,
                  {}},
        XcopyCase{"existing_file_replaced_without_asking",
                  "top.txt old\\a.txt",
                  "",
                  Reading + "TOP.TXT\r\n" + copied(1),
                  0,
                  {{"OLD/A.TXT", "top"}}},
        XcopyCase{"to_the_current_folder_by_default",
                  "src\\sub\\c.txt",
                  "",
                  Reading + "SRC\\SUB\\C.TXT\r\n" + copied(1),
                  0,
                  {{"C.TXT", "c"}}},
        XcopyCase{
            "p_asks_for_each_file",
            "src old /p",
            "y\r\nn\r\n",
            Reading + "SRC\\A.TXT (Y/N)?y\r\nSRC\\A.TXT\r\nSRC\\B.DAT (Y/N)?n\r\n" + copied(1),
            0,
            {{"OLD/A.TXT", "a"}}},
        XcopyCase{"nothing_matches",
                  "*.xyz old",
                  "",
                  Reading + "File not found - *.XYZ\r\n" + copied(0),
                  1,
                  {}},
        XcopyCase{
            "source_folder_missing", "nodir\\*.* old", "", "Invalid path\r\n" + copied(0), 1, {}},
        XcopyCase{"into_its_own_subfolder",
                  "src src\\sub /s",
                  "",
                  "Cannot perform a cyclic copy\r\n",
                  4,
                  {}},
        XcopyCase{"onto_itself",
                  "top.txt top.txt",
                  "",
                  Reading + "File cannot be copied onto itself\r\n" + copied(0),
                  5,
                  {}},
        XcopyCase{"no_source", "/s", "", "Invalid number of parameters\r\n", 4, {}},
        XcopyCase{"three_names", "a b c", "", "Invalid number of parameters\r\n", 4, {}},
        XcopyCase{"unknown_switch", "src old /z", "", "Invalid switch - /z\r\n", 4, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// A local time on the host's clock, as a file time.
fs::file_time_type localFileTime(int year, int month, int day, int hour) {
    std::tm local{};
    // Years count from 1900 and months from 0, so June 2001 is stored as 101 and 5.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    // A negative value lets mktime work out whether daylight saving time applies on that day; a
    // fixed 0 could shift the result by an hour.
    local.tm_isdst = -1;
    // The file clock may count from another epoch than the system clock, so the value is converted
    // rather than copied.
    return fs::file_time_type::clock::from_sys(
        std::chrono::system_clock::from_time_t(std::mktime(&local)));
}

// /D:date takes the files changed on that local day or later; the day itself counts.
TEST_F(ToolTest, XcopyDateTakesTheFilesChangedSinceThatDay) {
    struct Case {
        const char* date;
        std::string out;
        int status;
        // Names found in TO after the run; empty also covers a TO that was never made.
        std::set<std::string> copied;
    };
    const std::string reading = "Reading source file(s)...\r\n";
    // OLD.TXT dates from 15 June 2001. Asking from the 16th leaves it out, asking from the 15th
    // takes it, with dashes or dots and with two or four digits for the year. A day that does not
    // exist and a date without a year are both refused.
    const Case cases[] = {
        {"/d:06-16-01", reading + "NEW.TXT\r\n        1 File(s) copied\r\n", 0, {"NEW.TXT"}},
        {"/D:6-15-2001",
         reading + "NEW.TXT\r\nOLD.TXT\r\n        2 File(s) copied\r\n",
         0,
         {"NEW.TXT", "OLD.TXT"}},
        {"/d:06.15.01",
         reading + "NEW.TXT\r\nOLD.TXT\r\n        2 File(s) copied\r\n",
         0,
         {"NEW.TXT", "OLD.TXT"}},
        {"/d:1-1-2099", reading + "File not found - *.TXT\r\n        0 File(s) copied\r\n", 1, {}},
        {"/d:02-30-01", "Invalid date\r\n", 4, {}},
        {"/d:6-15", "Invalid date\r\n", 4, {}},
    };
    // NEW.TXT keeps the time of its writing, so it passes every valid date below except the one in
    // 2099.
    put({{"OLD.TXT", "old"}, {"NEW.TXT", "new"}});
    // Noon is later than the start of the day and earlier than its end, so the match on the 15th
    // depends on the day and not on the hour.
    fs::last_write_time(directory_.path() / "OLD.TXT", localFileTime(2001, 6, 15, 12));
    const tools::ToolFiles drive = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // Copies from the case before would otherwise be counted as this one's.
        fs::remove_all(directory_.path() / "TO");
        const std::string tail = std::string("*.txt to\\ ") + c.date;
        const ToolRun result =
            run([&](const tools::ToolStreams& io) { return tools::runXcopy(tail, drive, io); }, "",
                std::nullopt);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.status, c.status);
        std::set<std::string> copied;
        // A refused date may leave no folder behind, and directory_iterator throws on a missing
        // one.
        if (fs::exists(directory_.path() / "TO"))
            for (const auto& entry : fs::directory_iterator(directory_.path() / "TO"))
                copied.insert(entry.path().filename().string());
        EXPECT_EQ(copied, c.copied);
    }
}

TEST_F(ToolTest, XcopyKeepsTheTimeOfEachFile) {
    put({{"A.TXT", "a"}});
    // Some 400 days back, so a copy stamped with the time of copying cannot match by chance.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(directory_.path() / "A.TXT", old);
    const tools::ToolFiles drive = files();
    run([&](const tools::ToolStreams& io) { return tools::runXcopy("a.txt b\\", drive, io); }, "",
        std::nullopt);
    // Compared exactly, fractions of a second included, since the old time carries those of the
    // current moment.
    EXPECT_EQ(fs::last_write_time(directory_.path() / "B" / "A.TXT"), old);
}

// /M copies what changed since the last backup and marks it backed up; /A copies the same and
// marks nothing; a file written since its backup is copied again.
TEST_F(ToolTest, XcopyArchiveSwitchesCopyWhatChangedSinceTheLastBackup) {
    put({{"A.TXT", "a"}, {"B.TXT", "b"}});
    // Marks B.TXT as backed up while A.TXT stays unmarked, so only A.TXT should be picked at
    // first.
    if (!clearArchiveAttribute((directory_.path() / "B.TXT").string()))
        GTEST_SKIP() << "this file system keeps no user extended attributes";
    const tools::ToolFiles drive = files();
    auto xcopy = [&](const char* tail) {
        return run([&](const tools::ToolStreams& io) { return tools::runXcopy(tail, drive, io); },
                   "", std::nullopt)
            .out;
    };
    const std::string reading = "Reading source file(s)...\r\n";
    // The order matters: /A leaves A.TXT due for backup, so the first /M still finds it; that run
    // marks it, so the second /M finds nothing.
    EXPECT_EQ(xcopy("*.txt a\\ /a"), reading + "A.TXT\r\n        1 File(s) copied\r\n");
    EXPECT_EQ(xcopy("*.txt m\\ /m"), reading + "A.TXT\r\n        1 File(s) copied\r\n");
    EXPECT_EQ(xcopy("*.txt n\\ /m"),
              reading + "File not found - *.TXT\r\n        0 File(s) copied\r\n");
    // A write changes the time of change, and the file counts as changed again.
    putFile(directory_.path() / "B.TXT", "b, written again");
    // The write may fall into the same clock tick as the mark, so the time is pushed forward to
    // make the change certain.
    fs::last_write_time(directory_.path() / "B.TXT",
                        fs::last_write_time(directory_.path() / "B.TXT") + std::chrono::seconds(2));
    EXPECT_EQ(xcopy("*.txt again\\ /a"), reading + "B.TXT\r\n        1 File(s) copied\r\n");
    // The copies are new files, not backed up.
    EXPECT_TRUE(hasArchiveAttribute((directory_.path() / "M" / "A.TXT").string()));
}

}  // namespace
}  // namespace brindle::testing
