/*
 * Checks the file layer that gives DOS behaviour on the host: names match in any case, new files
 * get upper-case names, record positions start at 1 and failures arrive as DosError with a DOS
 * text. The tests put real files into the current folder, act on them through RecordFile or the
 * whole-file functions, and then compare bytes, permissions and the full folder listing. The
 * listing also exposes temporary files left behind and files created by mistake.
 */
#include "platform/dos_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_error.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::putFile;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}
std::string textOf(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Sorted because a folder lists its entries in no fixed order. Expected lists must be in byte
// order, where a dot comes before capitals and capitals before small letters. Hidden files are
// included.
std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be examined gives all bits set, which no real result can equal since those
// are cut to 0777.
unsigned permissionsOf(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return ~0u;
    return info.st_mode & 0777;
}

// Counts the descriptor of the listing itself too, so only differences between two calls have a
// meaning.
std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// The DOS text of the error an action throws, or "" when it throws none.
std::string dosErrorOf(const std::function<void()>& action) {
    // Only DosError is turned into text. Any other exception passes through and fails the test.
    try {
        action();
    } catch (const DosError& error) {
        return error.what();
    }
    return "";
}

TEST(DosErrorText, HostErrorsMapToDosTexts) {
    struct Case {
        int error;
        const char* text;
    };
    const Case cases[] = {
        {ENOSPC, "Disk full"},
        {ENOENT, "File not found"},
        {EACCES, "Permission denied"},
        {EPERM, "Permission denied"},
        {EROFS, "Path/File access error"},
        {EISDIR, "Path/File access error"},
        {ENOTDIR, "Path/File access error"},
        {EMFILE, "Too many files"},
        {ENFILE, "Too many files"},
        {EIO, "Device I/O error"},
        {ENOMEM, "Out of memory"},
        {ENXIO, "Disk not ready"},
        {ENODEV, "Disk not ready"},
        {EPIPE, "Device I/O error"},
    };
    // Each error is checked twice: as the text looked up and as the text carried by the exception
    // that throwDosErrno throws.
    for (const Case& c : cases) {
        EXPECT_STREQ(dosTextForErrno(c.error), c.text) << "errno " << c.error;
        EXPECT_EQ(dosErrorOf([&] { throwDosErrno(c.error); }), c.text) << "errno " << c.error;
    }
}

class DosFiles : public testing::InTemporaryDirectory {};

// Once both spellings exist, each is found under its own name. No match gives an empty name, not
// an error.
TEST_F(DosFiles, FindEntryPrefersExactNameThenAnyCase) {
    putFile("menu.cfg", "a");
    EXPECT_EQ(findEntry("MENU.CFG"), "menu.cfg");
    EXPECT_EQ(findEntry("Menu.Cfg"), "menu.cfg");
    putFile("MENU.CFG", "b");
    EXPECT_EQ(findEntry("MENU.CFG"), "MENU.CFG");
    EXPECT_EQ(findEntry("menu.cfg"), "menu.cfg");
    EXPECT_EQ(findEntry("MENU.MNU"), "");
}

// Both kinds of slash count as separators, although a backslash is an ordinary character in a
// Linux file name. The file in sub exists, so only the refusal of the path can explain the empty
// result.
TEST_F(DosFiles, NamesThatLeaveTheFolderMatchNothing) {
    fs::create_directory("sub");
    putFile("sub/MENU.CFG", "x");
    for (const char* name : {"sub/MENU.CFG", "sub\\MENU.CFG", "..", ".", "", "../x"}) {
        EXPECT_EQ(findEntry(name), "") << name;
        EXPECT_FALSE(fileExists(name)) << name;
    }
}

// A name with a separator gives "Path not found", while a bare dot, two dots or an empty name give
// the access error.
TEST_F(DosFiles, NamesThatLeaveTheFolderAreRefused) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"../escape", "Path not found"}, {"sub/FILE", "Path not found"},
        {"..\\FILE", "Path not found"},  {"..", "Path/File access error"},
        {".", "Path/File access error"}, {"", "Path/File access error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dosErrorOf([&] { RecordFile::openForUpdate(c.name); }), c.text) << c.name;
        EXPECT_EQ(dosErrorOf([&] { writeWholeFile(c.name, bytesOf("x")); }), c.text) << c.name;
    }
    putFile("MENU.CFG", "x");
    EXPECT_EQ(dosErrorOf([] { copyFile("MENU.CFG", "..\\MENU.CFG"); }), "Path not found");
    // The listing below covers the current folder only, so the place outside it is looked at
    // separately.
    EXPECT_FALSE(fs::exists("../escape"));
    EXPECT_EQ(entries(), std::vector<std::string>{"MENU.CFG"});
}

