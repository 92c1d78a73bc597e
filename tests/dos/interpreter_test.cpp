/*
 * Runs the command interpreter inside the test process against a temporary folder mapped as drive
 * C:, and checks the text it writes, the files it leaves and, in a few tests, the status it
 * returns. A test puts files and small shell scripts in the folder, hands over one command line or
 * the name of a batch file, and then looks at the folder again. The drive mappings and the working
 * directory belong to the whole process, so they have to be set before the interpreter is called.
 * File names are compared with their exact case, because DOS names match in any case while the
 * host tells them apart. The last test calls the pattern matcher directly and needs no folder.
 */
#include "dos/command/interpreter.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "dos/command/dos_pattern.hpp"
#include "shared/launcher_contract.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

namespace fs = std::filesystem;
using testing::crlf;
using testing::fileBytes;
using testing::putFile;

// Drive C: is the test's own folder, which is current (C:\).
class Interpreter : public testing::InTemporaryDirectory {
  protected:
    // D: and Q: are unset so that a mapping inherited from the caller's environment cannot change
    // a result: the Q: cases expect "Invalid drive specification". The base class is constructed
    // first, so directory_ can already be used here.
    Interpreter() {
        environment_.set("BRINDLE_DRIVE_C", directory_.path().string());
        environment_.unset("BRINDLE_DRIVE_D");
        environment_.unset("BRINDLE_DRIVE_Q");
    }

    fs::path drive() const { return directory_.path(); }

    // String streams take the place of the console, and the text written to out is the result. The
    // status is dropped; tests that check it call runInterpreter themselves. With the default
    // input, a command that asks a question meets the end of input at once.
    std::string run(const std::string& line, const std::string& input = "") {
        std::ostringstream out;
        std::istringstream in(input);
        runInterpreter({"/C", line}, out, in);
        return out.str();
    }

    // The names of every file and folder under C:, as "FOLDER/NAME".
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(drive()))
            names.insert(fs::relative(entry.path(), drive()).string());
        return names;
    }

    // A host program that records its arguments and working folder in RAN.TXT.
    void putRecorder(const fs::path& path) {
        // "$*" joins the arguments with one blank each, so the record shows how the line was split
        // but not how many blanks stood between the words. The record goes to the folder the
        // program runs in, not the one it is stored in, and >> adds a line for each run.
        putFile(path, "#!/bin/sh\nprintf '%s|%s\\n' \"$*\" \"$(pwd)\" >> \"$(pwd)/RAN.TXT\"\n");
        fs::permissions(path, fs::perms::owner_all);
    }

    testing::ScopedEnvironment environment_;
};

// One command line with the state of C: before and after it. Both the output and the set of
// entries are compared whole, so an extra message, a stray file or a name in the wrong case fails
// the test.
struct LineCase {
    const char* what;
    std::map<std::string, std::string> before;  // file name to bytes, in C:\ .
    const char* line;
    const char* output;
    std::set<std::string> after;  // every entry of C: afterwards
};

class InterpreterLine : public Interpreter, public ::testing::WithParamInterface<LineCase> {};

TEST_P(InterpreterLine, ShowsItsMessageAndLeavesTheFiles) {
    const LineCase& c = GetParam();
    // The files are written under the exact names given, so a case can mix upper and lower case on
    // the host and still type the name differently in its command.
    for (const auto& [name, bytes] : c.before) putFile(drive() / name, bytes);
    EXPECT_EQ(run(c.line), c.output);
    EXPECT_EQ(entries(), c.after);
}

const std::string Cr = "\r\n";

