// The batch language, fed from strings: SET, PATH, PROMPT, parameters and SHIFT, FOR, IF,
// CALL, PAUSE and Ctrl-C, each as a table of batch files and what the user sees.
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "dos/command/interpreter.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

namespace fs = std::filesystem;
using testing::crlf;
using testing::fileBytes;
using testing::putFile;

// Drive C: is the test's folder, current at C:\.
class BatchLanguage : public testing::InTemporaryDirectory {
  protected:
    // The drive table is built from the current folder while the members are constructed, so the
    // base class must already have moved into the temporary folder by then.
    BatchLanguage() : state_(drivesOfTest(), DosLocation{'C', "\\"}) {}

    static DriveTable drivesOfTest() {
        DriveTable drives;
        drives.map('C', fs::current_path().string());
        return drives;
    }

    // Runs the batch text; interruptAt: the look for Ctrl-C that finds one (1 = the first).
    std::string run(const std::string& text, std::vector<std::string> parameters = {"T"},
                    const std::string& input = "", int interruptAt = 0) {
        std::ostringstream out;
        // The input stands in for the keyboard: PAUSE and the Ctrl-C question read their keys from
        // it, and an empty string means the input is at its end from the start.
        std::istringstream in(input);
        ConsoleHooks hooks;
        hooks.hostSearchPath = hostPath_;
        // A visible marker in place of a real clear sequence, so that an expected output can show
        // where CLS acted.
        hooks.clearSequence = [] { return std::string("<clear>"); };
        // The hook holds this counter by reference. It is declared before the interpreter and so
        // outlives it.
        int looks = 0;
        // The count is compared with ==, so one look at most finds Ctrl-C; a batch that goes on
        // after the answer N is not stopped again. With 0 the hook stays unset.
        if (interruptAt > 0)
            hooks.interruptCheck = [&looks, interruptAt] { return ++looks == interruptAt; };
        Interpreter interpreter(state_, environment_, out, in, std::move(hooks));
        interpreter.runBatch(BatchText::fromBytes(text), std::move(parameters));
        return out.str();
    }

    // A host program of the test: a shell script.
    static void putScript(const fs::path& path, const std::string& body) {
        // A bare name such as "KEEP" has an empty parent path, which cannot be created as a
        // folder, so "." takes its place.
        fs::create_directories(path.parent_path().empty() ? "." : path.parent_path());
        putFile(path, "#!/bin/sh\n" + body + "\n");
        // The owner's execute permission is what lets the host start the script.
        fs::permissions(path, fs::perms::owner_all);
    }

    DosState state_;
    DosEnvironment environment_;
    // Copied into the hooks by each run(), so a test has to set it before the call. Left empty, it
    // gives the interpreter no host folders to search.
    std::string hostPath_;
};

struct BatchCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its table.
    const char* what;
    std::map<std::string, std::string> files;  // in C:\ (a "/" makes the folder)
    // Given without "@echo off" and without line ends; the test body adds both.
    std::vector<std::string> lines;
    std::vector<std::string> parameters;  // %0 first
    // The complete output, compared byte for byte, CR LF included.
    const char* output;
};

