// Saving the settings: the record, Menu.Bak, m.bat and its copy, the reload, and that
// MENU.CFG survives whole whatever step of the save fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>

#include "platform/dos_error.hpp"
#include "platform/keys.hpp"
#include "platform/screen.hpp"
#include "tests/config/editor_fixture.hpp"

namespace brindle::testing {
namespace {

// Builds an expected record field independently of the editor's own encoding: longer text is cut,
// shorter text is padded with spaces.
std::string field(const std::string& text, std::size_t width) {
    std::string fitted = text.substr(0, width);
    fitted.resize(width, ' ');
    return fitted;
}

// Low byte first, as storedColour reads it: 14 becomes 0E 00. The brace list keeps the zero byte,
// which a C string would end at.
std::string colour(int value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// These two must match the editor's command lines to the letter, since the tests both compare them
// and use them to pick the moment at which a hook acts.
const char* const deleteBackup = "if exist menu.bak del menu.bak";
const char* const copyBatch = "Copy m.bat c:\\m.bat > nul";

class SaveConfiguration : public EditorTest {
  protected:
    void openSettings() { press("C"); }
    void save() { press(key::CtrlS); }
    // Queues one whole round from the choice screen and back to it, so several calls can be
    // chained before a single runEditor.
    void saveWithTitle(const std::string& title) {
        openSettings();
        press("A");
        type(title);
        save();
    }
};

// Values go into the record as typed, "pw1" and "d" in lower case, except the "y" of line J, which
// is stored as "Y". Enter alone at E leaves that field blank.
TEST_F(SaveConfiguration, WritesTheRecordFromTheValuesAsTyped) {
    ConfigurationValues values = installedValues();
    values.ConfigPassword = "OLD";
    install(values);
    openSettings();
    press("A");
    type("My Title");
    press("B");
    type("Hello there");
    press("C");
    type("exit cmd");
    press("D");
    type("pw1");
    press("E");
    press(key::Enter);
    press("F");
    type("Start");
    press("J");
    type("y");
    press("K");
    type("14");
    type("2");
    press("L");
    type("3");
    type("4");
    press("M");
    type("d");
    press("N");
    type("\\apps\\menu");
    save();
    runEditor();

    // The colours are not stored in the order typed: K takes 14 and 2, L takes 3 and 4, and the
    // record holds 4, 14, 2, 3. Field offsets follow from the widths: date at 53, password at 63,
    // colours at 108, exit command at 116, title at 142, directory at 212 and drive at 237, which
    // makes 238 bytes.
    const std::string expected =
        field("Brindlemoore", 15) + field("1.00", 5) + std::string(33, ' ') + "12-23-1992" +
        field("pw1", 15) + field("", 15) + field("Start", 15) + colour(4) + colour(14) + colour(2) +
        colour(3) + field("exit cmd", 25) + "Y" + field("My Title", 40) + field("Hello there", 30) +
        field("\\apps\\menu", 25) + "d";
    ASSERT_EQ(expected.size(), 238u);
    EXPECT_EQ(fileText("MENU.CFG"), expected);
    EXPECT_EQ(fileText("m.bat"),
              crlf({"echo off", "cls", "d:", "CD\\apps\\menu", "m.com", "exit cmd"}));
    EXPECT_EQ(commandLines(), (std::vector<std::string>{deleteBackup, copyBatch}));
    EXPECT_EQ(fileBytes(driveC_ / "M.BAT"), fileText("m.bat"));
    // Back on the choice screen, drawn from the reloaded values.
    EXPECT_EQ(textAt(10, 30, 23), "Modify/Create Main Menu");
    // The 14 comes from K's first line and the 4 from L's second, so the new colours are already
    // in use.
    EXPECT_EQ(attributeAt(10, 25), makeAttribute(14, 4));
}

// Nothing is edited, yet the backup, the record, the batch file and both commands must all appear.
// The new record may differ from the old one only in its ten date bytes at offset 53.
TEST_F(SaveConfiguration, WithoutChangesStillRewritesEverything) {
    install();
    const std::string before = fileText("MENU.CFG");
    openSettings();
    save();
    runEditor();
    EXPECT_EQ(fileText("Menu.Bak"), before);
    std::string expected = before;
    expected.replace(53, 10, "12-23-1992");
    EXPECT_EQ(fileText("MENU.CFG"), expected);
    EXPECT_EQ(fileText("m.bat"), crlf({"echo off", "cls", "C:", "CD\\BRINDLE", "m.com", "cd\\"}));
    EXPECT_EQ(commandLines(), (std::vector<std::string>{deleteBackup, copyBatch}));
}

TEST_F(SaveConfiguration, BackupAfterTwoSavesHoldsTheFirstSave) {
    install();
    std::string afterFirstSave;
    int commands = 0;
    beforeCommand_ = [&](const std::string&) {
        // Each save runs two commands, so the third call opens the second save, when MENU.CFG
        // still holds the first save's record.
        if (++commands == 3) afterFirstSave = fileText("MENU.CFG");
    };
    saveWithTitle("First");
    saveWithTitle("Second");
    runEditor();
    ASSERT_EQ(afterFirstSave.substr(142, 5), "First");
    EXPECT_EQ(fileText("Menu.Bak"), afterFirstSave);
    EXPECT_EQ(fileText("MENU.CFG").substr(142, 6), "Second");
}

// Both texts are 34 characters long. The record keeps the first 25 of each, while m.bat gets them
// whole, so the batch file has to be built from the typed values and not from the record.
TEST_F(SaveConfiguration, BatchFileTakesTheValuesAsTypedNotCutToTheirFields) {
    install();
    const std::string command = "copy a:\\very\\long\\path\\file.txt b:";
    const std::string directory = "\\a directory name of thirty-six ch";
    openSettings();
    press("C");
    type(command);
    press("M");
    type("e");
    press("N");
    type(directory);
    save();
    runEditor();
    EXPECT_EQ(fileText("m.bat"),
              crlf({"echo off", "cls", "e:", "CD" + directory, "m.com", command}));
    const std::string record = fileText("MENU.CFG");
    EXPECT_EQ(record.substr(116, 25), command.substr(0, 25));
    EXPECT_EQ(record.substr(212, 25), directory.substr(0, 25));
}

// Fixes the order of the steps: delete the old backup, write the new one, write m.bat, copy it,
// and only then replace MENU.CFG. Moving the replacement earlier would make the comparison inside
// the hook fail.
TEST_F(SaveConfiguration, MenuConfigurationStaysWholeWhileTheCommandsRun) {
    install();
    const std::string before = fileText("MENU.CFG");
    std::vector<std::string> seen;
    beforeCommand_ = [&](const std::string& line) {
        seen.push_back(line);
        EXPECT_EQ(fileText("MENU.CFG"), before) << line;
        if (line == copyBatch) {
            EXPECT_EQ(fileText("Menu.Bak"), before);
            EXPECT_TRUE(exists("m.bat"));
        }
    };
    saveWithTitle("Changed");
    runEditor();
    EXPECT_EQ(seen, (std::vector<std::string>{deleteBackup, copyBatch}));
}

TEST_F(SaveConfiguration, ManySavesInOneRunKeepWorkingAndLeaveNothingOpen) {
    install();
    // Iterating the folder opens a descriptor of its own, but it does so in both counts and
    // cancels out.
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator{});
    };
    const auto before = openDescriptors();
    for (int save = 1; save <= 6; ++save) saveWithTitle("Save " + std::to_string(save));
    press(key::Esc);
    // True here, because the Esc queued after the last save ends the editor by itself.
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(fileText("MENU.CFG").substr(142, 6), "Save 6");
    EXPECT_EQ(fileText("Menu.Bak").substr(142, 6), "Save 5");
    EXPECT_EQ(commandLines().size(), 12u);
    // The complete folder listing also shows that no temporary file is left over. The names are
    // the ones on disk, upper case for the batch file and the backup.
    std::vector<std::string> expected{"M.BAT", "MENU.BAK", "MENU.CFG", "MENU.MNU"};
    for (char letter = 'A'; letter <= 'Z'; ++letter) expected.push_back(submenuFileName(letter));
    expected.push_back("submenu.vsp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderEntries(), expected);
}

// The first save writes the password as typed. The second run starts the editor again and saves
// without touching D, so the upper case can only come from the value the editor holds after
// loading.
TEST_F(SaveConfiguration, PasswordTypedInLowerCaseIsHeldUpperCasedAfterTheSave) {
    install();
    openSettings();
    press("D");
    type("secret");
    save();
    runEditor();
    EXPECT_EQ(fileText("MENU.CFG").substr(63, 15), field("secret", 15));

    openSettings();
    save();
    runEditor();
    EXPECT_EQ(fileText("MENU.CFG").substr(63, 15), field("SECRET", 15));
}

// One step of the save that fails, with what must be left on disk. The later the step, the more
// flags are true, except that configurationKept is false only where the test itself removes
// MENU.CFG. arrange is handed beforeCommand_ by reference because that member is protected and the
// functions in the table are not members.
struct SaveFailure {
    std::string name;
    // Prepares the failure: in the folder, or in the command that fails.
    std::function<void(EditorTest& test, std::function<void(const std::string&)>& beforeCommand,
                       FileSizeLimit& limit)>
        arrange;
    bool configurationKept;  // MENU.CFG still holds the settings before the save
    bool backupHoldsOld;     // Menu.Bak holds them too
    bool batchWritten;
    friend void PrintTo(const SaveFailure& failure, std::ostream* out) { *out << failure.name; }
};

class FailingSave : public SaveConfiguration, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(FailingSave, EndsWithFatalErrorOneAndKeepsTheSettingsWhole) {
    ConfigurationValues values = installedValues();
    values.MenuTitle = "Before The Save";
    install(values);
    // Gives the delete command something to delete, and lets an old backup be told from the new
    // one by its contents.
    putFile(home_ / "MENU.BAK", "an older backup");
    const std::string before = fileText("MENU.CFG");
    // Has to outlive runEditor, because a hook may hold a reference to it.
    FileSizeLimit limit;
    GetParam().arrange(*this, beforeCommand_, limit);
    saveWithTitle("After The Save");
    // The fatal error ends the editor by itself; running out of keys would give false.
    EXPECT_TRUE(runEditor());

