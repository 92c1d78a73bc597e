// The files a complete installation leaves in C:\BRINDLE and at the root of C:, byte for byte.
#include "setup/initial_data.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include "dos/command/interpreter.hpp"
#include "platform/keys.hpp"
#include "setup/installation.hpp"
#include "shared/configuration.hpp"
#include "shared/launcher_contract.hpp"
#include "tests/setup/setup_fixture.hpp"
#include "tests/support/configuration_values.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::InstallationFolder;

// The record as the installer builds it: every field spelt out.
std::string initialRecord(const std::string& date, const std::string& homeDirectory) {
    // The fields add up to 238 bytes with no separators, so a change in one width shifts all that
    // follows: 15 + 5 + 33 puts the date at 53, and the home directory starts at 212.
    std::string record;
    record += "Brindlemoore   ";
    record += "1.00 ";
    record += std::string(33, ' ');
    record += date;
    record += std::string(45, ' ');  // the three passwords
    // The explicit length keeps the zero bytes, which would otherwise end the literal after its
    // first byte. These are four 16-bit numbers, low byte first: 1, 15, 7 and 7, the colours that
    // the loading test expects.
    record += std::string("\x01\x00\x0f\x00\x07\x00\x07\x00", 8);
    record += "cd\\" + std::string(22, ' ');
    record += "Y";
    record += "Welcome To The Main Menu" + std::string(16, ' ');
    record += "Please Enter Your Selection" + std::string(3, ' ');
    // Padded to 25 bytes: "\BRINDLE" has 8 characters and gets 17 blanks. A name longer than 25
    // would wrap the unsigned subtraction and make the string constructor throw.
    record += homeDirectory + std::string(25 - homeDirectory.size(), ' ');
    record += "C";
    return record;
}

// Records of a selection file: each letter followed by 106 blanks.
std::string blankRecords(char last) {
    std::string bytes;
    // Each record takes 107 bytes, so 'Z' gives 26 * 107 = 2782 bytes and 'L' gives 12 * 107 =
    // 1284.
    for (char letter = 'A'; letter <= last; ++letter) bytes += letter + std::string(106, ' ');
    return bytes;
}

class CompleteInstallation : public InstallationFolder {
  protected:
    // Both keys are queued before the installer runs. Each call queues its own pair, so a test may
    // install twice. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void install() {
        device_.pressKey(key::Space);
        device_.pressKey("k");
        Console console(device_, {"ZTRM"});
        ASSERT_EQ(RunInstallation(console), InstallationEnd::Finished);
    }
};

TEST_F(CompleteInstallation, ConfigurationRecordNamesBrindleAndTheInstallationDate) {
    install();
    const std::string bytes = fileBytes(installed("MENU.CFG"));
    // The size is asserted first so that the substr and index checks below stay within the record.
    // They pin the offsets by number, apart from the helper that builds the expected bytes.
    ASSERT_EQ(bytes.size(), 238u);
    EXPECT_EQ(bytes, initialRecord("12-23-1992", "\\BRINDLE"));
    EXPECT_EQ(bytes.substr(20, 33), std::string(33, ' '));
    EXPECT_EQ(bytes.substr(53, 10), "12-23-1992");
    EXPECT_EQ(bytes.substr(212, 25), "\\BRINDLE" + std::string(17, ' '));
    EXPECT_EQ(bytes[237], 'C');
}

// Reads the installed record back through the loader: the blank padding is gone from the values,
// so an all-blank password comes back as an empty string and "cd\" without its 22 blanks.
TEST_F(CompleteInstallation, ConfigurationLoadsWithTheDefaults) {
    install();
    EXPECT_EQ(LoadConfiguration(),
              (ConfigurationValues{.ProductName = "Brindlemoore",
                                   .FormatVersion = "1.00",
                                   .LastSaved = "12-23-1992",
                                   .ExitPassword = "",
                                   .ConfigPassword = "",
                                   .StartupPassword = "",
                                   .Background = 1,
                                   .Foreground1 = 15,
                                   .Foreground2 = 7,
                                   .Foreground3 = 7,
                                   .ExitCommand = "cd\\",
                                   .ShowDateTime = "Y",
                                   .MenuTitle = "Welcome To The Main Menu",
                                   .MenuGreeting = "Please Enter Your Selection",
                                   .HomeDirectory = "\\BRINDLE",
                                   .HomeDrive = "C"}));
}

