// One DOS name means one host file, whichever program looks it up: the menu and the editor
// (DOS file services), the drive table, the program search, COMMAND.COM, the install launcher
// and the run script (which asks the install launcher).
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "dos/command/interpreter.hpp"
#include "dos/foldgate.hpp"
#include "platform/dos_files.hpp"
#include "platform/drives.hpp"
#include "platform/program_search.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::putFile;

// Each file holds its own name and each tool.bat the name of its folder, so the bytes read back
// tell which of the look-alike entries was taken. The host file system must tell upper from lower
// case, or these entries would fall together.
class OneDosName : public testing::InTemporaryDirectory {
  protected:
    // The variable and drives_ point C: at the same folder, so code that is handed the table and
    // code that is not can be held to the same answer.
    OneDosName() {
        environment_.set("BRINDLE_DRIVE_C", directory_.path().string());
        // Several host files for the one DOS name DATA.TXT, and two folders for SUB.
        for (const char* name : {"data.txt", "Data.txt", "DATA.TXT", "dATA.txt"})
            putFile(directory_.path() / name, name);
        for (const char* folder : {"sub", "SUB", "Sub"}) {
            fs::create_directories(directory_.path() / folder);
            putFile(directory_.path() / folder / "tool.bat", folder);
        }
        drives_.map('C', directory_.path().string());
    }

    // Runs one line as /C would, with an empty input, and gives back the text it wrote. The
    // interpreter's result code is dropped, so a failure shows here as unexpected text.
    std::string interpreter(const std::string& line) {
        std::ostringstream out;
        std::istringstream in;
        dos::runInterpreter({"/C", line}, out, in);
        return out.str();
    }

    std::string contentOf(const std::string& hostPath) { return fileBytes(hostPath); }

    testing::ScopedEnvironment environment_;
    DriveTable drives_;
};

TEST_F(OneDosName, EverySpellingPicksTheSameFileEverywhere) {
    struct Case {
        const char* typed;
        const char* file;  // the host entry each program must take
    };
    // Capitals sort before small letters in byte order, so for DaTa.TxT the four entries rank
    // DATA.TXT, Data.txt, dATA.txt, data.txt and the first one wins.
    const Case cases[] = {
        {"data.txt", "data.txt"},  // exactly that entry
        {"Data.txt", "Data.txt"},
        {"DaTa.TxT", "DATA.TXT"},  // no exact entry: the first in byte order
        {"DATA.txt", "DATA.TXT"},
    };
    const DosLocation root{'C', "\\"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string expected = (directory_.path() / c.file).string();
        // findEntry and RecordFile get the bare name and look in the current folder. findEntry
        // answers with the entry's name alone, while the lookups below answer with the full host
        // path.
        EXPECT_EQ(findEntry(c.typed), c.file);
        RecordFile file = RecordFile::openForReading(c.typed);
        EXPECT_EQ(file.length(), static_cast<std::int64_t>(std::string(c.file).size()));
        EXPECT_EQ(drives_.hostPath(std::string("C:\\") + c.typed, root), expected);
        EXPECT_EQ(findProgramInFolder(directory_.path().string(), c.typed), expected);
        EXPECT_EQ(foldgate::whereIs(drives_, std::string("C:\\") + c.typed), expected);
        EXPECT_EQ(interpreter(std::string("type ") + c.typed), c.file);
        interpreter(std::string("copy ") + c.typed + " copied.out");
        // Each pass writes over the same COPIED.OUT, which got its capitals from the new name
        // typed in small letters. Its bytes must then be those of this pass's file.
        EXPECT_EQ(contentOf((directory_.path() / "COPIED.OUT").string()), c.file);
    }
}

TEST_F(OneDosName, FoldersOfEveryCaseLeadToTheSameFile) {
    // Neither sUb nor sUB is an exact entry, so the byte order rule applies to folders too and
    // picks SUB from SUB, Sub and sub.
    const std::string expected = (directory_.path() / "SUB" / "tool.bat").string();
    const DosLocation root{'C', "\\"};
    EXPECT_EQ(drives_.hostPath("c:\\sUb\\TOOL.BAT", root), expected);
    // The program search gets TOOL without an extension and has to find tool.bat by itself.
    EXPECT_EQ(searchDosPath(drives_, root, "C:\\sUB", "TOOL"), expected);
    EXPECT_EQ(foldgate::whereIs(drives_, "C:\\sUB\\Tool.Bat"), expected);
    EXPECT_EQ(interpreter("type c:\\sUb\\TOOL.BAT"), "SUB");
}

TEST_F(OneDosName, TheRunScriptAsksTheInstallLauncher) {
    const std::string foldgate = std::string(BRINDLE_BIN_DIR) + "/foldgate";
    if (!fs::exists(foldgate)) GTEST_SKIP() << "foldgate is not built at " << foldgate;
    auto where = [&](const std::string& dosPath) {
        // The single quotes keep the shell that popen starts from treating the backslashes of the
        // DOS path as escapes.
        std::string command = "'" + foldgate + "' --where '" + dosPath + "'";
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
            ::pclose(pipe);
        }
        return output;
    };
    EXPECT_EQ(where("C:\\dAta.TXT"), (directory_.path() / "DATA.TXT").string() + "\n");
    // Here sub is an exact entry, so it wins although SUB comes first in byte order.
    EXPECT_EQ(where("C:\\sub\\TOOL.BAT"), (directory_.path() / "sub" / "tool.bat").string() + "\n");
    // A name that is not found gives no output at all, not even a line end, so a script can test
    // for an empty answer.
    EXPECT_EQ(where("C:\\MISSING.TXT"), "");
}

}  // namespace
}  // namespace brindle
