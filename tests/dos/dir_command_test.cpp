// DIR as DOS printed it: the volume lines, the 8.3 columns, the totals, and its switches.
#include <cstdio>
#include <optional>
#include <sstream>

#include "platform/dos_folders.hpp"
#include "tests/dos/drive_c_fixture.hpp"
#include "tests/support/scoped_environment.hpp"

namespace brindle::dos {
namespace {

using testing_drive::DriveC;
using testing_drive::withoutFreeBytes;

// Checks the text DIR prints, byte for byte, against listings written out in full. The fixture
// builds the opening lines, which vary with the serial number of the test's folder. The table runs
// one command per row on the same set of files, and the single tests after it cover grand totals,
// pauses, default switches and a second drive. Files have to be placed before the command runs,
// and the free space is replaced by a mark before a full listing is compared.
class Dir : public DriveC {
  protected:
    std::string serial() const {
        // The 32-bit number is printed as two halves of four upper-case hex digits, so 0x1A2B3C4D
        // reads 1A2B-3C4D. That takes nine characters and the closing zero, within the 16 of
        // `text`.
        std::uint32_t number = volumeSerial(drive().string());
        char text[16];
        std::snprintf(text, sizeof text, "%04X-%04X", number >> 16, number & 0xFFFF);
        return text;
    }
    // The leading CR LF belongs to the listing: an empty line comes before the volume. `header`
    // builds on this, while the /s test takes it alone, because there one more empty line comes
    // before the first folder.
    std::string volumeLines() const {
        return "\r\n Volume in drive C has no label\r\n Volume Serial Number is " + serial() +
               "\r\n";
    }
    std::string header(const std::string& folder) const {
        return volumeLines() + " Directory of " + folder + "\r\n\r\n";
    }
};

// The sizes feed the totals below: 7 + 1 + 8 + 1,234,567 + 3 = 1,234,586 bytes for the root, where
// the sixth "file" is the folder SUB, which adds none. The lower case, the four-letter extension,
// the long name and the leading dot each try a different step from host name to DOS name. Changing
// an entry changes several listings at once.
const std::map<std::string, std::string> SomeFiles = {
    {"A.TXT", "hello\r\n"},   {"b.txt", "world!\r\n"},
    {"readme.html", "<p>"},   {"BIG.DAT", std::string(1234567, 'x')},
    {"SUB/X.DAT", "x"},       {"SUB/Y.TXT", "yy"},
    {"a long name.doc", "l"}, {".hidden", "h"},
};

struct DirCase {
    const char* what;
    const char* line;
    const char* folder;  // the " Directory of" line's folder; "" for no header
    // What follows the header, down to the last CR LF; when `folder` is "" it is the whole output.
    // The free space is written as <free>.
    std::string listing;
};

class DirListing : public Dir, public ::testing::WithParamInterface<DirCase> {};

TEST_P(DirListing, ShowsTheDosLayout) {
    const DirCase& c = GetParam();
    place(SomeFiles);
    // Testing the first character is enough to tell "" from a folder. The /b rows and the two
    // errors about the command line itself rely on this to leave the header out.
    std::string expected = *c.folder ? header(c.folder) + c.listing : c.listing;
    EXPECT_EQ(withoutFreeBytes(run(c.line)), expected);
}

// SUB sorts as size 0, so it comes last under /o-s, and as having no extension, so it comes first
// under /oe, before DAT, DOC, HTM and TXT. Its own listing counts the two dot entries: 4 files,
// but 1 + 2 = 3 bytes. The file .hidden appears in the plain /a row alone, as .HID. Each `what`
// becomes part of a test name, so it must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DirListing,
    ::testing::Values(
        DirCase{"whole_folder_in_dos_name_order", "dir", "C:\\",
                "A        TXT             7 05-03-26   2:07p\r\n"
                "A LONG N DOC             1 05-03-26   2:07p a long name.doc\r\n"
                "B        TXT             8 05-03-26   2:07p\r\n"
                "BIG      DAT     1,234,567 05-03-26   2:07p\r\n"
                "README   HTM             3 05-03-26   2:07p readme.html\r\n"
                "SUB          <DIR>         05-03-26   2:07p\r\n"
                "        6 file(s)      1,234,586 bytes\r\n"
                "<free> bytes free\r\n"},
        DirCase{"wildcard", "dir *.txt", "C:\\",
                "A        TXT             7 05-03-26   2:07p\r\n"
                "B        TXT             8 05-03-26   2:07p\r\n"
                "        2 file(s)             15 bytes\r\n"
                "<free> bytes free\r\n"},
        DirCase{"name_without_extension_is_every_extension", "dir readme", "C:\\",
                "README   HTM             3 05-03-26   2:07p readme.html\r\n"
                "        1 file(s)              3 bytes\r\n"
                "<free> bytes free\r\n"},
        DirCase{"extension_alone", "dir .dat", "C:\\",
                "BIG      DAT     1,234,567 05-03-26   2:07p\r\n"
                "        1 file(s)      1,234,567 bytes\r\n"
                "<free> bytes free\r\n"},
        DirCase{"subfolder_with_its_dot_entries", "dir sub", "C:\\SUB",
                ".            <DIR>         05-03-26   2:07p\r\n"
                "..           <DIR>         05-03-26   2:07p\r\n"
                "X        DAT             1 05-03-26   2:07p\r\n"
                "Y        TXT             2 05-03-26   2:07p\r\n"
                "        4 file(s)              3 bytes\r\n"
                "<free> bytes free\r\n"},
        DirCase{"nothing_matches", "dir *.zip", "C:\\", "File not found\r\n"},
        DirCase{"folder_missing", "dir \\nowhere\\*.*", "C:\\NOWHERE", "File not found\r\n"},
        DirCase{"wide", "dir /w", "C:\\",
                "A.TXT           A LONG N.DOC    B.TXT           BIG.DAT         README.HTM\r\n"
                "[SUB]\r\n"
                "        6 file(s)      1,234,586 bytes\r\n"
                "<free> bytes free\r\n"},
        DirCase{"bare", "dir /b", "",
                "A.TXT\r\nA LONG N.DOC\r\nB.TXT\r\nBIG.DAT\r\nREADME.HTM\r\nSUB\r\n"},
        DirCase{"bare_lower_case", "dir /b /l *.txt", "", "a.txt\r\nb.txt\r\n"},
        DirCase{"bare_with_subfolders_gives_paths", "dir /s /b *.txt", "",
                "C:\\A.TXT\r\nC:\\B.TXT\r\nC:\\SUB\\Y.TXT\r\n"},
        DirCase{"hidden_shown_with_a", "dir /a /b", "",
                ".HID\r\nA.TXT\r\nA LONG N.DOC\r\nB.TXT\r\nBIG.DAT\r\nREADME.HTM\r\nSUB\r\n"},
        DirCase{"folders_only", "dir /ad /b", "", "SUB\r\n"},
        DirCase{"files_only", "dir /a-d /b *.t*", "", "A.TXT\r\nB.TXT\r\n"},
        DirCase{"ordered_by_size_largest_first", "dir /o-s /b *.*", "",
                "BIG.DAT\r\nB.TXT\r\nA.TXT\r\nREADME.HTM\r\nA LONG N.DOC\r\nSUB\r\n"},
        DirCase{"ordered_folders_first", "dir /o /b", "",
                "SUB\r\nA.TXT\r\nA LONG N.DOC\r\nB.TXT\r\nBIG.DAT\r\nREADME.HTM\r\n"},
        DirCase{"ordered_by_extension", "dir /oe /b *.*", "",
                "SUB\r\nBIG.DAT\r\nA LONG N.DOC\r\nREADME.HTM\r\nA.TXT\r\nB.TXT\r\n"},
        DirCase{"invalid_switch", "dir /q", "", "Invalid switch - /q\r\n"},
        DirCase{"unmapped_drive", "dir q:", "", "Invalid drive specification\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

// The volume lines come once, each folder has a total of its own, and the last total adds them up:
// 2 + 1 files and 15 + 2 bytes make 3 files of 17 bytes. The free space follows that last total
// alone.
TEST_F(Dir, SubfoldersEachWithTheirTotalsThenAllOfThem) {
    place(SomeFiles);
    EXPECT_EQ(withoutFreeBytes(run("dir /s *.txt")),
              volumeLines() +
                  "\r\n Directory of C:\\\r\n\r\n"
                  "A        TXT             7 05-03-26   2:07p\r\n"
                  "B        TXT             8 05-03-26   2:07p\r\n"
                  "        2 file(s)             15 bytes\r\n\r\n"
                  " Directory of C:\\SUB\r\n\r\n"
                  "Y        TXT             2 05-03-26   2:07p\r\n"
                  "        1 file(s)              2 bytes\r\n\r\n"
                  "     Total files listed:\r\n"
                  "        3 file(s)             17 bytes\r\n"
                  "<free> bytes free\r\n");
}

TEST_F(Dir, PausesAfterEachScreenfulWithP) {
    std::map<std::string, std::string> files;
    // Twenty-six names are one full screen and three names over, so exactly one pause is due.
    for (char c = 'A'; c <= 'Z'; ++c) files[std::string(1, c) + ".TXT"] = "";
    place(files);
    std::string output = run("dir /p /b", "  ");
    std::string expected;
    // Under /b a screen holds 23 names, A to W, before the prompt. The line after the key names
    // the folder, although /b prints no header.
    for (char c = 'A'; c <= 'W'; ++c) expected += std::string(1, c) + ".TXT\r\n";
    expected += "Press any key to continue . . .\r\n\r\n(continuing C:\\)\r\n";
    for (char c = 'X'; c <= 'Z'; ++c) expected += std::string(1, c) + ".TXT\r\n";
    EXPECT_EQ(output, expected);
}

// At the prompt the keys come one by one from the console, not as a line of input.
TEST_F(Dir, PTakesOneKeyFromTheConsoleAfterEachScreenful) {
    std::map<std::string, std::string> files;
    for (char c = 'A'; c <= 'Z'; ++c) files[std::string(1, c) + ".TXT"] = "";
    place(files);
    std::ostringstream out;
    // The line input is empty, so a pause that read from it would find nothing and leave the count
    // below at 0.
    std::istringstream noLines;
    int keysTaken = 0;
    ConsoleHooks hooks;
    // The counter is captured by reference and must outlive the interpreter that takes the hooks;
    // being declared earlier, it is destroyed later.
    hooks.keyReader = [&keysTaken]() -> std::optional<std::string> {
        ++keysTaken;
        return "x";
    };
    Interpreter interpreter(state_, environment_, out, noLines, std::move(hooks));
    interpreter.runTypedLine("dir /p /b");
    // 26 names less a screen of 23 leave 3, too few for a second pause.
    EXPECT_EQ(keysTaken, 1);
    // Just the seam between the two screens is searched for, not the whole output of the typed
    // line.
    EXPECT_NE(out.str().find(
                  "W.TXT\r\nPress any key to continue . . .\r\n\r\n(continuing C:\\)\r\nX.TXT"),
              std::string::npos)
        << out.str();
}

TEST_F(Dir, TakesItsDefaultSwitchesFromDircmd) {
    place(SomeFiles);
    environment_.set("DIRCMD", "/B /O-N");
    EXPECT_EQ(run("dir *.txt"), "B.TXT\r\nA.TXT\r\n");
    // The line's own switches have to win over those of DIRCMD: /-b brings back the full layout
    // with header and totals, and /on turns the reversed order round again.
    EXPECT_EQ(withoutFreeBytes(run("dir *.txt /-b /on")),
              header("C:\\") +
                  "A        TXT             7 05-03-26   2:07p\r\n"
                  "B        TXT             8 05-03-26   2:07p\r\n"
                  "        2 file(s)             15 bytes\r\n"
                  "<free> bytes free\r\n");
}

TEST_F(Dir, ShowsTheFolderOfAnotherDriveAndItsOwnVolume) {
    place(SomeFiles);
    DriveTable drives = drivesOfTest();
    // D: is the host folder that C: shows as C:\SUB, so the same X.DAT is listed, now in a root
    // folder. C: stays the current drive, so the D in the heading comes from the typed d: and not
    // from the state.
    drives.map('D', (drive() / "SUB").string());
    state_ = DosState(drives, DosLocation{'C', "\\"});
    std::string output = withoutFreeBytes(run("dir d:*.dat"));
    // `serial` reads the folder of C:, so the number for D: is worked out here from its own host
    // folder.
    std::uint32_t number = volumeSerial((drive() / "SUB").string());
    char text[16];
    std::snprintf(text, sizeof text, "%04X-%04X", number >> 16, number & 0xFFFF);
    EXPECT_EQ(output,
              std::string("\r\n Volume in drive D has no label\r\n Volume Serial Number is ") +
                  text +
                  "\r\n Directory of D:\\\r\n\r\n"
                  "X        DAT             1 05-03-26   2:07p\r\n"
                  "        1 file(s)              1 bytes\r\n"
                  "<free> bytes free\r\n");
}

}  // namespace
}  // namespace brindle::dos