TEST_F(CompleteInstallation, MainMenuHasTwentySixBlankSelections) {
    install();
    const std::string bytes = fileBytes(installed("MENU.MNU"));
    ASSERT_EQ(bytes.size(), 2782u);
    EXPECT_EQ(bytes, blankRecords('Z'));
    // Counted from 0, record 25 starts at byte 2675 and must begin with the last letter.
    EXPECT_EQ(bytes[25 * 107], 'Z');
}

// The first submenu is checked against the expected bytes, with 'H' at 7 * 107 = 749 and 'L' at 11
// * 107 = 1177. The other 25 letters and the template are then compared with it.
TEST_F(CompleteInstallation, SubmenuFilesAndTemplateAreIdenticalCopies) {
    install();
    const std::string first = fileBytes(installed("SUBMENU.A"));
    ASSERT_EQ(first.size(), 1284u);
    EXPECT_EQ(first, blankRecords('L'));
    EXPECT_EQ(first[7 * 107], 'H');
    EXPECT_EQ(first[11 * 107], 'L');
    for (char letter = 'B'; letter <= 'Z'; ++letter) {
        EXPECT_EQ(fileBytes(installed(std::string("SUBMENU.") + letter)), first) << letter;
    }
    EXPECT_EQ(fileBytes(installed("SUBMENU.VSP")), first);
}

TEST_F(CompleteInstallation, StartBatchFileIsAlsoAtTheRootOfC) {
    install();
    const std::string expected =
        "echo off\r\n:Top\r\nC:\r\nCD\\BRINDLE\r\nZK_START.COM\r\ncd\\\r\n";
    // The lines take 10, 6, 4, 12, 14 and 5 bytes with their CR LF endings, 51 in all. This guards
    // the expected text itself against a slip.
    ASSERT_EQ(expected.size(), 51u);
    EXPECT_EQ(fileBytes(installed("MENU.BAT")), expected);
    EXPECT_EQ(fileBytes(driveC_ / "MENU.BAT"), expected);
}

TEST_F(CompleteInstallation, SettingsAndMainMenuAreReadableByTheOwnerOnly) {
    install();
    for (const char* name : {"MENU.CFG", "MENU.MNU"}) {
        const fs::perms perms = fs::status(installed(name)).permissions();
        // Masks out the owner's bits, so only access by group and others is tested.
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << name;
    }
}

TEST_F(CompleteInstallation, EditorStartsWithTheFinishedFiles) {
    std::string configurationAtEditor;
    bool templateAtEditor = false;
    // The hook records the files while the installer is still running, since a check after
    // install() could not tell whether they were ready in time. Its starting values, an empty
    // string and false, fail the checks if the hook is never called.
    editor_ = [&] {
        configurationAtEditor = fileBytes(installed("MENU.CFG"));
        templateAtEditor = fs::exists(installed("SUBMENU.VSP"));
    };
    install();
    EXPECT_EQ(configurationAtEditor, initialRecord("12-23-1992", "\\BRINDLE"));
    EXPECT_TRUE(templateAtEditor);
}

TEST_F(CompleteInstallation, ConfigurationCarriesTheOldDirectoryUntilTheBatchStep) {
    std::string configurationAtDeletion;
    std::string configurationAtFirstCopy;
    // Watches each command line the installer issues and then has the interpreter carry it out, so
    // the files really change. Only the editor is answered with 0 without being run.
    device_.onProcess([&](const ScriptedDevice::ProcessCall& call) {
        const std::string line = commandLine(call);
        if (line == "copy submenu.a submenu.b >NUL") {
            configurationAtFirstCopy = fileBytes(installed("MENU.CFG"));
        }
        // The record must be read before the command is passed on below, because running it
        // removes the file.
        if (line == "del menu.cfg") configurationAtDeletion = fileBytes(installed("MENU.CFG"));
        return line == contract::EditorProgram ? 0 : dos::runInterpreter(call.arguments);
    });
    install();
    // Both snapshots still name "\menu". If either command were never issued, its string would
    // stay empty and the comparison would fail.
    EXPECT_EQ(configurationAtFirstCopy, initialRecord("12-23-1992", "\\menu"));
    EXPECT_EQ(configurationAtDeletion, initialRecord("12-23-1992", "\\menu"));
}