class BatchLines : public BatchLanguage, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchLines, ShowWhatDosShowed) {
    const BatchCase& c = GetParam();
    for (const auto& [name, bytes] : c.files) {
        fs::path path(name);
        // "SUB/X.TXT" makes SUB and then the file. "D.TXT/" has the parent "D.TXT" but no file
        // name, so it makes the folder and writes nothing.
        if (path.has_parent_path()) fs::create_directories(path.parent_path());
        if (path.has_filename()) putFile(path, bytes);
    }
    // Keeps prompts and command lines out of the expected outputs; a case about echoing turns it
    // on again itself.
    std::vector<std::string> lines = {"@echo off"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(run(crlf(lines), c.parameters), c.output);
}

std::string caseName(const ::testing::TestParamInfo<BatchCase>& info) {
    return info.param.what;
}

// Even a batch without parameters has its name as %0; %1 and up are then empty.
const std::vector<std::string> NoParameters = {"T"};

// The name is put in upper case, the value is kept as typed, and blanks around the equals sign
// belong to them: "set a = x" makes the variable "A " with the value " x". An empty value removes
// the variable. Expansion comes before SET sees its line, so with P at "a", "set p=%p%;b" arrives
// as "set p=a;b". In the same way 50%% is stored as 50%, and the unset %w% becomes nothing.
INSTANTIATE_TEST_SUITE_P(
    Set, BatchLines,
    ::testing::Values(
        BatchCase{"lists_in_upper_case_in_order",
                  {},
                  {"set b=2", "set a = x", "set"},
                  NoParameters,
                  "B=2\r\nA = x\r\n"},
        BatchCase{"clears", {}, {"set a=1", "set A=", "set"}, NoParameters, ""},
        BatchCase{"replaces_any_case", {}, {"set a=1", "set A=2", "set"}, NoParameters, "A=2\r\n"},
        BatchCase{"expands", {}, {"set v=50%%", "echo [%V%] [%w%]"}, NoParameters, "[50%] []\r\n"},
        BatchCase{"without_equals_is_syntax_error",
                  {},
                  {"set novalue"},
                  NoParameters,
                  "Syntax error\r\n"},
        BatchCase{"grows_from_itself",
                  {},
                  {"set p=a", "set p=%p%;b", "echo %p%"},
                  NoParameters,
                  "a;b\r\n"}),
    caseName);

// PATH puts its value in upper case, while PROMPT stores its codes as typed and turns them into
// text when a prompt is shown. A lone semicolon removes the path, so the next PATH reports that
// there is none. With echo on, an empty line goes before each prompt. In "[$$$q$b$l$h]" the codes
// give a dollar sign, an equals sign, a bar, a less-than sign and, for $h, backspace, blank,
// backspace, which rubs out the character before it.
INSTANTIATE_TEST_SUITE_P(
    PathAndPrompt, BatchLines,
    ::testing::Values(
        BatchCase{"no_path", {}, {"path"}, NoParameters, "No Path\r\n"},
        BatchCase{"path_in_upper_case",
                  {},
                  {"path c:\\dos;c:\\util", "path", "echo %path%"},
                  NoParameters,
                  "PATH=C:\\DOS;C:\\UTIL\r\nC:\\DOS;C:\\UTIL\r\n"},
        BatchCase{
            "path_with_equals", {}, {"path=c:\\bin", "path"}, NoParameters, "PATH=C:\\BIN\r\n"},
        BatchCase{"path_semicolon_clears",
                  {},
                  {"path c:\\dos", "path ;", "path", "path c:\\dos", "path;", "path"},
                  NoParameters,
                  "No Path\r\nNo Path\r\n"},
        BatchCase{"prompt_codes",
                  {},
                  {"prompt $n$g", "echo on", "rem one", "@prompt [$$$q$b$l$h]", "rem two"},
                  NoParameters,
                  "\r\nC>rem one\r\n\r\n[$=|<\b \b]rem two\r\n"},
        BatchCase{"prompt_alone_is_the_default",
                  {},
                  {"prompt x", "prompt", "echo on", "rem"},
                  NoParameters,
                  "\r\nC:\\>rem\r\n"},
        BatchCase{"prompt_is_set_in_the_environment",
                  {},
                  {"prompt $p$g", "set"},
                  NoParameters,
                  "PROMPT=$p$g\r\n"}),
    caseName);

// SHIFT moves %0 as well, so "a" takes the place of "T". The list may be longer than the ten that
// can be named: of T and 1 to 11, %9 is first "9", and after two shifts it is the entry at index
// 11, "11". CALL splits at commas, semicolons, equals signs, tabs and blanks, a run of blanks
// counting as one separator. GOTO cuts "longlabel2" to "longlabe" and ignores case, so it reaches
// :LONGLABE; a missing label ends the batch after its message.
INSTANTIATE_TEST_SUITE_P(
    Parameters, BatchLines,
    ::testing::Values(
        BatchCase{"zero_to_nine", {}, {"echo %0 %1 %2 [%3]"}, {"T", "a", "b"}, "T a b []\r\n"},
        BatchCase{
            "shift_moves_all", {}, {"shift", "echo %0 %1 [%2]"}, {"T", "a", "b"}, "a b []\r\n"},
        BatchCase{"shift_reaches_past_nine",
                  {},
                  {"echo %9", "shift", "shift", "echo %9"},
                  {"T", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
                  "9\r\n11\r\n"},
        BatchCase{"call_splits_at_dos_separators",
                  {{"SUB.BAT", "@echo %1/%2/%3/%4/%5/%6\r\n"}},
                  {"call sub a,b;c=d\te   f"},
                  NoParameters,
                  "a/b/c/d/e/f\r\n"},
        BatchCase{"goto_compares_eight_characters",
                  {},
                  {"goto longlabel2", "echo skipped", ":LONGLABE", "echo reached"},
                  NoParameters,
                  "reached\r\n"},
        BatchCase{"goto_missing_label_ends_the_batch",
                  {},
                  {"goto nowhere", "echo after"},
                  NoParameters,
                  "Label not found\r\n"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    For, BatchLines,
    ::testing::Values(
        BatchCase{"list_at_dos_separators",
                  {},
                  {"for %%v in (a b,c;d=e) do echo %%v"},
                  NoParameters,
                  "a\r\nb\r\nc\r\nd\r\ne\r\n"},
        BatchCase{"wildcard_gives_the_files",
                  {{"A.TXT", ""}, {"b.txt", ""}, {"C.DAT", ""}, {"D.TXT/", ""}},
                  {"for %%f in (*.txt) do echo %%f"},
                  NoParameters,
                  "A.TXT\r\nB.TXT\r\n"},
        BatchCase{"wildcard_keeps_the_folder_as_typed",
                  {{"SUB/X.TXT", ""}},
                  {"for %%f in (sub\\*.txt) do echo %%f"},
                  NoParameters,
                  "sub\\X.TXT\r\n"},
        BatchCase{"files_and_words_in_order",
                  {{"A.TXT", ""}},
                  {"for %%f in (first *.txt *.none last) do echo %%f"},
                  NoParameters,
                  "first\r\nA.TXT\r\nlast\r\n"},
        BatchCase{"keywords_in_any_case",
                  {},
                  {"FoR %%x In (1 2) dO echo [%%x]"},
                  NoParameters,
                  "[1]\r\n[2]\r\n"},
        BatchCase{"runs_any_command",
                  {{"A.TXT", ""}, {"B.TXT", ""}},
                  {"for %%f in (*.txt) do del %%f", "if not exist *.txt echo gone"},
                  NoParameters,
                  "gone\r\n"},
        BatchCase{"without_in", {}, {"for %%f (a) do echo"}, NoParameters, "Syntax error\r\n"},
        BatchCase{"without_do", {}, {"for %%f in (a) echo %%f"}, NoParameters, "Syntax error\r\n"},
        BatchCase{"without_command", {}, {"for %%f in (a) do"}, NoParameters, "Syntax error\r\n"},
        BatchCase{"without_variable", {}, {"for in (a) do echo"}, NoParameters, "Syntax error\r\n"},
        BatchCase{"nested",
                  {},
                  {"for %%a in (1) do for %%b in (2) do echo x"},
                  NoParameters,
                  "FOR cannot be nested\r\n"}),
    caseName);

// EXIST finds files but not folders: "sub" fails, while "sub\nul" succeeds because NUL is present
// in each folder that exists. Device names exist everywhere, even with an extension. Comparing
// respects case and allows blanks around the equals signs. An empty %1 turns "if %1==x" into "if
// ==x", a syntax error, which is why batch files put quotes on both sides. ERRORLEVEL n holds when
// the status is n or higher; with no program run it is 0, so 0 holds and 1 does not. A true
// condition without a command is still an error.
INSTANTIATE_TEST_SUITE_P(
    If, BatchLines,
    ::testing::Values(
        BatchCase{"exist",
                  {{"A.TXT", ""}, {"SUB/X.TXT", ""}},
                  {"if exist a.txt echo 1", "if exist SUB\\x.txt echo 2", "if exist b.txt echo 3",
                   "if exist *.txt echo 4", "if exist *.none echo 5", "if not exist b.txt echo 6"},
                  NoParameters,
                  "1\r\n2\r\n4\r\n6\r\n"},
        BatchCase{"exist_folder_by_nul",
                  {{"SUB/X.TXT", ""}},
                  {"if exist sub echo 1", "if exist sub\\nul echo 2", "if exist none\\nul echo 3",
                   "if exist c:\\sub\\NUL echo 4", "if exist q:\\nul echo 5"},
                  NoParameters,
                  "2\r\n4\r\n"},
        BatchCase{"exist_devices",
                  {},
                  {"if exist nul echo 1", "if exist CON echo 2", "if exist prn echo 3",
                   "if exist nul.txt echo 4"},
                  NoParameters,
                  "1\r\n2\r\n3\r\n4\r\n"},
        BatchCase{"compare",
                  {},
                  {"if a==a echo 1", "if a==A echo 2", "if not a==b echo 3", "if a == a echo 4",
                   "if \"%1\"==\"\" echo 5"},
                  NoParameters,
                  "1\r\n3\r\n4\r\n5\r\n"},
        BatchCase{"compare_with_empty_parameter",
                  {},
                  {"if %1==x echo 1"},
                  NoParameters,
                  "Syntax error\r\n"},
        BatchCase{
            "errorlevel",
            {},
            {"if errorlevel 0 echo 1", "if errorlevel 1 echo 2", "if not errorlevel 1 echo 3"},
            NoParameters,
            "1\r\n3\r\n"},
        BatchCase{"errorlevel_not_a_number",
                  {},
                  {"if errorlevel x echo 1"},
                  NoParameters,
                  "Syntax error\r\n"},
        BatchCase{"without_command",
                  {{"A.TXT", ""}},
                  {"if exist a.txt", "if a==a"},
                  NoParameters,
                  "Syntax error\r\nSyntax error\r\n"}),
    caseName);

// ECHO drops one blank after its name and keeps the rest, so three typed blanks print as two.
// Alone it reports the state, and with a dot it prints an empty line. An @ hides only its own
// line: "@for" does not hide the commands the loop runs, each of which is shown after a prompt
// with its variable filled in, unless the command has its own @ after DO. PAUSE does not hang when
// the input is at its end.
INSTANTIATE_TEST_SUITE_P(
    EchoAndPause, BatchLines,
    ::testing::Values(
        BatchCase{"echo_forms",
                  {},
                  {"echo", "echo.", "echo   two  blanks  ", "echo on", "@echo off", "echo"},
                  NoParameters,
                  "ECHO is off\r\n\r\n  two  blanks  \r\nECHO is off\r\n"},
        BatchCase{"echo_on_shows_lines_but_not_at_lines",
                  {},
                  {"echo on", "rem shown", "@rem hidden", "@echo off"},
                  NoParameters,
                  "\r\nC:\\>rem shown\r\n"},
        BatchCase{"echo_on_shows_each_for_command",
                  {},
                  {"echo on", "@for %%v in (a b) do echo %%v", "@for %%v in (c) do @echo %%v"},
                  NoParameters,
                  "\r\nC:\\>echo a\r\na\r\n\r\nC:\\>echo b\r\nb\r\nc\r\n"},
        BatchCase{"pause",
                  {},
                  {"pause", "echo after"},
                  NoParameters,
                  "Press any key to continue . . .\r\nafter\r\n"}),
    caseName);

// Each PAUSE takes exactly one key, so the characters of the input belong to the pauses in order,
// and the one after a Ctrl-C answers the question.
TEST_F(BatchLanguage, PauseTakesOneKeyAndCtrlCAsksToEnd) {
    // PAUSE reads its key from here when redirected, which leaves the Ctrl-C in the console input
    // for the second PAUSE.
    putFile("KEY.TXT", "k");
    struct Case {
        std::vector<std::string> lines;
        const char* keys;
        const char* output;
    };
    // The cases write this message as a bare "P" line to stay readable; the loop below puts the
    // full text back.
    const std::string pressed = "Press any key to continue . . .\r\n";
    // Y inside the FOR ends the loop and the batch together: the first round takes "x", the second
    // takes Ctrl-C, and neither a third message nor "after" appears. N goes on with the line after
    // the PAUSE.
    for (const Case& c : std::vector<Case>{
             {{"pause", "pause", "echo after"}, "ab", "P\r\nP\r\nafter\r\n"},
             {{"pause", "echo after"}, "", "P\r\nafter\r\n"},
             {{"pause", "echo after"}, "\x03y", "P\r\n^C\r\nTerminate batch job (Y/N)? Y\r\n"},
             {{"pause", "echo after"},
              "\x03n",
              "P\r\n^C\r\nTerminate batch job (Y/N)? N\r\nafter\r\n"},
             {{"for %%v in (1 2 3) do pause", "echo after"},
              "x\x03y",
              "P\r\nP\r\n^C\r\nTerminate batch job (Y/N)? Y\r\n"},
             {{"pause < key.txt", "pause", "echo after"},
              "\x03y",
              "P\r\nP\r\n^C\r\nTerminate batch job (Y/N)? Y\r\n"},
         }) {
        std::vector<std::string> lines = {"@echo off"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        std::string expected = c.output;
        // The search resumes behind the text just put in, so each short form is replaced once:
        // after a replacement at 0 it goes on at 33, the length of the message with its line end.
        for (std::size_t at = expected.find("P\r\n"); at != std::string::npos;
             at = expected.find("P\r\n", at + pressed.size()))
            expected.replace(at, 3, pressed);
        EXPECT_EQ(run(crlf(lines), {"T"}, c.keys), expected) << c.lines.front() << c.keys;
    }
}

// Redirected or piped, CLS sends nothing at all, so both files exist but are empty. On the console
// the marker comes without a line end, and "after" follows it directly.
TEST_F(BatchLanguage, ClsClearsOnlyTheConsole) {
    putScript("KEEP", "cat > PIPED.TXT");
    EXPECT_EQ(
        run(crlf({"@echo off", "echo before", "cls", "echo after", "cls > out.txt", "cls | keep"})),
        "before\r\n<clear>after\r\n");
    EXPECT_EQ(fileBytes("OUT.TXT"), "");
    EXPECT_EQ(fileBytes("PIPED.TXT"), "");
}

// The status 3 satisfies ERRORLEVEL 3 but not 4, and it outlasts the IF lines that test it.
TEST_F(BatchLanguage, ErrorlevelIsTheHostProgramsExitStatus) {
    putScript("QUIT3", "exit 3");
    EXPECT_EQ(run(crlf({"@echo off", "quit3", "if errorlevel 3 echo three",
                        "if errorlevel 4 echo four", "if not errorlevel 4 echo below"})),
              "three\r\nbelow\r\n");
}

// The programs lie in subfolders so that none is found in the current folder, which would hide the
// order of the two paths.
TEST_F(BatchLanguage, ProgramsAreFoundAlongTheDosPathBeforeTheHostPath) {
    putScript("TOOLS/HELLO", "echo tools");
    putScript("HOST/HELLO", "echo host");
    putScript("HOST/ONLYHOST", "echo only host");
    hostPath_ = (fs::current_path() / "HOST").string();
    struct Case {
        const char* path;
        const char* output;
    };
    // The last path has a folder that does not exist, a drive that is not mapped and a folder
    // without a drive letter. The first two are passed over and the third is taken on the current
    // drive, so TOOLS still comes before HOST.
    for (const Case& c :
         {Case{"path c:\\tools", "tools\nonly host\n"}, Case{"path ;", "host\nonly host\n"},
          Case{"path c:\\missing;q:\\x;\\TOOLS", "tools\nonly host\n"}}) {
        // The single > starts OUT.TXT afresh, so nothing from the case before remains. The scripts
        // write to the file alone, which leaves the console output empty.
        EXPECT_EQ(run(crlf({"@echo off", c.path, "hello > out.txt", "onlyhost >> out.txt"})), "");
        EXPECT_EQ(fileBytes("OUT.TXT"), c.output) << c.path;
    }
}

TEST_F(BatchLanguage, HostProgramsGetTheEnvironmentAndThePathAsHostFolders) {
    fs::create_directory("TOOLS");
    // Prints the three values between bars, so that an empty one still shows. The shell cannot
    // tell an unset variable from an empty one here.
    putScript("SHOWENV", "printf '%s|%s|%s\\n' \"$GREETING\" \"$PATH\" \"$BRINDLE_DOS_PATH\"");
    hostPath_ = "/usr/bin:/bin";
    // Drive Q: is not mapped, so its folder is left out of the host's PATH but stays in
    // BRINDLE_DOS_PATH, which carries the DOS form unchanged. The second call, after both are
    // cleared, sees only the host folders.
    run(crlf({"@echo off", "set greeting=hi there", "path c:\\tools;q:\\none", "showenv > out.txt",
              "set greeting=", "path ;", "showenv >> out.txt"}));
    const std::string tools = (fs::current_path() / "TOOLS").string();
    EXPECT_EQ(fileBytes("OUT.TXT"),
              "hi there|" + tools + ":/usr/bin:/bin|C:\\TOOLS;Q:\\NONE\n" + "|/usr/bin:/bin|\n");
}

// The host's PATH goes to hostPath and never becomes the DOS path, which comes from
// BRINDLE_DOS_PATH. If that is absent the path is C:\DOS; if it is present but empty there is no
// path at all.
TEST(StartingEnvironment, KeepsTheDosPathApartFromTheHostPath) {
    struct Case {
        std::vector<std::string> entries;
        const char* set;  // what SET lists
        const char* hostPath;
    };
    // The names in BRINDLE_DOS_ENV match in any case, may have blanks after the commas, and are
    // ignored if the host has no such variable. The listing follows the order of the host's
    // entries, not of that list, so HOME comes before TERM. A COMSPEC from the host is kept, and
    // defaults are added at the end.
    for (const Case& c :
         {Case{{"HOME=/root", "PATH=/usr/bin:/bin"},
               "PATH=C:\\DOS\nCOMSPEC=C:\\COMMAND.COM\n",
               "/usr/bin:/bin"},
          // Host variables are listed when BRINDLE_DOS_ENV names them, the prompt always.
          Case{{"HOME=/root", "TERM=xterm", "TMUX=/tmp/x", "PROMPT=$N$G",
                "BRINDLE_DOS_ENV=term, home,none"},
               "HOME=/root\nTERM=xterm\nPROMPT=$N$G\nPATH=C:\\DOS\nCOMSPEC=C:\\COMMAND.COM\n",
               ""},
          Case{{"PATH=/bin", "BRINDLE_DOS_PATH=C:\\UTIL;D:\\", "COMSPEC=/opt/command_com"},
               "COMSPEC=/opt/command_com\nPATH=C:\\UTIL;D:\\\n",
               "/bin"},
          Case{{"BRINDLE_DOS_PATH="}, "COMSPEC=C:\\COMMAND.COM\n", ""},
          // The command tail an outer interpreter handed over is not kept.
          Case{{"BRINDLE_DOS_TAIL=/c  x", "PATH=/bin"},
               "PATH=C:\\DOS\nCOMSPEC=C:\\COMMAND.COM\n",
               "/bin"}}) {
        StartingEnvironment starting = environmentFromHost(c.entries);
        std::string set;
        // The dos flag decides what SET shows; variables without it are left out of the
        // comparison.
        for (const auto& [name, value, dos] : starting.dos.variables())
            if (dos) set += name + "=" + value + "\n";
        EXPECT_EQ(set, c.set);
        EXPECT_EQ(starting.hostPath, c.hostPath);
    }
}

// Sends an environment out as host entries and reads it back, so the two conversions are checked
// against each other without starting a program.
TEST_F(BatchLanguage, AChildInterpreterGoesOnWithTheSamePath) {
    fs::create_directory("DOS");
    fs::create_directory("UTIL");
    const DriveTable drives = drivesOfTest();
    const std::string c = fs::current_path().string();
    DosEnvironment parent;
    parent.set("PATH", "C:\\DOS;C:\\UTIL");
    parent.set("X", "1");
    std::vector<std::string> entries =
        environmentForHostProgram(parent, "/usr/bin", drives, DosLocation{'C', "\\"});
    StartingEnvironment child = environmentFromHost(entries);
    EXPECT_EQ(child.dos.value("PATH"), "C:\\DOS;C:\\UTIL");
    EXPECT_EQ(child.dos.value("X"), "1");
    // What the parent's SET listed, the child's lists too.
    EXPECT_TRUE(std::any_of(child.dos.variables().begin(), child.dos.variables().end(),
                            [](const EnvironmentVariable& v) { return v.name == "X" && v.dos; }));
    // The parent's DOS folders come first in the PATH it hands over, and the child takes that
    // whole PATH as its host path.
    EXPECT_EQ(child.hostPath, c + "/DOS:" + c + "/UTIL:/usr/bin");
    // Having no path must survive the trip too. Without any word of it the child would fall back
    // to C:\DOS.
    parent.remove("PATH");
    child = environmentFromHost(
        environmentForHostProgram(parent, "/usr/bin", drives, DosLocation{'C', "\\"}));
    EXPECT_FALSE(child.dos.find("PATH"));
}

TEST_F(BatchLanguage, CallNestsUpToItsLimitAndThenEndsEveryBatch) {
    putFile("SELF.BAT", crlf({"@echo off", "echo in", "call self", "echo after"}));
    std::string expected;
    // The calling batch is the first of the 16 levels, which leaves 15 for SELF.BAT. The next CALL
    // fails and ends all of them, so neither "after" nor "caller" is printed.
    for (int i = 0; i < 15; ++i) expected += "in\r\n";  // under the batch that called first
    expected += "Batch files nested too deep: at most 16 may CALL each other\r\n";
    EXPECT_EQ(run(crlf({"@call self", "@echo caller"})), expected);
}

// Without CALL the second batch takes the place of the first, so there is nothing to return to and
// "never" is not printed.
TEST_F(BatchLanguage, CallReturnsAndAChainedBatchDoesNot) {
    putFile("SUB.BAT", crlf({"@echo sub %1"}));
    EXPECT_EQ(run(crlf({"@echo off", "call sub one", "echo back", "sub two", "echo never"})),
              "sub one\r\nback\r\nsub two\r\n");
}

TEST_F(BatchLanguage, CtrlCAsksWhetherToEndTheBatch) {
    const std::string batch = crlf({"@echo off", "echo 1", "echo 2", "echo 3"});
    struct Case {
        const char* answer;
        const char* output;
    };
    // The third look comes before "echo 2", after one look each for "@echo off" and "echo 1". A
    // key other than Y or N is passed over, so "xN" counts as N and the waiting line still runs.
    // Input at its end counts as yes, with no letter shown.
    for (const Case& c : {Case{"y", "1\r\n^C\r\nTerminate batch job (Y/N)? Y\r\n"},
                          Case{"xN", "1\r\n^C\r\nTerminate batch job (Y/N)? N\r\n2\r\n3\r\n"},
                          Case{"", "1\r\n^C\r\nTerminate batch job (Y/N)? \r\n"}})
        EXPECT_EQ(run(batch, {"T"}, c.answer, 3), c.output) << c.answer;
}

// Only the interrupt ends this loop, so the check has to be made on each round of a GOTO too. Y
// ends the caller along with the loop.
TEST_F(BatchLanguage, CtrlCStopsARunawayBatchAndItsCallers) {
    putFile("LOOP.BAT", crlf({"@echo off", ":top", "goto top"}));
    EXPECT_EQ(run(crlf({"@echo off", "call loop", "echo caller goes on"}), {"T"}, "y", 5000),
              "^C\r\nTerminate batch job (Y/N)? Y\r\n");
}

TEST_F(BatchLanguage, CtrlCStopsAForOverManyFiles) {
    for (int i = 0; i < 50; ++i) putFile("F" + std::to_string(i) + ".TXT", "");
    // The looks are made for "@echo off", for the FOR line and then before each file's command, so
    // the fifth comes before the third file, and two names have been printed.
    const std::string output =
        run(crlf({"@echo off", "for %%f in (*.txt) do echo %%f", "echo after"}), {"T"}, "y", 5);
    EXPECT_EQ(output, "F0.TXT\r\nF1.TXT\r\n^C\r\nTerminate batch job (Y/N)? Y\r\n");
}

}  // namespace
}  // namespace brindle::dos

namespace brindle::dos {
namespace {

// What the folder holds, as "NAME=bytes" entries, to see that nothing else was touched.
std::vector<std::string> folderState() {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(fs::current_path()))
        entries.push_back(fs::relative(entry.path()).string() + "=" +
                          (entry.is_regular_file() ? fileBytes(entry.path()) : "<folder>"));
    // A directory is walked in no fixed order; sorting makes two snapshots comparable.
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST_F(BatchLanguage, BinaryGarbageIsBadCommandsAndTouchesNoFile) {
    putFile("KEEP.TXT", "kept");
    std::string garbage;
    std::string expected;
    // A fixed start gives the same bytes on each run, so a failure can be repeated. Being
    // unsigned, the value wraps on overflow.
    unsigned seed = 12345;
    for (int line = 0; line < 40; ++line) {
        std::string bytes;
        for (int i = 0; i < 30; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Keeps each byte within 0x80 to 0xFF; a remainder of 0x41 gives 0xC1. No line end,
            // blank, percent or redirection sign can arise, so each line stays one unknown
            // command.
            bytes += static_cast<char>(0x80 + (seed >> 16) % 0x80);
        }
        garbage += bytes + "\r\n";
        // Echo is still on in this batch, so each line is shown after the prompt before its error.
        expected += "\r\nC:\\>" + bytes + "\r\nBad command or file name\r\n";
    }
    const std::vector<std::string> before = folderState();
    EXPECT_EQ(run(garbage), expected);
    EXPECT_EQ(folderState(), before);
}

TEST_F(BatchLanguage, ANulByteEndsItsLine) {
    putFile("A.TXT", "a");
    // The lengths are given because a string made from a plain literal would end at its first NUL.
    // Each line is cut there: "ec" is an unknown command, and DEL gets only a.txt, with the
    // redirection lost, so MADE.TXT is not created.
    const std::string batch = std::string("@echo off\r\necho one\0two\r\nec\0ho x\r\n", 34) +
                              std::string("del a.txt\0 b.txt > made.txt\r\n", 29) + "echo end\r\n";
    EXPECT_EQ(run(batch), "one\r\nBad command or file name\r\nend\r\n");
    EXPECT_FALSE(fs::exists("MADE.TXT"));
    EXPECT_FALSE(fs::exists("A.TXT"));
}

// A line holds 127 characters, of which "echo " takes 5 and leaves 122. The rest is dropped and
// not run as a further line.
TEST_F(BatchLanguage, ALineOfTenThousandCharactersIsCut) {
    EXPECT_EQ(run(crlf({"@echo off", "echo " + std::string(10000, 'x'), "echo next"})),
              std::string(122, 'x') + "\r\nnext\r\n");
}

TEST_F(BatchLanguage, ForOverTenThousandFiles) {
    // Adding 10000 gives all names five digits, so order by name is also order by number.
    for (int i = 0; i < 10000; ++i) putFile("F" + std::to_string(10000 + i) + ".TXT", "");
    const std::string output = run(crlf({"@echo off", "for %%f in (*.txt) do echo %%f"}));
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 10000);
    EXPECT_EQ(output.substr(0, 12), "F10000.TXT\r\n");
    EXPECT_EQ(output.substr(output.size() - 12), "F19999.TXT\r\n");
}

// The text is over a megabyte, more than a host pipe usually holds. HEAD stops after one line and
// QUITS reads nothing, yet the batch must go on to "done" with no error shown.
TEST_F(BatchLanguage, APipeIntoAProgramThatEndsEarly) {
    std::string big;
    for (int i = 0; i < 100000; ++i) big += "line " + std::to_string(i) + "\r\n";
    putFile("BIG.TXT", big);
    putScript("QUITS", "exit 0");
    hostPath_ = "/usr/bin:/bin";
    EXPECT_EQ(run(crlf({"@echo off", "type big.txt | head -n 1 > out.txt", "type big.txt | quits",
                        "echo done"})),
              "done\r\n");
    EXPECT_EQ(fileBytes("OUT.TXT"), "line 0\r\n");
    EXPECT_EQ(fileBytes("BIG.TXT"), big);
}

}  // namespace
}  // namespace brindle::dos
