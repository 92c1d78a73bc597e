// The DOS tools as batch files meet them: placed in C:\DOS under the install launcher's names,
// found by COMMAND.COM on its default PATH before the host's own find, sort and more, and fed
// through pipes and redirections, their errorlevel seen by IF ERRORLEVEL.
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "dos/command/interpreter.hpp"
#include "dos/foldgate.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::putFile;

// Drive C: holds C:\DOS with the built tools, once for every test; drive D: is each test's
// own folder, current (D:\).
class ToolsFromInterpreter : public testing::InTemporaryDirectory {
  protected:
    // gtest calls this once, before the first fixture object exists, which is why it and the
    // folder it fills are static. Tests share the copies and write only to D:, so none can disturb
    // the next.
    static void SetUpTestSuite() {
        driveC_ = std::make_unique<testing::TemporaryDirectory>();
        DriveTable drives;
        drives.map('C', driveC_->path().string());
        for (const foldgate::PlacedProgram& program : foldgate::placedPrograms()) {
            const std::string dosPath = program.dosPath;
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for the prefix. Programs placed elsewhere are left out, and C: holds nothing but the
            // DOS folder.
            if (dosPath.rfind("C:\\DOS\\", 0) != 0) continue;
            const fs::path target = driveC_->path() / "DOS" / dosPath.substr(7);
            // copy_file does not make folders. Making one that is already there is no error, so
            // this can run for each program.
            fs::create_directories(target.parent_path());
            // Throws if the built program is missing, so an incomplete build shows up here rather
            // than as a wrong answer in some later test.
            fs::copy_file(fs::path(BRINDLE_BIN_DIR) / program.builtName, target);
        }
    }
    static void TearDownTestSuite() { driveC_.reset(); }

    // The base class has already made directory_ and SetUpTestSuite has filled driveC_, so both
    // paths exist by now. The variables must be in place before run starts the interpreter.
    ToolsFromInterpreter() {
        environment_.set("BRINDLE_DRIVE_C", driveC_->path().string());
        environment_.set("BRINDLE_DRIVE_D", directory_.path().string());
        environment_.unset("BRINDLE_DOS_PATH");  // the default PATH, C:\DOS
        environment_.unset("COMSPEC");
    }

    // The interpreter's own output; what the tools wrote goes to the files the line names.
    std::string run(const std::string& line) {
        std::ostringstream out;
        std::istringstream in;
        // /C runs the one line and ends. The input stream is empty, so anything the interpreter
        // reads from it meets the end at once.
        runInterpreter({"/C", line}, out, in);
        return out.str();
    }

    fs::path drive() const { return directory_.path(); }

    static std::unique_ptr<testing::TemporaryDirectory> driveC_;
    testing::ScopedEnvironment environment_;
};

// A static member that is not inline needs this definition outside the class. It starts out null
// and is filled only when the suite begins.
std::unique_ptr<testing::TemporaryDirectory> ToolsFromInterpreter::driveC_;

// A name ending in a slash stands for an empty folder. Names are in upper case while the lines
// type them in lower case, so each lookup also crosses case. The lines of BLANKS.LOG differ only
// in their number of blanks, and its ending keeps it out of the listing of *.txt.
const std::map<std::string, std::string> Files{
    {"FRUIT.TXT", "plan\r\nBanana\r\nxyz\r\n"},
    {"LIST.TXT", "xxb\r\nyya\r\nzzc\r\n"},
    {"BLANKS.LOG", "a b\r\na  b\r\n"},
    {"SRC/A.TXT", "a"},
    {"SRC/SUB/B.TXT", "b"},
    {"SRC/EMPTY/", ""},
};

// Filled by position. The files in after are the only ones compared, so a row has to name each
// output it cares about.
struct ToolLine {
    const char* what;
    std::map<std::string, std::string> batch;  // RUN.BAT and the like, beside Files
    const char* line;
    const char* shown;                         // by the interpreter itself
    std::map<std::string, std::string> after;  // files of D: and their bytes afterwards
};

class ToolLines : public ToolsFromInterpreter, public ::testing::WithParamInterface<ToolLine> {
  protected:
    void put(const std::map<std::string, std::string>& files) {
        for (const auto& [name, bytes] : files) {
            // back() needs a name that is not empty. Folders are made here and skipped, since
            // putFile would have no file name to write to.
            if (name.back() == '/') {
                fs::create_directories(drive() / name);
                continue;
            }
            fs::create_directories((drive() / name).parent_path());
            putFile(drive() / name, bytes);
        }
    }
};

// Lays out the files, runs the line in the interpreter, then compares what was left on D:. The
// tools' results are judged by these files alone, as run returns only the interpreter's own
// output.
TEST_P(ToolLines, LeaveTheirOutputInTheFiles) {
    const ToolLine& c = GetParam();
    put(Files);
    put(c.batch);
    // Every row expects nothing here, because its output is redirected; a message such as an
    // unknown command would show up at this point.
    EXPECT_EQ(run(c.line), c.shown);
    for (const auto& [name, bytes] : c.after) {
        SCOPED_TRACE(name);
        // ASSERT ends the test before fileBytes is asked for a file that was never made.
        ASSERT_TRUE(fs::is_regular_file(drive() / name));
        EXPECT_EQ(fileBytes(drive() / name), bytes);
    }
}