// File names show the case rules: a target that does not exist yet is created in upper case
// (submenu.b becomes SUBMENU.B), while an existing one keeps its spelling (copying to B.TXT fills
// b.txt). In "erase a?.txt" the question mark may stand for no character, so A.TXT goes along with
// A1.TXT, but AB1.TXT stays. TYPE stops at the byte 0x1A; that literal is split because the "af"
// of "after" would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    BuiltIns, InterpreterLine,
    ::testing::Values(
        LineCase{"del_by_extension_wildcard",
                 {{"submenu.a", "a"}, {"SUBMENU.B", "b"}, {"submenu.vsp", "v"}, {"MENU.MNU", "m"}},
                 "del submenu.*",
                 "",
                 {"MENU.MNU"}},
        LineCase{"del_by_name_wildcard",
                 {{"MENU.MNU", "m"}, {"other.Mnu", "o"}, {"menu.cfg", "c"}, {"mnu", "n"}},
                 "del *.mnu",
                 "",
                 {"menu.cfg", "mnu"}},
        LineCase{"del_question_mark",
                 {{"A1.TXT", ""}, {"A.TXT", ""}, {"AB1.TXT", ""}},
                 "erase a?.txt",
                 "",
                 {"AB1.TXT"}},
        LineCase{"del_missing", {}, "del nothing.x", "File not found\r\n", {}},
        LineCase{"del_missing_to_nul", {}, "del nothing.x >NUL", "", {}},
        LineCase{"del_missing_to_nul_with_blank", {}, "del nothing.x > nul", "", {}},
        LineCase{"installer_clear_without_files", {}, "if exist *.mnu del *.mnu >NUL", "", {}},
        LineCase{"installer_clear_config",
                 {{"MENU.CFG", "x"}, {"MENU.MNU", "x"}},
                 "if exist menu.cfg del menu.cfg >NUL",
                 "",
                 {"MENU.MNU"}},
        LineCase{"if_not_exist", {}, "if not exist x.y echo none", "none\r\n", {}},
        LineCase{"if_exist_false", {}, "if exist x.y echo some", "", {}},
        LineCase{"copy_makes_upper_case_file",
                 {{"submenu.a", "records"}},
                 "copy submenu.a submenu.b",
                 "        1 file(s) copied\r\n",
                 {"submenu.a", "SUBMENU.B"}},
        LineCase{"copy_to_nul_silent",
                 {{"submenu.a", "r"}},
                 "copy submenu.a submenu.vsp >NUL",
                 "",
                 {"submenu.a", "SUBMENU.VSP"}},
        LineCase{"copy_replaces_existing_of_other_case",
                 {{"A.TXT", "new"}, {"b.txt", "old"}},
                 "copy a.txt B.TXT",
                 "        1 file(s) copied\r\n",
                 {"A.TXT", "b.txt"}},
        LineCase{"copy_missing",
                 {},
                 "copy none.x b",
                 "File not found\r\n        0 file(s) copied\r\n",
                 {}},
        LineCase{"copy_onto_itself",
                 {{"A.TXT", "a"}},
                 "copy a.txt A.TXT",
                 "File cannot be copied onto itself\r\n        0 file(s) copied\r\n",
                 {"A.TXT"}},
        LineCase{"copy_to_unmapped_drive",
                 {{"A.TXT", "a"}},
                 "copy a.txt q:\\a.txt",
                 "Invalid drive specification\r\n",
                 {"A.TXT"}},
        LineCase{"ren", {{"a.txt", "a"}}, "ren a.txt b.txt", "", {"B.TXT"}},
        LineCase{
            "ren_missing", {}, "ren a.txt b.txt", "Duplicate file name or File not found\r\n", {}},
        LineCase{"ren_onto_existing",
                 {{"a.txt", "a"}, {"B.TXT", "b"}},
                 "rename a.txt b.txt",
                 "Duplicate file name or File not found\r\n",
                 {"a.txt", "B.TXT"}},
        LineCase{"ren_with_mask", {{"X.A", ""}, {"Y.A", ""}}, "ren *.a *.b", "", {"X.B", "Y.B"}},
        LineCase{"type",
                 {{"note.txt",
                   "one\r\ntwo\r\n\x1A"
                   "after"}},
                 "type NOTE.TXT",
                 "one\r\ntwo\r\n",
                 {"note.txt"}},
        LineCase{"type_missing", {}, "type note.txt", "File not found\r\n", {}},
        LineCase{"echo_text", {}, "echo Hello  there", "Hello  there\r\n", {}},
        LineCase{"echo_dot_is_empty_line", {}, "echo.", "\r\n", {}},
        LineCase{"echo_alone_tells_state", {}, "ECHO", "ECHO is on\r\n", {}},
        LineCase{"echo_to_file", {}, "echo saved>out.txt", "", {"OUT.TXT"}},
        LineCase{"echo_to_nul_device_any_case", {}, "echo gone > Nul", "", {}},
        LineCase{"rem_makes_the_redirected_file", {}, "rem > made.txt", "", {"MADE.TXT"}},
        LineCase{"rem_starts_no_pipe", {}, "rem | del *.*", "", {}},
        LineCase{"cd_shows_directory", {}, "cd", "C:\\\r\n", {}},
        LineCase{"cd_missing_directory", {}, "CD\\NOWHERE", "Invalid directory\r\n", {}},
        LineCase{"unmapped_drive", {}, "q:", "Invalid drive specification\r\n", {}},
        LineCase{"unknown_command", {}, "frobnicate now", "Bad command or file name\r\n", {}},
        LineCase{"label_line", {}, ":Top", "", {}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.what); });

