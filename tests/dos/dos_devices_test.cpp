// The DOS devices behind typed names: the printer (into the test's own file or command, never a
// real printer), the serial lines (a test file stands in for the host device) and CLOCK$, in
// any folder and with any extension; wildcards still find host files of such names.
#include "dos/command/dos_devices.hpp"

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "dos/command/interpreter.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::putFile;

// Covers device names in two stages: first the lookup that turns a typed name into a device, then
// whole commands that write to such devices or read from them. The command tests use environment
// variables to point the printer and COM1 at files or a script beside the C: folder. They run one
// line at a time and compare the text printed, the bytes the device received and the names left on
// the drive, which shows whether a file was made under a device's name.
TEST(DosDevice, ATypedNameInAnyFolderWithAnyExtension) {
    const std::map<std::string, std::string> named = {
        {"prn", "PRN"}, {"PRN.TXT", "PRN"},   {"c:\\sub\\lpt3.doc", "LPT3"}, {"COM1:", "COM1"},
        {"aux", "AUX"}, {"clock$", "CLOCK$"}, {"\\DEV\\NUL", "NUL"},         {"nul.x", "NUL"},
        {"con", "CON"}, {"D:lpt1", "LPT1"},   {"com4.log", "COM4"},
    };
    for (const auto& [typed, device] : named) {
        const std::optional<DosDevice> found = dosDevice(typed);
        // This has to be ASSERT, as the next line dereferences the result.
        ASSERT_TRUE(found) << typed;
        EXPECT_EQ(found->name, device) << typed;
    }
    // The reasons differ: wildcards, a longer word, numbers past COM4 and LPT3, a device name as
    // the extension, and one as the folder.
    for (const char* typed : {"prn*.txt", "printer", "com5", "lpt4", "aux?", "x.prn", "prn\\x"})
        EXPECT_FALSE(dosDevice(typed)) << typed;
    // AUX keeps its own name in the table above, yet it is the first serial port.
    EXPECT_EQ(dosDevice("aux")->port, 1);
    EXPECT_EQ(dosDevice("com3")->kind, DeviceKind::Serial);
    EXPECT_EQ(dosDevice("lpt2")->kind, DeviceKind::Printer);
}

// C: is a folder of the test's; the printer's file, the serial line's stand-in and the
// printer command lie beside it, outside every drive.
class Devices : public testing::InTemporaryDirectory {
  protected:
    // The variables are cleared so that a printer or line set up on the machine gets no test
    // output; a test then sets what it needs. The working folder becomes that of C:, so a bare
    // a.txt in a command is the file the test put there.
    Devices() {
        fs::create_directories(drive() / "SUB");
        environment_.set("BRINDLE_DRIVE_C", drive().string());
        environment_.unset("BRINDLE_PRN");
        for (const char* line : {"BRINDLE_COM1", "BRINDLE_COM2", "BRINDLE_COM3", "BRINDLE_COM4"})
            environment_.unset(line);
        fs::current_path(drive());
    }

    fs::path drive() const { return directory_.path() / "c"; }
    fs::path beside(const char* name) const { return directory_.path() / name; }

    // Each call starts the interpreter anew for one line with no input, and only the printed text
    // comes back.
    std::string run(const std::string& line) {
        std::ostringstream out;
        std::istringstream in;
        runInterpreter({"/C", line}, out, in);
        return out.str();
    }

    // Folders count as well as files, and names keep the host's spelling, so SUB/prn.txt and
    // SUB/PRN.OLD can be told apart by case.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(drive()))
            names.insert(fs::relative(entry.path(), drive()).string());
        return names;
    }

    testing::ScopedEnvironment environment_;
};

TEST_F(Devices, ThePrinterAddsToItsFileAndNoFileOfTheNameIsMade) {
    environment_.set("BRINDLE_PRN", beside("printed.txt").string());
    putFile(drive() / "A.TXT", "hello\r\n");
    EXPECT_EQ(run("echo one > prn"), "");
    EXPECT_EQ(run("echo two > C:\\SUB\\LPT1.TXT"), "");
    EXPECT_EQ(run("echo three >> prn.lst"), "");
    EXPECT_EQ(run("copy a.txt lpt2"), "        1 file(s) copied\r\n");
    EXPECT_EQ(run("type a.txt > lpt3"), "");
    // Even a single > adds to the printer's file, and LPT1 to LPT3 share that file with PRN. The
    // blank before CR LF is the one typed before the > sign.
    EXPECT_EQ(fileBytes(beside("printed.txt")), "one \r\ntwo \r\nthree \r\nhello\r\nhello\r\n");
    EXPECT_EQ(entries(), (std::set<std::string>{"A.TXT", "SUB"}));
}