// In the three-command pipe, SORT gives Banana, plan, xyz, so FIND numbers its two matches 1 and 2
// by the sorted order. The DIR row writes to out.lst, which its own *.txt cannot list. IF
// ERRORLEVEL n holds for n or more: FIND without a match leaves 1 and prints "none", with a match
// 0 and prints "found", and CHOICE given n leaves 2. The batch files write "none>" without a
// blank, as ECHO would put that blank into the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolLines,
    ::testing::Values(ToolLine{"type_piped_into_find",
                               {},
                               "type fruit.txt | find \"an\" > out.txt",
                               "",
                               {{"OUT.TXT", "plan\r\nBanana\r\n"}}},
                      // GNU find would list files here; FIND counts the lines of the file.
                      ToolLine{"find_before_the_host_find",
                               {},
                               "find /c /i \"AN\" fruit.txt > out.txt",
                               "",
                               {{"OUT.TXT", "\r\n---------- FRUIT.TXT: 2\r\n"}}},
                      ToolLine{"find_from_a_redirected_input",
                               {},
                               "find /v /n \"an\" < fruit.txt > out.txt",
                               "",
                               {{"OUT.TXT", "[3]xyz\r\n"}}},
                      ToolLine{"three_commands_in_a_pipe",
                               {},
                               "type fruit.txt | sort | find /n \"a\" > out.txt",
                               "",
                               {{"OUT.TXT", "[1]Banana\r\n[2]plan\r\n"}}},
                      ToolLine{"dir_piped_into_sort",
                               {},
                               "dir /b *.txt | sort /r > out.lst",
                               "",
                               {{"OUT.LST", "LIST.TXT\r\nFRUIT.TXT\r\n"}}},
                      ToolLine{"sort_from_a_column",
                               {},
                               "sort /+3 < list.txt > out.txt",
                               "",
                               {{"OUT.TXT", "yya\r\nxxb\r\nzzc\r\n"}}},
                      ToolLine{"type_piped_into_more",
                               {},
                               "type fruit.txt | more > out.txt",
                               "",
                               {{"OUT.TXT", "plan\r\nBanana\r\nxyz\r\n"}}},
                      ToolLine{"more_from_a_redirected_input",
                               {},
                               "more < list.txt > out.txt",
                               "",
                               {{"OUT.TXT", "xxb\r\nyya\r\nzzc\r\n"}}},
                      ToolLine{"find_errorlevel_after_a_pipe",
                               {{"RUN.BAT",
                                 "@echo off\r\ntype fruit.txt | find \"zz\" > nul\r\n"
                                 "if errorlevel 1 echo none> out.txt\r\n"
                                 "find \"xyz\" fruit.txt > nul\r\n"
                                 "if not errorlevel 1 echo found>> out.txt\r\n"}},
                               "run",
                               "",
                               {{"OUT.TXT", "none\r\nfound\r\n"}}},
                      ToolLine{"choice_keys_from_a_pipe",
                               {{"RUN.BAT",
                                 "@echo off\r\necho n| choice /c:yn Go on > out.txt\r\n"
                                 "if errorlevel 2 echo second>> out.txt\r\n"}},
                               "run",
                               "",
                               {{"OUT.TXT", "Go on [Y,N]?N\r\nsecond\r\n"}}},
                      // The tail reaches the tool as typed, its runs of blanks kept.
                      ToolLine{"find_a_string_of_two_blanks",
                               {},
                               "find \"a  b\" blanks.log > out.txt",
                               "",
                               {{"OUT.TXT", "\r\n---------- BLANKS.LOG\r\na  b\r\n"}}},
                      ToolLine{
                          "choice_text_keeps_its_blanks",
                          {{"RUN.BAT", "@echo off\r\necho y| choice Go  on,\tthen > out.txt\r\n"}},
                          "run",
                          "",
                          {{"OUT.TXT", "Go  on,\tthen [Y,N]?Y\r\n"}}},
                      ToolLine{"xcopy_folders_and_empty_ones",
                               {},
                               "xcopy src new\\ /s /e > out.txt",
                               "",
                               {{"OUT.TXT",
                                 "Reading source file(s)...\r\nSRC\\A.TXT\r\nSRC\\SUB\\B.TXT\r\n"
                                 "        2 File(s) copied\r\n"},
                                {"NEW/A.TXT", "a"},
                                {"NEW/SUB/B.TXT", "b"}}},
                      ToolLine{"a_tool_named_by_its_path",
                               {},
                               "c:\\dos\\find.exe \"xyz\" fruit.txt > out.txt",
                               "",
                               {{"OUT.TXT", "\r\n---------- FRUIT.TXT\r\nxyz\r\n"}}},
                      // Off the DOS PATH a DOS tool's name is DOS's: never the host's find.
                      ToolLine{"dos_tool_names_off_the_dos_path",
                               {{"RUN.BAT",
                                 "@echo off\r\npath c:\\util\r\nfind \"xyz\" "
                                 "fruit.txt\r\nsort.exe < list.txt\r\nmore\r\n"}},
                               "run > out.txt",
                               "",
                               {{"OUT.TXT",
                                 "Bad command or file name\r\nBad command or file "
                                 "name\r\nBad command or file name\r\n"}}},
                      // No DOS command or tool is called tr: the host's is found.
                      ToolLine{"host_program_without_a_dos_name",
                               {},
                               "type list.txt | tr a-z A-Z > out.txt",
                               "",
                               {{"OUT.TXT", "XXB\r\nYYA\r\nZZC\r\n"}}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace brindle::dos