TEST_F(Interpreter, CopyKeepsTheBytes) {
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end: 2 bytes, the 6 letters of "record" and 1 byte make 9.
    putFile("submenu.a", std::string("\x00\x01record\xFF", 9));
    run("copy submenu.a submenu.b >NUL");
    EXPECT_EQ(fileBytes("SUBMENU.B"), std::string("\x00\x01record\xFF", 9));
}

TEST_F(Interpreter, CopyToADosPathOfTheDriveRoot) {
    fs::create_directory("BRINDLE");
    putFile("BRINDLE/Menu.BAT", crlf(contract::startBatchLines()));
    // From here on the source name is relative to C:\BRINDLE while the target names the root, so
    // the copy has to end up in the parent folder. The check uses drive() because a relative path
    // would now look in BRINDLE.
    fs::current_path("BRINDLE");
    EXPECT_EQ(run("copy menu.bat c:\\menu.bat > nul"), "");
    EXPECT_EQ(fileBytes(drive() / "MENU.BAT"), crlf(contract::startBatchLines()));
}

TEST_F(Interpreter, EchoRedirectionWritesDosLinesAndAppends) {
    // The blank before > belongs to the text, hence "one " with a blank in the file. The second
    // line has none before >>, and its LOG.TXT is the same file as log.txt.
    run("echo one > log.txt");
    run("echo two>>LOG.TXT");
    EXPECT_EQ(fileBytes("LOG.TXT"), "one \r\ntwo\r\n");
}

TEST_F(Interpreter, RedirectedBatchKeepsProgramOutputInOrder) {
    // ECHO is written by the interpreter and printf by a separate host process, both into one
    // file. Text held back by the interpreter while a program runs would land after the program's
    // output and break the order one, two, three, four.
    putFile("T.BAT",
            crlf({"@echo off", "echo one", "printf two\\r\\n", "echo three", "printf four\\r\\n"}));
    EXPECT_EQ(run("t > out.txt"), "");
    EXPECT_EQ(fileBytes("OUT.TXT"), "one\r\ntwo\r\nthree\r\nfour\r\n");
    // The same batch file with >> must keep the first four lines and add four more, where > would
    // have replaced them.
    EXPECT_EQ(run("t >> out.txt"), "");
    EXPECT_EQ(fileBytes("OUT.TXT"),
              "one\r\ntwo\r\nthree\r\nfour\r\none\r\ntwo\r\nthree\r\nfour\r\n");
}

TEST_F(Interpreter, InnerRedirectionOfABatchLineGoesToItsOwnFile) {
    // The redirection on the third line holds for that line alone: "inner" goes to IN.TXT, and the
    // line after it writes to OUT.TXT again.
    putFile("T.BAT", crlf({"@echo off", "echo outer", "echo inner>in.txt", "echo outer again"}));
    run("t > out.txt");
    EXPECT_EQ(fileBytes("OUT.TXT"), "outer\r\nouter again\r\n");
    EXPECT_EQ(fileBytes("IN.TXT"), "inner\r\n");
}

