// The same batch files run in a real DOSBox (headless) and in COMMAND.COM, compared on what
// they print and on the files they leave. Where DOSBox's own shell is known to differ from
// DOS, the case says how, and COMMAND.COM is held to what DOS printed instead.
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/process.hpp"
#include "tests/dos/drive_c_fixture.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using testing::crlf;
using testing::putFile;

// Runs each batch file twice in separate folders, in DOSBox and in the command_com program, and
// compares the text and files left. The run folder puts a case's files and T.BAT on C:, the output
// goes to a file on D:, and both are read back as one outcome. Numbers that vary between runs
// become marks. Where a case names a DOSBox fault, recorded DOS text is expected instead, and
// DOSBox must still differ from it. The limit is text because it is an argument of `timeout`.
constexpr const char* RunLimitSeconds = "60";

// The cases fill these fields by position, so the order is fixed, and a new field belongs at the
// end with a default. A case that needs a later field has to give the ones before it too, which is
// why many pass "" for the parameters.
struct DifferentialCase {
    // Becomes part of the test's name, so it must be unique and hold nothing but letters, digits
    // and underscores.
    const char* name;
    // Paths use forward slashes. A key that ends in a slash, such as "SUB/", asks for an empty
    // folder; its text is then not used.
    Files files;                     // in C:\ before the run
    // Written as they stand in the file: a percent sign meant for the batch is doubled (%%x), and
    // a Ctrl-Z can be a line of its own. Each line gets its CR LF when the file is made.
    std::vector<std::string> batch;  // the lines of C:\T.BAT
    // Empty, not null, when there are none, because `commandLine` reads its first character.
    const char* parameters = "";     // after "T.BAT" on the command line
    // Set where DOSBox's shell is known to print otherwise than DOS: what its fault is, and
    // what DOS printed, which COMMAND.COM must print.
    const char* dosboxFault = nullptr;
    // Compared with output that has been through `comparable`, so a serial number must be written
    // <serial> and the free space <free>. An empty text is an expectation too: in rename_by_mask
    // DOS printed nothing.
    std::string dosOutput = {};
    // Set where the fault also changes the files: what DOS left in C:\.
    std::optional<Files> dosFiles = std::nullopt;
};

// What a run printed and left.
struct Outcome {
    // The text of D:\OUT.TXT; empty both when the batch printed nothing and when the file was
    // never made.
    std::string output;
    // What C: holds after the run, without T.BAT, in the form `filesIn` gives.
    Files files;
};

// Reads a folder tree into a map from relative path to contents. A folder is entered with "/" as
// its contents, so an empty folder SUB is {"SUB", "/"} and differs from an empty file, whose
// contents are "". The map sorts its keys, so the order in which the host lists entries has no
// effect on a comparison.
Files filesIn(const fs::path& folder) {
    Files found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        found[fs::relative(entry.path(), folder).generic_string()] =
            entry.is_directory() ? "/" : testing::fileBytes(entry.path());
    return found;
}

// The serial number and the free space change from folder to folder and from one moment to
// the next; the rest of the volume lines does not.
std::string comparable(const std::string& output) {
    // Static, so the pattern is compiled on the first call and not again for every case. It asks
    // for exactly four upper-case hex digits on each side; a number in another form stays in the
    // text and makes the comparison fail.
    static const std::regex Serial("Serial Number is [0-9A-F]{4}-[0-9A-F]{4}");
    return testing_drive::withoutFreeBytes(
        std::regex_replace(output, Serial, "Serial Number is <serial>"));
}

// One run's own folder: C:\ with the case's files and the batch, and D:\ for the output.
class RunFolder {
  public:
    // `base` must be a folder that no other run uses, since whatever already lies below it would
    // count as left by the batch. The two runners pass different subfolders for that reason.
    RunFolder(const fs::path& base, const DifferentialCase& c) : root_(base) {
        fs::create_directories(driveC());
        fs::create_directories(driveD());
        Files files = c.files;
        // Set on a copy, after the case's own files, so the batch wins should a case name a T.BAT
        // as well.
        files["T.BAT"] = crlf(c.batch);
        // T.BAT is placed together with the other files and not written separately, as dir_layout
        // expects the same date and time on all of them.
        testing_drive::placeFiles(driveC(), files);
    }
    fs::path driveC() const { return root_ / "c"; }
    // The output goes to a drive of its own so that OUT.TXT neither shows up in a DIR of C: nor
    // counts among the files left there.
    fs::path driveD() const { return root_ / "d"; }
    const fs::path& root() const { return root_; }