    EXPECT_EQ(textAt(2, 1, 27), "Fatal Error #01 Occured at ");
    // Cleared in the colour of the settings screen's key loop.
    EXPECT_EQ(attributeAt(12, 40), makeAttribute(15, 1));
    if (GetParam().configurationKept) {
        EXPECT_EQ(fileText("MENU.CFG"), before);
    } else {
        EXPECT_FALSE(exists("MENU.CFG"));
    }
    // When the flag is false the backup's state differs by case and is not compared: the older
    // file stays if the delete fails, and is gone or replaced by a folder in the others.
    if (GetParam().backupHoldsOld) {
        EXPECT_EQ(fileText("Menu.Bak"), before);
    }
    EXPECT_EQ(exists("m.bat"), GetParam().batchWritten);
    for (const std::string& name : folderEntries())
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// The text is captured by value, since the parameter is gone by the time a command runs. The throw
// comes before the interpreter, so the failing command has no effect.
void failOn(std::function<void(const std::string&)>& beforeCommand, std::string failing) {
    beforeCommand = [failing](const std::string& line) {
        if (line == failing) throw DosError(dos_text::IllegalFunctionCall);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailingSave,
    ::testing::Values(SaveFailure{"DeleteCommand",
                                  [](EditorTest&, auto& beforeCommand, FileSizeLimit&) {
                                      failOn(beforeCommand, deleteBackup);
                                  },
                                  true, false, false},
                      SaveFailure{"ConfigurationRemoved",
                                  [](EditorTest&, auto& beforeCommand, FileSizeLimit&) {
                                      // The hook returns normally, so the delete still runs and
                                      // finds nothing; the save then fails for want of a MENU.CFG
                                      // to back up, and must not create a new one.
                                      beforeCommand = [](const std::string& line) {
                                          if (line != deleteBackup) return;
                                          std::filesystem::remove("MENU.BAK");
                                          std::filesystem::remove("MENU.CFG");
                                      };
                                  },
                                  false, false, false},
                      SaveFailure{"FolderInTheWayOfTheBackup",
                                  [](EditorTest&, auto& beforeCommand, FileSizeLimit&) {
                                      beforeCommand = [](const std::string& line) {
                                          if (line != deleteBackup) return;
                                          // The old file goes first, so that the folder is the
                                          // only entry with that name in either case.
                                          std::filesystem::remove("MENU.BAK");
                                          std::filesystem::create_directory("Menu.Bak");
                                      };
                                  },
                                  true, false, false},
                      SaveFailure{"FolderInTheWayOfTheBatchFile",
                                  [](EditorTest&, auto&, FileSizeLimit&) {
                                      // The folder is there before the run. That batchWritten is
                                      // false relies on exists not counting a folder as a file.
                                      std::filesystem::create_directory("m.bat");
                                  },
                                  true, true, false},
                      SaveFailure{"CopyCommand",
                                  [](EditorTest&, auto& beforeCommand, FileSizeLimit&) {
                                      failOn(beforeCommand, copyBatch);
                                  },
                                  true, true, true},
                      SaveFailure{"RecordCannotBeWritten",
                                  [](EditorTest&, auto& beforeCommand, FileSizeLimit& limit) {
                                      // The limit starts only at the last command, after the
                                      // backup and m.bat are written. The short m.bat still fits
                                      // within 100 bytes when copied, but the 238-byte record does
                                      // not, so the failure falls on MENU.CFG, which must keep its
                                      // old contents.
                                      beforeCommand = [&limit](const std::string& line) {
                                          if (line == copyBatch) limit.engage(100);
                                      };
                                  },
                                  true, true, true}),
    [](const ::testing::TestParamInfo<SaveFailure>& info) { return info.param.name; });

}  // namespace
}  // namespace brindle::testing