TEST_F(Interpreter, PipesJoinBuiltInsAndPrograms) {
    putFile("A.TXT", "");
    putFile("B.TXT", "");
    putFile("LIST.TXT", "pear\napple\n");
    // Host programs without DOS names (SORT would be DOS's tool).
    EXPECT_EQ(run("type list.txt | tac > sorted.txt"), "");
    EXPECT_EQ(fileBytes("SORTED.TXT"), "apple\npear\n");
    // Three stages, with the interpreter's own ECHO feeding two host programs. The CR LF that ECHO
    // adds passes through cat and tr unchanged, and no blank stands before the pipe, so the file
    // holds exactly "TWO\r\n".
    EXPECT_EQ(run("echo two| cat | tr a-z A-Z > up.txt"), "");
    EXPECT_EQ(fileBytes("UP.TXT"), "TWO\r\n");
    // The files made by the earlier pipes end in .TXT as well, so this one DEL has to empty the
    // whole folder.
    run("echo y|del *.txt");
    EXPECT_TRUE(entries().empty());
}

TEST_F(Interpreter, PipeWithoutACommandAfterItIsASyntaxError) {
    EXPECT_EQ(run("echo x |"), "Syntax error\r\n");
}

TEST_F(Interpreter, InputFromAMissingFileIsNotFound) {
    EXPECT_EQ(run("sort < none.txt"), "File not found\r\n");
}

TEST_F(Interpreter, DeleteEverythingAsksFirst) {
    putFile("A.TXT", "");
    putFile("B.TXT", "");
    // The answer typed does not appear in the output; the question is simply followed by a line
    // end. Anything but an untouched folder after "n" fails the next check.
    EXPECT_EQ(run("del *.*", "n\n"),
              "All files in directory will be deleted!\r\nAre you sure (Y/N)?\r\n");
    EXPECT_EQ(entries(), (std::set<std::string>{"A.TXT", "B.TXT"}));
    run("del *.*", "y\n");
    EXPECT_TRUE(entries().empty());
}

TEST_F(Interpreter, ChangesDirectoryWithTrailingBlanksAndWithoutBlank) {
    fs::create_directories("Util/Sub");
    putFile("T.BAT", crlf({"@echo off", "CD\\UTIL                                   ", "cd",
                           "cd sub", "cd", "CD ..", "cd", "CD\\", "cd"}));
    EXPECT_EQ(run("t"), "C:\\UTIL\r\nC:\\UTIL\\SUB\r\nC:\\UTIL\r\nC:\\\r\n");
}

TEST_F(Interpreter, DotDotStopsAtTheRoot) {
    putFile("T.BAT", crlf({"@echo off", "cd ..\\..\\..", "cd"}));
    EXPECT_EQ(run("t.bat"), "C:\\\r\n");
}

TEST_F(Interpreter, ChangesToAnotherMappedDriveAndBack) {
    testing::TemporaryDirectory other;  // now current; C: stays the first folder
    fs::create_directory(other.path() / "GAMES");
    environment_.set("BRINDLE_DRIVE_D", other.path().string());
    // Creating the second temporary folder made it the current one, so the test goes back to C:
    // before the batch file starts.
    fs::current_path(drive());
    // Each drive keeps a current directory of its own. "cd games" moves D: only, so C: still shows
    // its root, and the return to D: finds D:\GAMES again without another CD.
    putFile(drive() / "T.BAT", crlf({"@echo off", "D:", "cd games", "cd", "c:", "cd", "d:", "cd"}));
    EXPECT_EQ(run("T"), "D:\\GAMES\r\nC:\\\r\nD:\\GAMES\r\n");
}