    // To be called after the program has ended, as it reads the folders at that moment.
    Outcome outcome() const {
        Outcome result;
        // A run that failed before the redirection opened leaves no file. That gives an empty text
        // here, which then fails against the expected one, instead of an error while reading.
        if (fs::exists(driveD() / "OUT.TXT"))
            result.output = testing::fileBytes(driveD() / "OUT.TXT");
        result.files = filesIn(driveC());
        // T.BAT belongs to the test and not to the result. Some batches delete it or add lines to
        // it, so it is left out of the comparison; erasing a name that is not there does nothing.
        result.files.erase("T.BAT");
        return result;
    }

  private:
    fs::path root_;
};

// Both programs get this same line, for example "T.BAT one two three > D:\OUT.TXT". The
// redirection is around the whole batch, so it has to survive commands in the batch that redirect
// their own output, which several cases test.
std::string commandLine(const DifferentialCase& c) {
    std::string line = "T.BAT";
    if (*c.parameters) line += std::string(" ") + c.parameters;
    return line + " > D:\\OUT.TXT";
}

// DOSBox with a configuration of its own and a home of its own, so the user's is never read
// nor written; `timeout` ends it by its process id should a batch wait for ever.
Outcome runInDosbox(const std::string& dosbox, const DifferentialCase& c, const fs::path& base) {
    RunFolder folder(base / "dosbox", c);
    const fs::path home = folder.root() / "home";
    // The home folder lies beside the drives, so the settings DOSBox writes there do not appear
    // among the files of C:.
    fs::create_directories(home);
    // The autoexec lines run in order: both drives are mounted, C: becomes current so that T.BAT
    // is found, the batch runs under a second shell, and `exit` then closes DOSBox. Without that
    // last line DOSBox would wait at its prompt until the time limit. The paths are quoted so that
    // a blank in them does not split the argument.
    putFile(folder.root() / "run.conf", "[cpu]\ncycles=max\n[autoexec]\nmount c \"" +
                                            folder.driveC().string() + "\"\nmount d \"" +
                                            folder.driveD().string() + "\"\nc:\ncommand /c " +
                                            commandLine(c) + "\nexit\n");
    SpawnOptions options;
    // DOSBox's own messages go to a log outside both drives, which keeps them apart from the
    // output of the batch and leaves them to be read while the folder exists.
    options.outputFile = (folder.root() / "dosbox.log").string();
    options.errorFile = options.outputFile;
    // PATH is handed on so that programs can still be found, and the dummy drivers let DOSBox
    // start without a screen or a sound card.
    options.environment =
        std::vector<std::string>{"HOME=" + home.string(), "PATH=" + environmentValue("PATH"),
                                 "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    // The result of the wait is not looked at. A run that was cut off shows up through its text
    // and files, which are compared as far as they got.
    spawnAndWait("timeout",
                 {RunLimitSeconds, dosbox, "-conf", (folder.root() / "run.conf").string()},
                 options);
    return folder.outcome();
}

// The counterpart of `runInDosbox`: the same kind of folder, the same line and the same time
// limit, so that a difference in the outcome comes from the shell and not from the setting.
Outcome runInCommandCom(const DifferentialCase& c, const fs::path& base) {
    RunFolder folder(base / "ours", c);
    SpawnOptions options;
    // Starting in the folder of C: does what the "c:" line does in the DOSBox settings: T.BAT is
    // found without a path.
    options.workingDirectory = folder.driveC().string();
    options.outputFile = (folder.root() / "command.log").string();
    options.errorFile = options.outputFile;
    // The drives are given as host folders. Drive D: has to be the folder `outcome` reads from, or
    // the redirected output would be missed. The printer's file lies beside the drives, so
    // printer_devices_make_no_files can expect nothing but SUB on C:.
    options.environment = std::vector<std::string>{
        "HOME=" + folder.root().string(), "PATH=" + environmentValue("PATH"),
        "BRINDLE_DRIVE_C=" + folder.driveC().string(),
        "BRINDLE_DRIVE_D=" + folder.driveD().string(),
        // the printer, never a real one
        "BRINDLE_PRN=" + (folder.root() / "printed.txt").string()};
    // The program is taken from the build's own folder by its full path, so another command_com on
    // the PATH cannot be tested by mistake.
    spawnAndWait(
        "timeout",
        {RunLimitSeconds, std::string(BRINDLE_BIN_DIR) + "/command_com", "/C", commandLine(c)},
        options);
    return folder.outcome();
}

// One temporary folder serves both runs of a case, which divide it into "dosbox" and "ours".
class DosboxDifferential : public testing::InTemporaryDirectory,
                           public ::testing::WithParamInterface<DifferentialCase> {};

TEST_P(DosboxDifferential, PrintsAndLeavesWhatDosDid) {
    // Without DOSBox the whole case is skipped, even one with a recorded DOS text, because the
    // reference run is needed in both branches below.
    std::optional<std::string> dosbox = findHostProgram("dosbox");
    if (!dosbox) GTEST_SKIP() << "DOSBox is not installed (Debian package dosbox)";
    const DifferentialCase& c = GetParam();
    // DOSBox runs for marked cases as well: its text shows whether the fault is still there, and
    // its files are the expectation unless the case gives others.
    Outcome reference = runInDosbox(*dosbox, c, directory_.path());
    Outcome ours = runInCommandCom(c, directory_.path());
    // A null fault means that DOSBox is taken at its word. An empty string would not do, as it is
    // the pointer that is tested.
    if (c.dosboxFault == nullptr) {
        EXPECT_EQ(comparable(ours.output), comparable(reference.output));
    } else {
        // `dosOutput` is compared as written, without passing through `comparable`, and so must
        // already contain the marks.
        EXPECT_EQ(comparable(ours.output), c.dosOutput);
        // Keeps the marks honest: a marked case fails once DOSBox prints the DOS text. The check
        // looks at the text alone, so a fault that shows just in the files cannot be marked this
        // way; the output has to differ too. In rename_by_mask, for instance, DOSBox must print
        // something where DOS printed nothing.
        EXPECT_NE(comparable(reference.output), c.dosOutput)
            << "DOSBox now prints what DOS did: the fault mark \"" << c.dosboxFault << "\" can go";
    }
    // The files are checked on their own, whatever the text gave. A fault in wording needs no
    // `dosFiles`, since DOSBox still left the right files; a fault that changes them does, as in
    // copy_onto_itself.
    EXPECT_EQ(ours.files, c.dosFiles.value_or(reference.files));
}

// The usual first line of a batch. Its length counts where T.BAT itself is listed: 9 characters
// and CR LF make 11 bytes, and "dir" with its CR LF adds 5, which gives the 16 bytes shown in
// dir_layout. In dir_wide the file has 11 + 8 = 19 bytes, and 7 + 1 + 19 is the total of 27.
const std::string EchoOff = "@echo off";

// A text of several of the blocks a file is read in: 20 000 numbered lines.
std::string bigText() {
    std::string text;
    // The number in each line makes a lost, repeated or misplaced block visible. A line has 23
    // bytes besides its number, so the text comes to 20,000 x 23 + 88,890 digits = 548,890 bytes.
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + " of the big text\r\n";
    return text;
}

// Some expected texts follow from limits. In an_expanded_line_cut_at_127 the line keeps 127
// characters: "echo " takes 5, which leaves 122 of the 200 x. In goto_compares_eight_characters
// both labels begin with "labelnam", so labelnam2 reaches labelname1. Joining files as text adds a
// Ctrl-Z, so C.TXT ends in \x1A, while a plain copy adds none. The cases that append to T.BAT need
// the file read line by line, or the added lines would be missed. Answers through a pipe are used
// up one per question: "yn" deletes A.TXT and keeps B.TXT.
INSTANTIATE_TEST_SUITE_P(
    Batches, DosboxDifferential,
    ::testing::Values(
        DifferentialCase{
            "echo_texts", {}, {EchoOff, "echo hello", "echo   two  blanks", "echo.", "echo end."}},
        DifferentialCase{
            "set_and_expand",
            {},
            {EchoOff, "set NAME=World", "echo Hello %NAME%!", "set name=", "echo [%NAME%] 100%%"}},
        DifferentialCase{"parameters_and_shift",
                         {},
                         {EchoOff, "echo %0 %1 %2", "shift", "echo %0 %1 %2"},
                         "one two three"},
        DifferentialCase{"if_exist_and_strings",
                         {{"A.TXT", "a"}},
                         {EchoOff, "if exist a.txt echo yes", "if not exist b.txt echo no",
                          "if exist *.txt echo wild", "if abc==abc echo same",
                          "if not abc==ABC echo case counts"}},
        DifferentialCase{"goto_skips_lines",
                         {},
                         {EchoOff, "goto skip", "echo not shown", ":skip", "echo after"}},
        DifferentialCase{"if_errorlevel_without_programs",
                         {},
                         {EchoOff, "if errorlevel 0 echo zero",
                          "if not errorlevel 1 echo below one", "if errorlevel 1 echo not shown"}},
        DifferentialCase{
            "if_exist_a_folder",
            {{"SUB/", ""}},
            {EchoOff, "if exist sub\\nul echo folder", "if not exist none\\nul echo none"}},
        DifferentialCase{"call_returns_to_the_caller",
                         {{"S.BAT", "@echo off\r\necho in s %1\r\n"}},
                         {EchoOff, "call s.bat x", "echo back"},
                         "",
                         "DOSBox ends a COMMAND /C batch when a CALLed batch returns",
                         "in s x\r\nback\r\n"},
        DifferentialCase{"goto_a_missing_label",
                         {},
                         {EchoOff, "goto nowhere", "echo not shown"},
                         "",
                         "DOSBox words the message in its own way",
                         "Label not found\r\n"},
        DifferentialCase{"for_over_a_list",
                         {},
                         {EchoOff, "for %%x in (one two,three) do echo [%%x]"},
                         "",
                         "DOSBox's shell has no FOR",
                         "[one]\r\n[two]\r\n[three]\r\n"},
        DifferentialCase{"type_shows_a_file",
                         {{"NOTE.TXT", "first line\r\nsecond line\r\n"}},
                         {EchoOff, "type note.txt"}},
        DifferentialCase{"folders_made_entered_and_removed",
                         {},
                         {EchoOff, "md sub", "md sub\\deeper", "cd sub", "cd", "cd deeper", "cd",
                          "cd ..\\..", "cd", "rd sub\\deeper", "md keep"}},
        DifferentialCase{"rename_and_delete",
                         {{"A.TXT", "a"}, {"B.DAT", "b"}},
                         {EchoOff, "ren a.txt first.txt", "del b.dat"}},
        DifferentialCase{"rename_by_mask",
                         {{"C.DAT", "c"}, {"D.DAT", "d"}},
                         {EchoOff, "ren *.dat *.old"},
                         "",
                         "DOSBox's REN takes no wildcards",
                         "",
                         Files{{"C.OLD", "c"}, {"D.OLD", "d"}}},
        DifferentialCase{"dir_bare",
                         {{"A.TXT", "a"}, {"B.TXT", "bb"}, {"C.DAT", "c"}},
                         {EchoOff, "dir /b *.txt"}},
        DifferentialCase{"remark_makes_its_file",
                         {},
                         {EchoOff, "rem > r.txt", "echo done"},
                         "",
                         "DOSBox loses the outer redirection after a command with its own",
                         "done\r\n"},
        DifferentialCase{"ctrl_z_ends_the_batch",
                         {},
                         {EchoOff, "echo before", "\x1A", "echo after"},
                         "",
                         "DOSBox reads a batch file past its Ctrl-Z",
                         "before\r\n"},
        DifferentialCase{"goto_compares_eight_characters",
                         {},
                         {EchoOff, "goto labelnam2", "echo skipped", ":labelname1", "echo found"},
                         "",
                         "DOSBox compares labels whole, not on their first 8 characters",
                         "found\r\n"},
        DifferentialCase{"delete_star_is_names_without_extension",
                         {{"README", "r"}, {"A.TXT", "a"}},
                         {EchoOff, "del *"}},
        DifferentialCase{"copy_appends_to_the_first",
                         {{"A.TXT", "a\r\n"}, {"B.TXT", "b\r\n"}},
                         {EchoOff, "copy a.txt+b.txt"},
                         "",
                         "DOSBox's own count line, and a join as binary",
                         "A.TXT\r\nB.TXT\r\n        1 file(s) copied\r\n",
                         Files{{"A.TXT", "a\r\nb\r\n\x1A"}, {"B.TXT", "b\r\n"}}},
        DifferentialCase{"lines_echoed",
                         {},
                         {"echo hi", "@echo off", "echo x"},
                         "",
                         "DOSBox shows a line without the empty line before it, ended by LF alone",
                         "\r\nC:\\>echo hi\r\nhi\r\nx\r\n"},
        DifferentialCase{"inner_redirection_keeps_the_outer",
                         {},
                         {EchoOff, "echo a > x.txt", "echo b"},
                         "",
                         "DOSBox loses the outer redirection after a command with its own, and "
                         "the blank before the > sign",
                         "b\r\n",
                         Files{{"X.TXT", "a \r\n"}}},
        DifferentialCase{"messages_of_missing_names",
                         {{"SUB/", ""}},
                         {EchoOff, "type nothere.txt", "md sub", "ren nothere.txt x.txt"},
                         "",
                         "DOSBox words these messages in its own way",
                         "File not found\r\nUnable to create directory\r\n"
                         "Duplicate file name or File not found\r\n"},
        DifferentialCase{"dir_wide",
                         {{"A.TXT", "hello\r\n"}, {"SUB/", ""}, {"LONGER.DAT", "x"}},
                         {EchoOff, "dir /w"},
                         "",
                         "DOSBox shows no volume lines and its own totals",
                         "\r\n Volume in drive C has no label\r\n Volume Serial Number is "
                         "<serial>\r\n Directory of C:\\\r\n\r\n"
                         "A.TXT           LONGER.DAT      [SUB]           T.BAT\r\n"
                         "        4 file(s)             27 bytes\r\n"
                         "<free> bytes free\r\n"},
        DifferentialCase{"copy_one_file",
                         {{"A.TXT", "text\r\n"}},
                         {EchoOff, "copy a.txt b.txt"},
                         "",
                         "DOSBox shows the source name and its own count line",
                         "        1 file(s) copied\r\n"},
        DifferentialCase{"copy_wildcards_to_a_mask",
                         {{"A.TXT", "a"}, {"B.TXT", "b"}},
                         {EchoOff, "copy *.txt *.bak"},
                         "",
                         "DOSBox makes a file named *.BAK holding the last source",
                         "A.TXT\r\nB.TXT\r\n        2 file(s) copied\r\n",
                         Files{{"A.TXT", "a"}, {"B.TXT", "b"}, {"A.BAK", "a"}, {"B.BAK", "b"}}},
        DifferentialCase{
            "copy_joined_as_text",
            {{"A.TXT", "one\r\n"}, {"B.TXT", "two\r\n"}},
            {EchoOff, "copy a.txt+b.txt c.txt"},
            "",
            "DOSBox joins as binary: no Ctrl-Z at the end, and its own count line",
            "A.TXT\r\nB.TXT\r\n        1 file(s) copied\r\n",
            Files{{"A.TXT", "one\r\n"}, {"B.TXT", "two\r\n"}, {"C.TXT", "one\r\ntwo\r\n\x1A"}}},
        DifferentialCase{"copy_onto_itself",
                         {{"A.TXT", "a"}},
                         {EchoOff, "copy a.txt a.txt"},
                         "",
                         "DOSBox copies a file onto itself, which empties it",
                         "File cannot be copied onto itself\r\n        0 file(s) copied\r\n",
                         Files{{"A.TXT", "a"}}},
        DifferentialCase{"echo_state",
                         {},
                         {EchoOff, "echo"},
                         "",
                         "DOSBox ends the line with a full stop",
                         "ECHO is off\r\n"},
        DifferentialCase{"delete_missing_file",
                         {},
                         {EchoOff, "del nothere.txt"},
                         "",
                         "DOSBox words the message in its own way",
                         "File not found\r\n"},
        DifferentialCase{"version",
                         {},
                         {EchoOff, "ver"},
                         "",
                         "DOSBox names itself and reports DOS 5.00",
                         "\r\nMS-DOS Version 6.22\r\n"},
        DifferentialCase{"volume_break_verify",
                         {},
                         {EchoOff, "vol", "break", "verify"},
                         "",
                         "DOSBox has no VOL, BREAK nor VERIFY",
                         "\r\n Volume in drive C has no label\r\n Volume Serial Number is "
                         "<serial>\r\nBREAK is off\r\nVERIFY is off\r\n"},
        DifferentialCase{"dir_layout",
                         {{"A.TXT", "hello\r\n"}, {"BIG.DAT", std::string(12345, 'x')}},
                         {EchoOff, "dir"},
                         "",
                         "DOSBox shows no volume lines, four-digit years, 24-hour times and "
                         "its own totals",
                         "\r\n Volume in drive C has no label\r\n Volume Serial Number is "
                         "<serial>\r\n Directory of C:\\\r\n\r\n"
                         "A        TXT             7 05-03-26   2:07p\r\n"
                         "BIG      DAT        12,345 05-03-26   2:07p\r\n"
                         "T        BAT            16 05-03-26   2:07p\r\n"
                         "        3 file(s)         12,368 bytes\r\n"
                         "<free> bytes free\r\n"},
        DifferentialCase{"dir_missing_folder",
                         {},
                         {EchoOff, "dir nowhere\\*.*"},
                         "",
                         "DOSBox shows no volume lines and names the pattern in its message",
                         "\r\n Volume in drive C has no label\r\n Volume Serial Number is "
                         "<serial>\r\n Directory of C:\\NOWHERE\r\n\r\nFile not found\r\n"},
        DifferentialCase{"directory_change_to_missing",
                         {},
                         {EchoOff, "cd nowhere", "md", "rd nowhere"},
                         "",
                         "DOSBox words these messages in its own way",
                         "Invalid directory\r\nRequired parameter missing\r\nInvalid path, "
                         "not directory,\r\nor directory not empty\r\n"},
        DifferentialCase{"dir_bare_in_a_subfolder",
                         {{"SUB/A.TXT", "a"}, {"SUB/B.DAT", "b"}},
                         {EchoOff, "cd sub", "dir /b", "dir /b *.txt", "cd ..", "dir /b sub"}},
        DifferentialCase{"cd_shows_the_dos_name",
                         {{"LONGDIRE/", ""}},
                         {EchoOff, "cd longdirectoryname", "cd", "cd \\", "cd longdire", "cd"}},
        DifferentialCase{"batch_file_deleting_itself",
                         {},
                         {EchoOff, "echo before", "del t.bat", "echo still here"},
                         "",
                         "DOSBox ends a batch file that is gone without a word",
                         "before\r\nBatch file missing\r\n"},
        DifferentialCase{"batch_file_deleting_itself_last",
                         {},
                         {EchoOff, "echo before", "del t.bat"},
                         "",
                         "DOSBox ends a batch file that is gone without a word",
                         "before\r\nBatch file missing\r\n"},
        DifferentialCase{"delete_all_answered_through_a_pipe",
                         {{"SUB/A.TXT", "a"}, {"SUB/B.TXT", "b"}},
                         {EchoOff, "cd sub", "echo y| del *.*", "cd .."},
                         "",
                         "DOSBox's shell runs only the first command of a pipe",
                         "All files in directory will be deleted!\r\nAre you sure (Y/N)?y\r\n",
                         Files{{"SUB", "/"}}},
        DifferentialCase{"printer_devices_make_no_files",
                         {{"SUB/", ""}},
                         {EchoOff, "echo x > prn", "echo y > lpt1.txt", "echo z > sub\\lpt2",
                          "echo w >> PRN.LST", "echo done"},
                         "",
                         "DOSBox takes a device name after a folder for a file, and loses the "
                         "outer redirection after a command with its own",
                         "done\r\n",
                         Files{{"SUB", "/"}}},
        DifferentialCase{"for_over_files",
                         {{"A.TXT", "a"}, {"B.TXT", "b"}},
                         {EchoOff, "for %%f in (*.txt) do echo %%f"},
                         "",
                         "DOSBox's shell has no FOR",
                         "A.TXT\r\nB.TXT\r\n"},
        DifferentialCase{"type_a_file_of_many_blocks",
                         {{"BIG.TXT", bigText() + "\x1A" + "after the end\r\n"}},
                         {EchoOff, "type big.txt", "echo done"}},
        DifferentialCase{"a_batch_file_read_a_line_at_a_time",
                         {},
                         {EchoOff, "echo echo added>> t.bat", "echo first"},
                         "",
                         "DOSBox ends a batch file that is written to while it runs",
                         "first\r\nadded\r\n"},
        DifferentialCase{"goto_a_label_added_while_running",
                         {},
                         {EchoOff, "echo :later>> t.bat", "echo echo after the label>> t.bat",
                          "goto later", "echo skipped"},
                         "",
                         "DOSBox ends a batch file that is written to while it runs",
                         "after the label\r\n"},
        DifferentialCase{"an_expanded_line_cut_at_127",
                         {},
                         {EchoOff, "set LONG=" + std::string(100, 'x'), "echo %LONG%%LONG%"},
                         "",
                         "DOSBox's environment has no room left for 100 characters",
                         std::string(122, 'x') + "\r\n"},
        DifferentialCase{"copy_in_a_batch_replaces_without_asking",
                         {{"A.TXT", "new"}, {"B.TXT", "old"}},
                         {EchoOff, "copy a.txt b.txt"},
                         "",
                         "DOSBox shows the source name and its own count line",
                         "        1 file(s) copied\r\n"},
        DifferentialCase{"copy_asks_with_minus_y",
                         {{"A.TXT", "new"}, {"B.TXT", "old"}, {"C.TXT", "old"}},
                         {EchoOff, "echo n| copy /-y a.txt b.txt", "copy /y a.txt c.txt"},
                         "",
                         "DOSBox's shell has no pipes and COPY never asks",
                         "Overwrite C:\\B.TXT (Yes/No/All)?N\r\n        0 file(s) copied\r\n"
                         "        1 file(s) copied\r\n",
                         Files{{"A.TXT", "new"}, {"B.TXT", "old"}, {"C.TXT", "new"}}},
        DifferentialCase{"delete_asks_for_each_file",
                         {{"A.TXT", "a"}, {"B.TXT", "b"}},
                         {EchoOff, "echo yn| del /p *.txt"},
                         "",
                         "DOSBox's shell has no pipes",
                         "C:\\A.TXT,    Delete (Y/N)?Y\r\nC:\\B.TXT,    Delete (Y/N)?N\r\n",
                         Files{{"B.TXT", "b"}}},
        DifferentialCase{"dos_tools_off_the_path",
                         {{"A.TXT", "a\r\n"}},
                         {EchoOff, "find \"a\" a.txt", "sort < a.txt", "echo end"},
                         "",
                         "DOSBox words the message in its own way",
                         "Bad command or file name\r\nBad command or file name\r\nend\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brindle::dos