// A folder is not a file even when its name matches exactly.
TEST_F(DosFiles, FileExistsIgnoresCaseAndFolders) {
    putFile("shell.bat", "");
    fs::create_directory("CONFIG.XXX");
    EXPECT_TRUE(fileExists("SHELL.BAT"));
    EXPECT_FALSE(fileExists("CONFIG.XXX"));
    EXPECT_FALSE(fileExists("EXIT2DOS.XXX"));
}

TEST_F(DosFiles, CheckExistsOpensAnyCaseAndReportsMissingFile) {
    putFile("menu.mnu", "");
    EXPECT_EQ(dosErrorOf([] { checkExists("MENU.MNU"); }), "");
    EXPECT_EQ(dosErrorOf([] { checkExists("MENU.CFG"); }), "File not found");
}

TEST_F(DosFiles, OpenForReadingFindsAnyCaseAndNeedsTheFile) {
    putFile("menu.cfg", "ABC");
    RecordFile file = RecordFile::openForReading("MENU.CFG");
    // The arguments are the position, counted from 1, and the number of bytes: two bytes from
    // position 2 of ABC are BC.
    EXPECT_EQ(textOf(file.read(2, 2)), "BC");
    EXPECT_EQ(dosErrorOf([] { RecordFile::openForReading("MENU.MNU"); }), "File not found");
    // The failed open must not have created MENU.MNU.
    EXPECT_EQ(entries(), std::vector<std::string>{"menu.cfg"});
}

TEST_F(DosFiles, OpenForUpdateCreatesUpperCaseOwnerOnlyFile) {
    {
        RecordFile file = RecordFile::openForUpdate("submenu.c");
        EXPECT_EQ(file.length(), 0);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"SUBMENU.C"});
    EXPECT_EQ(permissionsOf("SUBMENU.C"), 0600u);
}

// Opening must not cut the file: one byte written at position 1 turns "old" into "nld".
TEST_F(DosFiles, OpenForUpdateUsesTheExistingEntryOfAnyCase) {
    putFile("submenu.vsp", "old");
    {
        RecordFile file = RecordFile::openForUpdate("SUBMENU.VSP");
        file.write(1, bytesOf("n"));
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"submenu.vsp"});
    EXPECT_EQ(fileBytes("submenu.vsp"), "nld");
}

// The result has the length asked for: four bytes from position 4 of "hello" are l, o and two
// zeros. A start far past the end gives zeros only.
TEST_F(DosFiles, ReadPastTheEndGivesZeroBytes) {
    putFile("DATA", "hello");
    RecordFile file = RecordFile::openForReading("DATA");
    EXPECT_EQ(textOf(file.read(4, 4)), std::string("lo\0\0", 4));
    EXPECT_EQ(textOf(file.read(100, 3)), std::string(3, '\0'));
    EXPECT_EQ(file.read(1, 0).size(), 0u);
}

// Writing two bytes at position 5 of a two-byte file fills positions 3 and 4 with zeros and makes
// the length 6. The later write at position 2 changes that byte alone.
TEST_F(DosFiles, WritePastTheEndLengthensTheFileWithZeros) {
    putFile("DATA", "ab");
    {
        RecordFile file = RecordFile::openForUpdate("DATA");
        file.write(5, bytesOf("XY"));
        EXPECT_EQ(file.length(), 6);
        file.write(2, bytesOf("Q"));
        file.close();
        // A closed file refuses further use with an error instead of reading from a stale
        // descriptor.
        EXPECT_EQ(dosErrorOf([&] { file.read(1, 1); }), "Illegal function call");
    }
    EXPECT_EQ(fileBytes("DATA"), std::string("aQ\0\0XY", 6));
}

TEST_F(DosFiles, PositionsStartAtOne) {
    putFile("DATA", "ab");
    RecordFile file = RecordFile::openForUpdate("DATA");
    EXPECT_EQ(dosErrorOf([&] { file.read(0, 1); }), "Illegal function call");
    EXPECT_EQ(dosErrorOf([&] { file.write(-3, bytesOf("x")); }), "Illegal function call");
    EXPECT_EQ(fileBytes("DATA"), "ab");
}