TEST_F(CompleteInstallation, SecondInstallationStartsFromScratch) {
    install();
    // Leftovers of three sorts: old files that must disappear, edited files that must be
    // rewritten, and files that must survive untouched.
    testing::putFile(installed("OLD.MNU"), "an old main menu");
    testing::putFile(installed("SUBMENU.OLD"), "an old submenu");
    testing::putFile(installed("MENU.MNU"), "changed by the editor");
    testing::putFile(installed("SUBMENU.C"), "changed by the editor");
    testing::putFile(installed("m.bat"), "kept");
    testing::putFile(installed("Menu.Bak"), "kept");
    testing::putFile(installed("Shell.bat"), "kept");
    // A different date shows that the second run wrote its own record: it must read 01-04-1993,
    // not the first run's date.
    device_.setClock({1993, 1, 4, 9 * 360000});
    install();
    EXPECT_FALSE(fs::exists(installed("OLD.MNU")));
    EXPECT_FALSE(fs::exists(installed("SUBMENU.OLD")));
    EXPECT_EQ(fileBytes(installed("MENU.MNU")), blankRecords('Z'));
    EXPECT_EQ(fileBytes(installed("SUBMENU.C")), blankRecords('L'));
    EXPECT_EQ(fileBytes(installed("MENU.CFG")), initialRecord("01-04-1993", "\\BRINDLE"));
    for (const char* kept : {"m.bat", "Menu.Bak", "Shell.bat"}) {
        EXPECT_EQ(fileBytes(installed(kept)), "kept") << kept;
    }
}

// A deletion that fails goes unnoticed (its result is never examined); the new files must
// still be exactly the new ones, not the old ones with the new appended.
TEST_F(CompleteInstallation, DeletionsThatFailLeaveNoOldRecordsInFront) {
    install();
    // The old contents have exactly the size of the new files, so size alone would not reveal a
    // file left as it was. Appending would double it, to 476 bytes for the configuration.
    testing::putFile(installed("MENU.CFG"), std::string(238, 'x'));
    testing::putFile(installed("MENU.MNU"), std::string(2782, 'x'));
    device_.onProcess([&](const ScriptedDevice::ProcessCall& call) {
        const std::string line = commandLine(call);
        // Matches "del " anywhere in the line, not just at its start. Such a command gets 0
        // without reaching the interpreter, so the old files are still there when the new ones are
        // written.
        const bool deletion = line.find("del ") != std::string::npos;
        return deletion || line == contract::EditorProgram ? 0
                                                           : dos::runInterpreter(call.arguments);
    });
    install();
    EXPECT_EQ(fileBytes(installed("MENU.CFG")), initialRecord("12-23-1992", "\\BRINDLE"));
    EXPECT_EQ(fileBytes(installed("MENU.MNU")), blankRecords('Z'));
}

// Calls the builder directly, with no installation around it. The leap day shows the order and
// padding of the date: year 2024, month 2, day 29 becomes "02-29-2024". "\menu" is followed by 20
// blanks.
TEST(InitialConfiguration, FirstBuildCarriesTheOldDirectory) {
    ScriptedDevice device;
    device.setClock({2024, 2, 29, 0});
    Console console(device, {});
    const ConfigurationRecord record = BuildInitialConfiguration(console, FirstBuildDirectory);
    EXPECT_EQ(std::string(record.begin(), record.end()), initialRecord("02-29-2024", "\\menu"));
}

}  // namespace
}  // namespace brindle