TEST_F(Interpreter, LeavesTheCallersWorkingDirectory) {
    fs::create_directory("UTIL");
    // The interpreter runs in this process, so a CD that it did not undo would move the test
    // itself and every relative path used afterwards.
    const fs::path before = fs::current_path();
    run("cd util");
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(Interpreter, FolderOutsideEveryDriveIsExplained) {
    // The new temporary folder becomes current and lies under none of the mapped drives, so the
    // interpreter has no DOS name for the place it is started in.
    testing::TemporaryDirectory elsewhere;
    fs::create_directories(drive() / "Z");
    environment_.set("BRINDLE_DRIVE_Z", (drive() / "Z").string());
    std::string output = run("echo hi");
    EXPECT_NE(output.find("Invalid directory"), std::string::npos) << output;
    // The message must name the host folder, in the canonical form without symbolic links, and the
    // last check makes sure that the command was not run.
    EXPECT_NE(output.find(fs::canonical(elsewhere.path()).string()), std::string::npos) << output;
    EXPECT_EQ(output.find("hi\r\n"), std::string::npos);
}

struct ProgramCase {
    const char* file;
    const char* command;
};

class InterpreterProgram : public Interpreter, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(InterpreterProgram, IsFoundWithOrWithoutItsExtensionInAnyCase) {
    putRecorder(drive() / GetParam().file);
    // Two blanks separate the arguments here, yet the program records "one two": a run of blanks
    // separates two arguments and gives no empty one in between.
    EXPECT_EQ(run(std::string(GetParam().command) + " one  two"), "");
    EXPECT_EQ(fileBytes("RAN.TXT"), "one two|" + fs::canonical(drive()).string() + "\n");
}

// The first name is the file on the host, the second what is typed. Together they cover a name
// with its extension, a name without it, a host file that has no extension, and a path with a
// drive letter.
INSTANTIATE_TEST_SUITE_P(Lookup, InterpreterProgram,
                         ::testing::Values(ProgramCase{"HELLO.COM", "HELLO.COM"},
                                           ProgramCase{"HELLO.COM", "hello"},
                                           ProgramCase{"hello.exe", "Hello"},
                                           ProgramCase{"Hello", "HELLO"},
                                           ProgramCase{"zk_conf.exe", "zk_conf.exe"},
                                           ProgramCase{"ZK_START.COM", "c:\\zk_start"}));

TEST_F(Interpreter, ProgramFromTheHostPath) {
    EXPECT_EQ(run("touch made"), "");
    // The program receives its argument as typed, so the file is "made" in lower case, unlike the
    // upper-case names that the built-in commands create.
    EXPECT_TRUE(fs::exists("made"));
}

TEST_F(Interpreter, ProgramGetsRedirectedInputAndOutput) {
    putFile("IN.TXT", "pear\napple\n");
    EXPECT_EQ(run("tac < in.txt > sorted.txt"), "");
    EXPECT_EQ(fileBytes("SORTED.TXT"), "apple\npear\n");
    run("tac <IN.TXT >>SORTED.TXT");
    EXPECT_EQ(fileBytes("SORTED.TXT"), "apple\npear\napple\npear\n");
}

TEST_F(Interpreter, ProgramOutputToNul) {
    putFile("IN.TXT", "x\n");
    EXPECT_EQ(run("cat in.txt >nul"), "");
    // The device name must not turn into a file: a NUL or nul beside IN.TXT would show up here.
    EXPECT_EQ(entries(), std::set<std::string>{"IN.TXT"});
}

TEST_F(Interpreter, ProgramThatCannotRunIsABadCommand) {
    putFile("broken", "not a program");  // not executable
    EXPECT_EQ(run("broken"), "Bad command or file name\r\n");
}

TEST_F(Interpreter, BatchLinesAreShownWhileEchoIsOn) {
    // While echo is on, a line is shown after an empty line and the prompt, then its own output
    // follows. A leading @ hides the line, so "quiet" comes without a prompt. "echo off" is itself
    // still shown, and only the lines after it are hidden.
    putFile("T.BAT", crlf({"echo hi", "@echo quiet", "rem note", "echo off", "echo shown"}));
    EXPECT_EQ(run("T.BAT"),
              "\r\nC:\\>echo hi\r\nhi\r\nquiet\r\n\r\nC:\\>rem note\r\n\r\nC:\\>echo off\r\n"
              "shown\r\n");
}

TEST_F(Interpreter, BatchParametersGotoAndExit) {
    // GOTO finds the label in any case, so "goto Second" jumps to :SECOND and skips "echo never".
    // With the parameters alpha and beta, %1+%2 gives alpha+beta and %% gives a single percent
    // sign. EXIT ends the batch file before its last line.
    putFile("T.BAT", crlf({"@echo off", "goto Second", ":first", "echo never", ":SECOND",
                           "echo %1+%2 100%%", "exit", "echo after exit"}));
    EXPECT_EQ(run("t alpha beta"), "alpha+beta 100%\r\n");
}

TEST_F(Interpreter, BatchCallingAProgram) {
    fs::create_directory("UTIL");
    putRecorder(drive() / "UTIL" / "WP.EXE");
    // WP.EXE is not in the root, so it is found only if the CD before it took effect; the record
    // then lies in UTIL and names that folder.
    putFile("RUN.BAT", crlf({"@echo off", "CD\\UTIL", "wp letter.txt", "CD\\"}));
    EXPECT_EQ(run("run"), "");
    EXPECT_EQ(fileBytes("UTIL/RAN.TXT"),
              "letter.txt|" + fs::canonical(drive() / "UTIL").string() + "\n");
}

TEST_F(Interpreter, BatchNamedAsACommandTakesOverAndCallReturns) {
    putFile("INNER.BAT", crlf({"@echo inner %1"}));
    // Without CALL the inner batch file replaces the outer one for good, so the line after it is
    // not reached. CALLS.BAT goes on with its next line.
    putFile("CHAIN.BAT", crlf({"@echo off", "inner x", "echo not reached"}));
    putFile("CALLS.BAT", crlf({"@echo off", "call inner y", "echo back"}));
    EXPECT_EQ(run("chain"), "inner x\r\n");
    EXPECT_EQ(run("calls"), "inner y\r\nback\r\n");
}

TEST_F(Interpreter, RunsTheShellBatchOfASelection) {
    // The CD line holds the 40-byte directory field, the program line the 25-byte name field.
    fs::create_directories("BRINDLE");
    fs::create_directories("UTIL");
    putRecorder(drive() / "UTIL" / "WP.EXE");
    // The path \UTIL has 5 characters and 35 blanks fill it to 40; WP has 2 and 23 blanks fill it
    // to 25. The record checked below begins with "|", which means that the padding reached the
    // program neither as part of its name nor as an argument.
    putFile("BRINDLE/Shell.bat", crlf({"@echo off", "c:", "CD\\UTIL" + std::string(35, ' '),
                                       "WP" + std::string(23, ' '), "C:", "CD\\BRINDLE"}));
    fs::current_path("BRINDLE");
    EXPECT_EQ(run("Shell.bat"), "");
    EXPECT_EQ(fileBytes(drive() / "UTIL" / "RAN.TXT"),
              "|" + fs::canonical(drive() / "UTIL").string() + "\n");
}

// After "/C SHELL.BAT" a SHELL.ERR beside it says that the selection's program did not start:
// the launcher keeps the message on the screen then. The status stays the program's.
TEST_F(Interpreter, ShellBatchTellsWhetherItsSelectionStarted) {
    putFile("FAILS.EXE", "#!/bin/sh\nexit 3\n");
    fs::permissions("FAILS.EXE", fs::perms::owner_all);
    struct Case {
        std::vector<std::string> lines;
        int status;
        bool started;
        const char* output;
    };
    for (const Case& c : {
             Case{{"@echo off", "C:", "CD\\", "FAILS", "C:", "CD\\"}, 3, true, ""},
             Case{{"@echo off", "C:", "CD\\", "NOSUCH a b", "C:", "CD\\"},
                  0,
                  false,
                  "Bad command or file name\r\n"},
             Case{{"@echo off", "C:", "CD\\NOWHERE", "FAILS", "C:", "CD\\"},
                  3,
                  false,
                  "Invalid directory\r\n"},
             Case{{"@echo off", "Q:", "CD\\", "FAILS", "C:", "CD\\"},
                  3,
                  false,
                  "Invalid drive specification\r\n"},
         }) {
        putFile("Shell.bat", crlf(c.lines));
        std::ostringstream out;
        std::istringstream in;
        // lines[3] is the line with the program, which tells the cases apart in a failure message.
        EXPECT_EQ(runInterpreter({"/C", "Shell.bat"}, out, in), c.status) << c.lines[3];
        EXPECT_EQ(out.str(), c.output) << c.lines[3];
        EXPECT_EQ(fs::exists("SHELL.ERR"), !c.started) << c.lines[3];
        // The file must not be left for the next case, where it would be taken for that case's
        // result. Removing a file that does not exist is no error.
        fs::remove("SHELL.ERR");
    }
    // Any other batch file leaves no such file.
    putFile("OTHER.BAT", crlf({"@echo off", "NOSUCH"}));
    EXPECT_EQ(run("OTHER.BAT"), "Bad command or file name\r\n");
    EXPECT_FALSE(fs::exists("SHELL.ERR"));
}

// Ctrl-C or Ctrl-\ that ends a program of the user's batch file reaches the batch file too, as
// in DOS; SHELL.BAT's own program goes back to the menu without a question.
TEST_F(Interpreter, AProgramEndedFromTheKeyboardInAUsersBatchAsksToEndIt) {
    putFile("SELFINT", "#!/bin/sh\nkill -INT $$\n");
    putFile("SELFQUIT", "#!/bin/sh\nkill -QUIT $$\n");
    putFile("ENDS.EXE", "#!/bin/sh\nexit 0\n");
    for (const char* program : {"SELFINT", "SELFQUIT", "ENDS.EXE"})
        fs::permissions(program, fs::perms::owner_all);
    putFile("USER.BAT", crlf({"@echo off", "selfint", "echo after"}));
    putFile("QUITS.BAT", crlf({"@echo off", ":top", "selfquit", "echo again", "goto top"}));
    putFile("QUIET.BAT", crlf({"@echo off", "ends", "echo after"}));
    const std::string question = "^C\r\nTerminate batch job (Y/N)? ";
    // The input is a single letter with no line end, so one key answers the question; the
    // interpreter writes the letter in upper case and ends the line itself.
    EXPECT_EQ(run("user.bat", "n"), question + "N\r\nafter\r\n");
    EXPECT_EQ(run("user.bat", "y"), question + "Y\r\n");
    // Each question takes one key. The first gets "n", so the batch file prints "again" and jumps
    // back to :top; the second gets "y" and ends the loop.
    EXPECT_EQ(run("quits.bat", "ny"), question + "N\r\nagain\r\n" + question + "Y\r\n");
    EXPECT_EQ(run("quiet.bat", "y"), "after\r\n");

    putFile("Shell.bat", crlf({"@echo off", "selfint", "echo back home"}));
    EXPECT_EQ(run("Shell.bat", "y"), "back home\r\n");
    // With CALL, the answer Y ends the calling Shell.bat as well, so "back home" does not appear.
    putFile("Shell.bat", crlf({"@echo off", "call user", "echo back home"}));
    EXPECT_EQ(run("Shell.bat", "y"), question + "Y\r\n");
    putFile("Shell.bat", crlf({"@echo off", "user"}));  // chained: the user's batch file
    EXPECT_EQ(run("Shell.bat", "n"), question + "N\r\nafter\r\n");
}

TEST_F(Interpreter, RunsTheStartBatchFiles) {
    fs::create_directories("BRINDLE");
    putRecorder(drive() / "BRINDLE" / "ZK_START.COM");
    putRecorder(drive() / "BRINDLE" / "m.com");
    putFile("Menu.BAT", crlf(contract::startBatchLines()));
    putFile("m.bat", crlf({"echo off", "cls", "C:", "CD\\BRINDLE", "m.com", "cd\\"}));
    // The first line has no @ and is therefore shown once; everything after it, CLS included, adds
    // nothing to the output.
    EXPECT_EQ(run("menu.bat"), "\r\nC:\\>echo off\r\n");
    EXPECT_EQ(run("M"), "\r\nC:\\>echo off\r\n");
    const std::string home = fs::canonical(drive() / "BRINDLE").string();
    // Each of the two batch files started its program once, with no arguments and with BRINDLE as
    // the working folder, which gives two equal lines.
    EXPECT_EQ(fileBytes(drive() / "BRINDLE" / "RAN.TXT"), "|" + home + "\n|" + home + "\n");
}

// A batch file ends with the ERRORLEVEL it leaves: the commands after the last program do not
// change it, so the start batch file's closing CD passes on the launcher's failure.
TEST_F(Interpreter, ABatchFileEndsWithTheErrorlevelItLeaves) {
    fs::create_directories("BRINDLE");
    putFile("BRINDLE/ZK_START.COM", "#!/bin/sh\nexit 1\n");
    putFile("FAILS.EXE", "#!/bin/sh\nexit 3\n");
    putFile("WORKS.EXE", "#!/bin/sh\nexit 0\n");
    for (const char* program : {"BRINDLE/ZK_START.COM", "FAILS.EXE", "WORKS.EXE"})
        fs::permissions(program, fs::perms::owner_all);
    putFile("Menu.BAT", crlf(contract::startBatchLines()));
    putFile("LATER.BAT", crlf({"@echo off", "fails", "echo done", "cd \\"}));
    putFile("AGAIN.BAT", crlf({"@echo off", "fails", "works", "copy nothing.txt x.txt"}));
    putFile("PLAIN.BAT", crlf({"@echo off", "echo hi"}));
    // The batch file is passed as the only argument, without /C, and the result is the status; the
    // output is thrown away.
    const auto statusOf = [](const std::string& batch) {
        std::ostringstream out;
        std::istringstream in;
        return runInterpreter({batch}, out, in);
    };
    EXPECT_EQ(statusOf("C:\\MENU.BAT"), 1);
    // FAILS leaves 3, and neither ECHO nor CD resets it. In AGAIN.BAT, WORKS replaces the 3 with 0
    // and the failed COPY leaves that alone. PLAIN.BAT runs no program and ends with 0.
    EXPECT_EQ(statusOf("LATER.BAT"), 3);
    EXPECT_EQ(statusOf("AGAIN.BAT"), 0) << "the last program's, not the failed COPY's";
    EXPECT_EQ(statusOf("PLAIN.BAT"), 0);
}

TEST_F(Interpreter, EditorResetOfASubmenuFile) {
    putFile("SUBMENU.C", "old records");
    putFile("submenu.vsp", "blank template");
    // The old file is deleted before the copy, so the new SUBMENU.C is created afresh from a name
    // typed partly in lower case and still has to come out in upper case.
    run("del submenu.C >NUL");
    run("copy submenu.vsp submenu.C >NUL");
    EXPECT_EQ(fileBytes("SUBMENU.C"), "blank template");
    EXPECT_EQ(run("if exist menu.bak del menu.bak"), "");
}

TEST(DosPattern, MatchesNameAndExtensionApart) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Name and extension are matched each on its own. A question mark at the end may match
    // nothing, so "a?" takes "A", but one with a letter after it must use up a character, so "?b"
    // refuses "b". An extension of * also accepts a name without one, as "submenu.*" does with
    // SUBMENU, and a lone * accepts a name with an extension. A match has to cover the whole part:
    // "*.mnu" refuses menu.mnux.
    for (const Case& c :
         {Case{"*.mnu", "MENU.MNU", true}, Case{"*.mnu", "menu.mnux", false},
          Case{"submenu.*", "SUBMENU", true}, Case{"submenu.*", "submenu.vsp", true},
          Case{"submenu.*", "submenus.a", false}, Case{"*.*", "noext", true},
          Case{"*", "a.b", true}, Case{"a?", "A", true}, Case{"a?", "ab", true},
          Case{"a?", "abc", false}, Case{"?b", "b", false}, Case{"menu.cfg", "Menu.Cfg", true},
          Case{"m*.c*", "menu.cfg", true}, Case{"m*.c*", "menu.bak", false}})
        EXPECT_EQ(matchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

}  // namespace
}  // namespace brindle::dos