TEST_F(DosFiles, ReadingOnlyFileRefusesWrites) {
    putFile("DATA", "ab");
    RecordFile file = RecordFile::openForReading("DATA");
    // Only the refusal is pinned here, not its text.
    EXPECT_NE(dosErrorOf([&] { file.write(1, bytesOf("x")); }), "");
    EXPECT_EQ(fileBytes("DATA"), "ab");
}

TEST_F(DosFiles, RecordFileMovesAndClosesItsDescriptor) {
    putFile("DATA", "xyz");
    const std::size_t before = openDescriptors();
    {
        RecordFile first = RecordFile::openForReading("DATA");
        RecordFile second = std::move(first);
        // After a move the source acts like a closed file, so just one object owns the descriptor.
        EXPECT_EQ(dosErrorOf([&] { first.read(1, 1); }), "Illegal function call");
        EXPECT_EQ(textOf(second.read(3, 1)), "z");
        RecordFile third = RecordFile::openForReading("DATA");
        // The target already holds an open file, which the assignment must close. Otherwise the
        // count below would be two above the start, not one.
        third = std::move(second);
        EXPECT_EQ(textOf(third.read(1, 1)), "x");
        EXPECT_EQ(dosErrorOf([&] { second.length(); }), "Illegal function call");
        EXPECT_EQ(openDescriptors(), before + 1);
    }
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(DosFiles, WriteWholeFileCreatesUpperCaseAndLeavesNoTemporary) {
    writeWholeFile("Shell.bat", bytesOf("one"));
    // The sole entry proves two things: the new file took the upper-case name, and no temporary
    // file stayed.
    EXPECT_EQ(entries(), std::vector<std::string>{"SHELL.BAT"});
    EXPECT_EQ(fileBytes("SHELL.BAT"), "one");
}

TEST_F(DosFiles, WriteWholeFileReplacesAnEntryOfAnotherCaseUnderItsName) {
    // The old content is longer than the new, so bytes left over from it would show.
    putFile("m.bat", "a much longer old content");
    writeWholeFile("M.BAT", bytesOf("new"));
    EXPECT_EQ(entries(), std::vector<std::string>{"m.bat"});
    EXPECT_EQ(fileBytes("m.bat"), "new");
}

// With true as the third argument the mode becomes 0600 whether the file is new or had a wider
// mode before.
TEST_F(DosFiles, WriteWholeFileOwnerOnlyGivesMode0600) {
    putFile("MENU.CFG", "old");
    fs::permissions("MENU.CFG", fs::perms(0644));
    writeWholeFile("MENU.CFG", bytesOf("new"), true);
    EXPECT_EQ(permissionsOf("MENU.CFG"), 0600u);
    writeWholeFile("MENU.MNU", bytesOf("new"), true);
    EXPECT_EQ(permissionsOf("MENU.MNU"), 0600u);
}

// Without that argument a replaced file keeps its own mode, here 0640, even when it is named in
// another case.
TEST_F(DosFiles, WriteWholeFileKeepsTheModeOfTheFileItReplaces) {
    putFile("RUN.BAT", "old");
    fs::permissions("RUN.BAT", fs::perms(0640));
    writeWholeFile("run.bat", bytesOf("new"));
    EXPECT_EQ(permissionsOf("RUN.BAT"), 0640u);
}

// A set of files goes into place whole or not at all: here the last one cannot be written, and
// neither the first file nor a temporary one is left changed.
TEST_F(DosFiles, WriteWholeFilesWritesAllOrNone) {
    putFile("MENU.MNU", "old menu");
    // The folder under the third name is what makes the set fail, after two files that could have
    // been written.
    fs::create_directory("SUBMENU.B");
    const auto failing = [] {
        writeWholeFiles({{"MENU.MNU", bytesOf("new menu"), true},
                         {"SUBMENU.A", bytesOf("new a")},
                         {"SUBMENU.B", bytesOf("new b")}});
    };
    EXPECT_EQ(dosErrorOf(failing), "Path/File access error");
    EXPECT_EQ(fileBytes("MENU.MNU"), "old menu");
    // SUBMENU.A must be absent too, although it comes before the failing file.
    EXPECT_EQ(entries(), (std::vector<std::string>{"MENU.MNU", "SUBMENU.B"}));

    fs::remove("SUBMENU.B");
    // With the folder gone a set goes through, and the owner-only mark applies to the one file
    // that carries it.
    writeWholeFiles({{"menu.mnu", bytesOf("new menu"), true}, {"submenu.a", bytesOf("new a")}});
    EXPECT_EQ(fileBytes("MENU.MNU"), "new menu");
    EXPECT_EQ(permissionsOf("MENU.MNU"), 0600u);
    EXPECT_EQ(fileBytes("SUBMENU.A"), "new a");
    EXPECT_EQ(entries(), (std::vector<std::string>{"MENU.MNU", "SUBMENU.A"}));
}

TEST_F(DosFiles, WriteTextFileEndsEveryLineWithCrLfAndNoEndOfFileByte) {
    writeTextFile("m.bat", {"@ECHO OFF", "", "CD \\BRINDLE"});
    EXPECT_EQ(fileBytes("M.BAT"), "@ECHO OFF\r\n\r\nCD \\BRINDLE\r\n");
    // No lines give an empty file, and the earlier content is gone.
    writeTextFile("M.BAT", {});
    EXPECT_EQ(fileBytes("M.BAT"), "");
}

TEST_F(DosFiles, ReadWholeFileGivesEveryByte) {
    // The zero, the line end and the 0xFF byte must come through untouched, since nothing is
    // translated as text.
    const std::string bytes("a\0\r\n\xff", 5);
    putFile("exit2dos.xxx", bytes);
    EXPECT_EQ(textOf(readWholeFile("EXIT2DOS.XXX")), bytes);
    EXPECT_EQ(dosErrorOf([] { readWholeFile("CONFIG.XXX"); }), "File not found");
}

TEST_F(DosFiles, TemporaryFilesOfEndedWritesGoAtTheNextWriteOfTheirFile) {
    const std::string killed = testing::putLeftOverTemporary(".", "MENU.CFG");
    const std::string killedBatch = testing::putLeftOverTemporary(".", "m.bat");
    // A write in progress in another process, and hidden files that are no temporary files.
    const std::string running = ".MENU.CFG.tmp" + std::to_string(::getppid()) + "-0";
    for (const std::string& name :
         {running, std::string(".MENU.CFG.tmp"), std::string(".profile")}) {
        putFile(name, "PASSWORD");
    }
    writeWholeFile("MENU.CFG", bytesOf("new"));
    auto sorted = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    // A write clears leftovers of its own file only: the one for MENU.CFG is gone, the one for
    // m.bat stays.
    EXPECT_EQ(entries(), sorted({".MENU.CFG.tmp", killedBatch, running, ".profile", "MENU.CFG"}));
    // This clears the leftovers of every file, but still spares the running write and the hidden
    // names without a process number.
    removeLeftOverTemporaries();
    EXPECT_EQ(entries(), sorted({".MENU.CFG.tmp", running, ".profile", "MENU.CFG"}));
}

TEST_F(DosFiles, CopyMakesAnIndependentFile) {
    putFile("submenu.vsp", "template");
    putFile("submenu.b", "edited entries");
    // An existing target keeps its own spelling, submenu.b, while the new one in the next line is
    // created as SUBMENU.C.
    copyFile("SUBMENU.VSP", "SUBMENU.B");
    copyFile("submenu.vsp", "submenu.c");
    EXPECT_EQ(entries(), (std::vector<std::string>{"SUBMENU.C", "submenu.b", "submenu.vsp"}));
    EXPECT_EQ(fileBytes("submenu.b"), "template");
    {
        RecordFile copy = RecordFile::openForUpdate("SUBMENU.C");
        // A change to the copy must not reach the original, as it would through a link.
        copy.write(1, bytesOf("T"));
    }
    EXPECT_EQ(fileBytes("SUBMENU.C"), "Template");
    EXPECT_EQ(fileBytes("submenu.vsp"), "template");
    EXPECT_EQ(dosErrorOf([] { copyFile("SUBMENU.Z", "SUBMENU.Y"); }), "File not found");
}

// The copy takes the mode of the original, 0600, and not the wider 0644 of the file it replaces.
// Otherwise the passwords in it would become readable to others.
TEST_F(DosFiles, CopyIsAsProtectedAsItsOriginal) {
    putFile("MENU.CFG", "passwords");
    fs::permissions("MENU.CFG", fs::perms(0600));
    putFile("Menu.Bak", "older");
    fs::permissions("Menu.Bak", fs::perms(0644));
    copyFile("MENU.CFG", "MENU.BAK");
    EXPECT_EQ(fileBytes("Menu.Bak"), "passwords");
    EXPECT_EQ(permissionsOf("Menu.Bak"), 0600u);
}

TEST_F(DosFiles, AFolderInTheWayIsAnAccessError) {
    fs::create_directory("MENU.CFG");
    const std::function<void()> actions[] = {
        [] { checkExists("menu.cfg"); },
        [] { RecordFile::openForReading("MENU.CFG"); },
        [] { RecordFile::openForUpdate("MENU.CFG"); },
        [] { readWholeFile("MENU.CFG"); },
        [] { writeWholeFile("MENU.CFG", bytesOf("x")); },
        [] { writeTextFile("Menu.Cfg", {"x"}); },
        [] { copyFile("MENU.CFG", "OTHER"); },
    };
    for (const auto& action : actions) EXPECT_EQ(dosErrorOf(action), "Path/File access error");
    putFile("MENU.MNU", "x");
    // A folder in the way of the target gives the same error as one in the way of the source.
    EXPECT_EQ(dosErrorOf([] { copyFile("MENU.MNU", "MENU.CFG"); }), "Path/File access error");
    EXPECT_EQ(entries(), (std::vector<std::string>{"MENU.CFG", "MENU.MNU"}));
    EXPECT_TRUE(fs::is_directory("MENU.CFG"));
}

// A named pipe or a device where a file is expected is refused at once, as an unreadable file
// is; opening it must not wait for a writer (the test would end by its alarm).
TEST_F(DosFiles, APipeOrADeviceInPlaceOfAFileIsRefusedLikeAnUnreadableFile) {
    ::alarm(30);
    ASSERT_EQ(::mkfifo("MENU.CFG", 0600), 0);
    // The link leads to a device, so the check has to look at what a name points to and not at the
    // link itself.
    fs::create_symlink("/dev/null", "MENU.MNU");
    for (const char* name : {"menu.cfg", "MENU.MNU"}) {
        const std::string file = name;
        const std::function<void()> actions[] = {
            [&] { checkExists(file); },
            [&] { RecordFile::openForReading(file); },
            [&] { RecordFile::openForUpdate(file); },
            [&] { readWholeFile(file); },
            [&] { copyFile(file, "OTHER"); },
        };
        for (const auto& action : actions)
            EXPECT_EQ(dosErrorOf(action), "Permission denied") << name;
    }
    ::alarm(0);
    // No copy named OTHER may appear, and the pipe must still be a pipe.
    EXPECT_EQ(entries(), (std::vector<std::string>{"MENU.CFG", "MENU.MNU"}));
    EXPECT_TRUE(fs::is_fifo("MENU.CFG"));
}

// Stands outside the DosFiles fixture because it removes the very folder it works in. The two
// errors are joined into one text and compared after the block has ended.
TEST(DosFilesWithoutFolder, AVanishedCurrentFolderIsAPathError) {
    std::string error;
    {
        testing::TemporaryDirectory directory;
        fs::remove(directory.path());
        error = dosErrorOf([] { RecordFile::openForUpdate("MENU.MNU"); }) + "|" +
                dosErrorOf([] { writeTextFile("SHELL.BAT", {"x"}); });
    }
    EXPECT_EQ(error, "Path not found|Path not found");
}

TEST_F(DosFiles, AReadOnlyFolderRefusesNewFiles) {
    // Permission bits do not stop the superuser, so the writes would succeed and the test would
    // fail.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    putFile("MENU.MNU", "x");
    // Mode 0500 still allows listing and finding files, so the errors come from creating new ones.
    fs::permissions(".", fs::perms(0500));
    const std::function<void()> actions[] = {
        [] { RecordFile::openForUpdate("SUBMENU.A"); },
        [] { writeWholeFile("SHELL.BAT", bytesOf("x")); },
        [] { copyFile("MENU.MNU", "COPY"); },
    };
    for (const auto& action : actions) EXPECT_EQ(dosErrorOf(action), "Permission denied");
    // Write permission comes back before the end, as files in the folder cannot be removed without
    // it.
    fs::permissions(".", fs::perms(0700));
    EXPECT_EQ(entries(), std::vector<std::string>{"MENU.MNU"});
}

}  // namespace
}  // namespace brindle
