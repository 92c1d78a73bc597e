/*
 * Pins down how a typed DOS name is matched to a host file: upper-casing, the 8.3 form, lookup in
 * one folder, and the program search built on such lookups. The lookup tests fill a temporary
 * folder with names that differ by case or length, then check which one a typed name reaches.
 * Results carry the host's own spelling, because that is what a case-sensitive file system needs
 * to open the file.
 */
#include "platform/dos_names.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_error.hpp"
#include "platform/drives.hpp"
#include "platform/program_search.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::putFile;

TEST(DosNames, UpperCasingChangesOnlyAToZ) {
    EXPECT_EQ(upperCase("menu.cfg"), "MENU.CFG");
    // Code page 437 accented letters and UTF-8 bytes are not letters to DOS.
    EXPECT_EQ(upperCase("caf\x82 \xc3\xa9 z{|}~"), "CAF\x82 \xc3\xa9 Z{|}~");
    EXPECT_TRUE(sameDosName("Shell.bat", "SHELL.BAT"));
    // 0x82 and 0x90 are the small and capital e-acute of code page 437, yet they must stay two
    // different names.
    EXPECT_FALSE(sameDosName("caf\x82", "CAF\x90"));
    EXPECT_FALSE(sameDosName("A", "AB"));
}

TEST(DosNames, EightThreeFormAndCut) {
    struct Case {
        const char* name;
        bool fits;
        const char* cut;
    };
    // The cut keeps up to eight characters before the first dot and three after it, so
    // "LongFileName.text" gives "LONGFILE.TEX" and "a.b.c" loses its second dot and the rest. A
    // space or a plus makes a name unfit, but the cut leaves both in place, so a name can fail the
    // fit and still come out merely upper-cased.
    const Case cases[] = {
        {"MENU.CFG", true, "MENU.CFG"},
        {"submenu.a", true, "SUBMENU.A"},
        {"ABCDEFGH", true, "ABCDEFGH"},
        {"utilities", false, "UTILITIE"},
        {"readme.html", false, "README.HTM"},
        {"LongFileName.text", false, "LONGFILE.TEX"},
        {"a.b.c", false, "A.B"},
        {"my file.txt", false, "MY FILE.TXT"},
        {".profile", false, ".PRO"},
        {"name.", false, "NAME"},
        {"A+B", false, "A+B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitsEightThree(c.name), c.fits) << c.name;
        EXPECT_EQ(cutToEightThree(c.name), c.cut) << c.name;
    }
    EXPECT_EQ(newEntryName("notes.txt"), "NOTES.TXT");
    EXPECT_EQ(newEntryName("utilities"), "UTILITIE");
}

class DosNameLookup : public testing::InTemporaryDirectory {
  protected:
    std::optional<std::string> find(const std::string& name) {
        return findDosEntry(directory_.path().string(), name);
    }
};

TEST_F(DosNameLookup, ExactThenAnyCaseInByteOrderThenTheCutName) {
    // Three of these names differ by case alone, so the test needs a host file system that tells
    // case apart.
    for (const char* name : {"notes.txt", "Notes.txt", "NOTES.TXT", "menu.cfg", "Menu.Cfg",
                             "UTILITIE", "utilities2", "Long Name.text", "Readme.md"})
        putFile(directory_.path() / name, name);
    struct Case {
        const char* typed;
        std::optional<std::string> found;
    };
    // A whole-name match in any case comes before the cut: "UTILITIES2" reaches "utilities2" and
    // is not shortened to "UTILITIE". "utilities" matches nothing whole, so its cut form is looked
    // up.
    const std::vector<Case> cases = {
        {"notes.txt", "notes.txt"},  // an exact match first
        {"Notes.txt", "Notes.txt"},
        {"NoTeS.TxT", "NOTES.TXT"},  // of several, the first in byte order
        {"MENU.CFG", "Menu.Cfg"},
        {"utilities", "UTILITIE"},        // cut to 8.3, a real 8.3 name before a long one
        {"Utilities.exe", std::nullopt},  // "UTILITIE.EXE" is not there
        {"utilitie", "UTILITIE"},
        {"utilities2", "utilities2"},  // a long host name typed whole
        {"UTILITIES2", "utilities2"},
        {"long name.text", "Long Name.text"},
        {"README.MD", "Readme.md"},
        {"readme.mdx", std::nullopt},  // the cut "README.MDX" is no name of the folder
        {"missing.txt", std::nullopt},
        {"..", ".."},
        {"sub/notes.txt", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find(c.typed), c.found) << c.typed;
        // For a folder that can be read, both lookups must give the same answer.
        EXPECT_EQ(tryFindDosEntry(directory_.path().string(), c.typed), c.found) << c.typed;
    }
}

TEST_F(DosNameLookup, OnlyALongNameIsCut) {
    // "READ.ME" fits 8.3, so it is never taken for an entry whose name cuts to it.
    putFile(directory_.path() / "read.meta", "x");
    EXPECT_EQ(find("READ.ME"), std::nullopt);
    // "read.metal" is too long for 8.3 and cuts to "READ.MET", which is also the cut of
    // "read.meta", so the two meet there.
    EXPECT_EQ(find("read.metal"), "read.meta");
}

TEST_F(DosNameLookup, AMissingFolderIsAPathErrorOrHoldsNothing) {
    try {
        findDosEntry((directory_.path() / "gone").string(), "X");
        FAIL() << "no error";
    } catch (const DosError& error) {
        EXPECT_STREQ(error.what(), dos_text::PathNotFound);
    }
    // The same missing folder that makes findDosEntry throw counts as an empty one here.
    EXPECT_EQ(tryFindDosEntry((directory_.path() / "gone").string(), "X"), std::nullopt);
}

TEST_F(DosNameLookup, ProgramsAreFoundByNameThenComExeBatAndAlongPaths) {
    fs::create_directories(directory_.path() / "DOS");
    fs::create_directories(directory_.path() / "bin");
    putFile(directory_.path() / "DOS" / "Tool.Exe", "");
    putFile(directory_.path() / "DOS" / "TOOL.BAT", "");
    putFile(directory_.path() / "bin" / "tool", "");
    fs::create_directories(directory_.path() / "DOS" / "FOLDER.COM");
    const std::string dos = (directory_.path() / "DOS").string();
    // EXE is tried before BAT, so Tool.Exe wins over TOOL.BAT when no extension is typed.
    EXPECT_EQ(findProgramInFolder(dos, "tool"), dos + "/Tool.Exe");
    EXPECT_EQ(findProgramInFolder(dos, "tool.bat"), dos + "/TOOL.BAT");
    EXPECT_EQ(findProgramInFolder(dos, "folder"), std::nullopt);  // a folder is no program

    DriveTable drives;
    drives.map('C', directory_.path().string());
    const DosLocation root{'C', "\\"};
    const std::string bin = (directory_.path() / "bin").string();
    // The unmapped drive Q: and the empty item are passed over without an error. The DOS folder
    // stands before \BIN, so its Tool.Exe is found first.
    EXPECT_EQ(searchDosPath(drives, root, "Q:\\X;;c:\\dos;\\BIN", "TOOL"), dos + "/Tool.Exe");
    // "\bin" names no drive and is taken on the drive of the given location, C:. The file there
    // matches without an extension.
    EXPECT_EQ(searchDosPath(drives, root, "\\bin;C:\\DOS", "tool"), bin + "/tool");
    EXPECT_EQ(searchDosPath(drives, root, "C:\\NOWHERE", "tool"), std::nullopt);
    EXPECT_EQ(searchHostPath("relative:" + bin + ":" + dos, "Tool"), bin + "/tool");
}

TEST(DosPathParts, DrivePrefixAndLastComponent) {
    EXPECT_EQ(drivePrefix("d:\\x"), 'D');
    EXPECT_EQ(drivePrefix("1:"), std::nullopt);
    EXPECT_EQ(drivePrefix("\\A:"), std::nullopt);
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The folder part keeps its last separator or the drive's colon, so folder and name joined
    // give the path back. "D:X.BAT" must split after the colon, since adding a backslash would
    // change its meaning.
    const Case cases[] = {
        {"C:\\UTIL\\*.TXT", "C:\\UTIL\\", "*.TXT"},
        {"D:X.BAT", "D:", "X.BAT"},
        {"X.BAT", "", "X.BAT"},
        {"\\", "\\", ""},
        {"..\\A/B", "..\\A/", "B"},
    };
    for (const Case& c : cases) {
        DosPathSplit split = splitDosPath(c.path);
        EXPECT_EQ(split.folder, c.folder) << c.path;
        EXPECT_EQ(split.name, c.name) << c.path;
    }
}

}  // namespace
}  // namespace brindle