TEST_F(Devices, ThePrinterCommandReadsTheTextWithItsOwnArguments) {
    const fs::path command = beside("print command");
    // The script writes its first argument in brackets to the file named by its second, then adds
    // its standard input. The quoted "a b" must arrive as one argument to give [a b].
    putFile(command, "#!/bin/sh\nprintf '[%s]' \"$1\" >> \"$2\"\ncat >> \"$2\"\n");
    fs::permissions(command, fs::perms::owner_all);
    environment_.set("BRINDLE_PRN",
                     "\"" + command.string() + "\" \"a b\" " + beside("job.txt").string());
    EXPECT_EQ(run("echo page > prn"), "");
    EXPECT_EQ(fileBytes(beside("job.txt")), "[a b]page \r\n");
}

TEST_F(Devices, WithoutAPrinterOrASerialLineTheWriteFaults) {
    environment_.set("PATH", beside("no-programs").string());  // no `lp` either
    EXPECT_EQ(run("echo x > prn"), "Write fault error writing device PRN\r\n");
    EXPECT_EQ(run("echo x > com2"), "Write fault error writing device COM2\r\n");
    EXPECT_EQ(run("type lpt1"), "Read fault error reading device LPT1\r\n");
    EXPECT_EQ(run("type com3"), "Read fault error reading device COM3\r\n");
    // CLOCK$ is refused both ways, with another message than a device that has nothing behind it.
    EXPECT_EQ(run("echo x > clock$"), "Access denied\r\n");
    EXPECT_EQ(run("type clock$"), "Access denied\r\n");
    // A failed redirection must not leave an empty PRN or COM2 on the drive.
    EXPECT_EQ(entries(), (std::set<std::string>{"SUB"}));
}

TEST_F(Devices, ASerialLineIsItsHostDeviceAndAuxIsComOne) {
    // The literal is split after \x1A because the "a" of "after" is a hex digit, which the escape
    // would otherwise take in.
    putFile(beside("line"),
            "from the line\r\n\x1A"
            "after the end");
    environment_.set("BRINDLE_COM1", beside("line").string());
    // Reading stops at the Ctrl-Z, while writing goes to the end of the file behind it. So the
    // copy further down still gets just the first line, without "sent".
    EXPECT_EQ(run("type com1"), "from the line\r\n");
    EXPECT_EQ(run("echo sent > aux"), "");
    EXPECT_EQ(fileBytes(beside("line")),
              "from the line\r\n\x1A"
              "after the endsent \r\n");
    EXPECT_EQ(run("copy con sub\\got.txt < aux"), "        1 file(s) copied\r\n");
    EXPECT_EQ(fileBytes(drive() / "SUB" / "GOT.TXT"), "from the line\r\n");
    EXPECT_EQ(entries(), (std::set<std::string>{"SUB", "SUB/GOT.TXT"}));
}

TEST_F(Devices, HostFilesThatAWildcardFindsStayFiles) {
    putFile(drive() / "aux.c", "int main;\n");
    putFile(drive() / "SUB" / "prn.txt", "p");
    EXPECT_EQ(run("dir /b *.c"), "AUX.C\r\n");
    // Typed out, PRN.OLD would mean the printer; formed by a mask from a file that was found, it
    // is made as a file.
    EXPECT_EQ(run("copy sub\\*.txt sub\\*.old"), "SUB\\PRN.TXT\r\n        1 file(s) copied\r\n");
    EXPECT_EQ(run("del *.c"), "");
    EXPECT_EQ(entries(), (std::set<std::string>{"SUB", "SUB/prn.txt", "SUB/PRN.OLD"}));
}

}  // namespace
}  // namespace brindle::dos
