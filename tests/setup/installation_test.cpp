// The installer as the user meets it: the launch token, the notice screen, the progress of
// the steps, the configuration editor and the success message, and its error report.
#include "setup/installation.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/command/interpreter.hpp"
#include "platform/cp437.hpp"
#include "platform/dos_error.hpp"
#include "platform/keys.hpp"
#include "platform/screen.hpp"
#include "shared/launcher_contract.hpp"
#include "tests/setup/setup_fixture.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::InstallationFolder;

// The screen as 25 rows of 80 code page 437 bytes, all blank.
using ScreenText = std::vector<std::string>;

ScreenText blankScreen() {
    return ScreenText(ScreenRows, std::string(ScreenColumns, ' '));
}

void put(ScreenText& screen, int row, int column, std::string_view utf8) {
    const std::string bytes = cp437(utf8);
    screen[row - 1].replace(column - 1, bytes.size(), bytes);
}

std::string repeated(int count, std::string_view utf8) {
    std::string text;
    for (int i = 0; i < count; ++i) text += utf8;
    return text;
}

// The blue frame with its title, as both screens of the installer draw it.
ScreenText framedScreen() {
    ScreenText screen = blankScreen();
    put(screen, 1, 1, "╔" + repeated(78, "═") + "╗");
    put(screen, 24, 1, "╚" + repeated(78, "═") + "╝");
    for (int row = 2; row <= 23; ++row) {
        put(screen, row, 1, "║");
        put(screen, row, 80, "║");
    }
    put(screen, 1, 23, " Brindlemoore Installation Program ");
    return screen;
}

ScreenText noticeScreen() {
    ScreenText screen = framedScreen();
    put(screen, 6, 10, "╔" + repeated(59, "═") + "╗");
    put(screen, 18, 10, "╚" + repeated(59, "═") + "╝");
    for (int row = 7; row <= 17; ++row) {
        put(screen, row, 10, "║");
        put(screen, row, 70, "║");
    }
    put(screen, 7, 33, "I M P O R T A N T");
    put(screen, 9, 11, "You are now about to install  Brindlemoore to you hard disk");
    put(screen, 10, 12, "To do this, you must have at least 500,000 bytes left, if");
    put(screen, 11, 12, "you do not have this much,  please hit the ESC key now to");
    put(screen, 12, 12, "abort the installation. If at any time, you wish to abort");
    put(screen, 13, 12, "abort.  Install will create all of the nessecary files to");
    put(screen, 14, 12, "run Brindlemoore.");
    put(screen, 16, 16, "Press ESC to abort now, or press Space to continue");
    return screen;
}

class Installer : public InstallationFolder {
  protected:
    InstallationEnd run(std::vector<std::string> arguments = {"ZTRM"},
                        InstallationOptions options = {}) {
        Console console(device_, std::move(arguments));
        return RunInstallation(console, options);
    }

    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(home_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

struct TokenCase {
    std::vector<std::string> arguments;
    bool accepted;
};

class LaunchToken : public Installer, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(LaunchToken, IsTheWholeTailInAnyCase) {
    // Esc on the notice screen: an accepted token shows it, a refused one never reads a key.
    device_.pressKey(key::Esc);
    const InstallationEnd end = run(GetParam().arguments);
    if (GetParam().accepted) {
        EXPECT_EQ(end, InstallationEnd::Aborted);
    } else {
        EXPECT_EQ(end, InstallationEnd::Refused);
        ScreenText refusal = blankScreen();
        put(refusal, 1, 1, "This program must not be run without FOLDGATE.EXE");
        EXPECT_EQ(screenRows(), refusal);
        EXPECT_EQ(attributeAt(1, 1), makeAttribute(7, 0));
        EXPECT_EQ(attributeAt(24, 80), makeAttribute(7, 0));
        EXPECT_EQ(device_.screen().cursorRow, 2);
    }
    EXPECT_TRUE(device_.processes().empty());
    EXPECT_TRUE(folderEntries().empty());
}

INSTANTIATE_TEST_SUITE_P(Tails, LaunchToken,
                         ::testing::Values(TokenCase{{"ZTRM"}, true}, TokenCase{{"ztrm"}, true},
                                           TokenCase{{"  zTrM"}, true}, TokenCase{{"ZTRM "}, false},
                                           TokenCase{{"ZTRM", "X"}, false},
                                           TokenCase{{"ZTR"}, false}, TokenCase{{"HELLO"}, false},
                                           TokenCase{{}, false}));

TEST_F(Installer, NoticeScreenShowsTheWarningInRedOnBlue) {
    // No key: the screen waits, and the script running out stops it there.
    EXPECT_THROW(run(), ScriptStop);
    EXPECT_EQ(screenRows(), noticeScreen());
    EXPECT_EQ(attributeAt(1, 1), makeAttribute(15, 1));
    EXPECT_EQ(attributeAt(1, 30), makeAttribute(15, 1));
    EXPECT_EQ(attributeAt(3, 40), makeAttribute(15, 1));
    EXPECT_EQ(attributeAt(6, 10), makeAttribute(15, 4));
    EXPECT_EQ(attributeAt(12, 40), makeAttribute(15, 4));
    EXPECT_EQ(attributeAt(18, 70), makeAttribute(15, 4));
    EXPECT_EQ(attributeAt(7, 33), makeAttribute(31, 4));
    EXPECT_EQ(attributeAt(7, 49), makeAttribute(31, 4));
    EXPECT_EQ(attributeAt(7, 50), makeAttribute(15, 4));
    EXPECT_EQ(attributeAt(24, 40), makeAttribute(15, 1));
}

TEST_F(Installer, NoticeScreenIgnoresEveryKeyButEscAndSpace) {
    for (const std::string& key : {key::Enter, std::string("a"), std::string("Q"),
                                   std::string("\t"), key::Up, key::Left, key::F1, key::Delete}) {
        device_.pressKey(key);
    }
    EXPECT_THROW(run(), ScriptStop);
    EXPECT_EQ(screenRows(), noticeScreen());
    EXPECT_TRUE(device_.processes().empty());
    EXPECT_TRUE(folderEntries().empty());
}

TEST_F(Installer, EscAbortsOnAClearedScreenAndWritesNothing) {
    testing::putFile(home_ / "MENU.CFG", "old settings");
    device_.pressKey("x");
    device_.pressKey(key::Esc);
    EXPECT_EQ(run(), InstallationEnd::Aborted);
    EXPECT_EQ(screenRows(), blankScreen());
    EXPECT_EQ(attributeAt(10, 10), makeAttribute(7, 0));
    EXPECT_EQ(attributeAt(25, 80), makeAttribute(7, 0));
    EXPECT_EQ(device_.screen().cursorRow, 2);
    EXPECT_EQ(device_.screen().cursorColumn, 1);
    EXPECT_TRUE(device_.processes().empty());
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"MENU.CFG"});
    EXPECT_EQ(testing::fileBytes(home_ / "MENU.CFG"), "old settings");
}

// The progress screen with the messages of the steps up to `step` printed over one another.
ScreenText progressScreen(int step) {
    static const std::vector<std::string> messages{
        "Deleting Previous Information",
        "Creating The Menu Config File (MENU.CFG)",
        "Creating The Main Menu File (MENU.MNU)        ",
        "Creating The Sub Menu Files (SUBMENU.*)      ",
        "Creating BATCH files (*.BAT)                  ",
        "Finished Installation                       ",
    };
    ScreenText screen = framedScreen();
    put(screen, 3, 22, "Brindlemoore Install For Version 1 to 1.9");
    put(screen, 20, 5, "╔══ Installation is currently: ═════════════════════╗");
    put(screen, 21, 5, "║" + std::string(51, ' ') + "║");
    put(screen, 22, 5, "╚" + repeated(51, "═") + "╝");
    for (int shown = 1; shown <= step; ++shown) put(screen, 21, 7, messages[shown - 1]);
    if (step == 6) put(screen, 24, 5, " Press any key to continue... ");
    return screen;
}

std::vector<std::string> expectedCommands() {
    std::vector<std::string> lines{"if exist *.mnu del *.mnu >NUL",
                                   "if exist menu.cfg del menu.cfg >NUL",
                                   "if exist submenu.* del submenu.* >NUL"};
    for (char letter = 'b'; letter <= 'z'; ++letter) {
        lines.push_back(std::string("copy submenu.a submenu.") + letter + " >NUL");
    }
    lines.push_back("copy submenu.a submenu.vsp >NUL");
    lines.push_back("copy menu.bat c:\\menu.bat > nul");
    lines.push_back("del menu.cfg");
    lines.push_back("zk_conf.exe");
    return lines;
}

// Which step's message the progress box shows while each command runs.
int stepOfCommand(const std::string& line) {
    if (line.rfind("if exist", 0) == 0) return 1;
    if (line.rfind("copy submenu.a", 0) == 0) return 4;
    if (line == "zk_conf.exe") return 6;
    return 5;
}

TEST_F(Installer, StepsRunTheirCommandsInOrderUnderTheirMessages) {
    device_.pressKey(key::Space);
    device_.pressKey("k");
    ASSERT_EQ(run(), InstallationEnd::Finished);
    ASSERT_EQ(commandLines(), expectedCommands());
    for (const CommandSeen& seen : seen_) {
        SCOPED_TRACE(seen.line);
        EXPECT_EQ(seen.screen, progressScreen(stepOfCommand(seen.line)));
    }
}

TEST_F(Installer, ProgressScreenWaitsBeforeTheStepsAndAfterTheFirstThree) {
    const ClockReading start = device_.clock();
    device_.pressKey(key::Space);
    device_.pressKey("k");
    ASSERT_EQ(run(), InstallationEnd::Finished);
    ASSERT_EQ(seen_.size(), expectedCommands().size());
    auto hundredthsAt = [&](std::size_t command) { return seen_[command].clock.hundredths; };
    // Four seconds of progress screen before the first deletion, one second after each of
    // steps 1 to 3 before the first copy of step 4.
    EXPECT_GE(hundredthsAt(0) - start.hundredths, 400);
    EXPECT_GE(hundredthsAt(3) - hundredthsAt(2), 300);
    // Steps 4 and 5 follow one another without a pause.
    EXPECT_EQ(hundredthsAt(29), hundredthsAt(28));
}

TEST_F(Installer, ProgressMessagesAreBrightWhiteOnBlue) {
    device_.pressKey(key::Space);
    device_.pressKey("k");
    device_.onProcess([this](const ScriptedDevice::ProcessCall&) {
        EXPECT_EQ(attributeAt(21, 7), makeAttribute(15, 1));
        EXPECT_EQ(attributeAt(20, 5), makeAttribute(15, 1));
        EXPECT_EQ(attributeAt(3, 22), makeAttribute(15, 1));
        return 0;
    });
    EXPECT_EQ(run(), InstallationEnd::Finished);
}

class FinalKey : public Installer, public ::testing::WithParamInterface<std::string> {};

// Only one key follows Space: it is typed while the steps run, stays waiting, and ends the
// final wait; the editor runs after it, and the success message after the editor.
TEST_P(FinalKey, TypedDuringTheStepsEndsTheFinalWait) {
    device_.pressKey(key::Space);
    device_.pressKey(GetParam());
    std::vector<std::string> screenAtEditor;
    editor_ = [&] { screenAtEditor = screenRows(); };
    ASSERT_EQ(run(), InstallationEnd::Finished);
    EXPECT_EQ(editorRuns_, 1);
    EXPECT_EQ(screenAtEditor, progressScreen(6));
    ScreenText success = blankScreen();
    put(success, 1, 1, "Brindlemoore Installation Was A Success!");
    EXPECT_EQ(screenRows(), success);
    EXPECT_EQ(attributeAt(1, 1), makeAttribute(7, 0));
    EXPECT_EQ(attributeAt(25, 80), makeAttribute(7, 0));
    EXPECT_EQ(device_.screen().cursorRow, 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, FinalKey,
                         ::testing::Values(std::string("k"), key::Enter, key::Esc, key::F1,
                                           key::Up));

TEST_F(Installer, RemovesWhatAKilledWriteLeftBehind) {
    const std::string leftOver = testing::putLeftOverTemporary(home_, "m.bat");
    device_.pressKey(key::Space);
    device_.pressKey("k");
    ASSERT_EQ(run(), InstallationEnd::Finished);
    EXPECT_FALSE(fs::exists(home_ / leftOver));
}

TEST_F(Installer, WithoutAFinalKeyTheEditorIsNotStarted) {
    device_.pressKey(key::Space);
    EXPECT_THROW(run(), ScriptStop);
    EXPECT_EQ(editorRuns_, 0);
    EXPECT_EQ(screenRows(), progressScreen(6));
}

// A file that cannot be written stops the installer where it happens; the files made
// before stay, the later steps do not run.
struct BlockedFile {
    const char* name;
    const char* place;
    std::vector<std::string> left;
};

class FileInTheWay : public Installer, public ::testing::WithParamInterface<BlockedFile> {
  protected:
    std::vector<std::string> regularFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(home_)) {
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string reportLine() const {
        return std::string(dos_text::PathFileAccess) + " in module zk_setup at address " +
               GetParam().place;
    }
};

std::vector<std::string> submenuFiles() {
    std::vector<std::string> names;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        names.push_back(std::string("SUBMENU.") + letter);
    names.push_back("SUBMENU.VSP");
    return names;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST_P(FileInTheWay, ReportsTheErrorAndWhereThenWaitsForAKey) {
    fs::create_directory(home_ / GetParam().name);
    device_.pressKey(key::Space);
    device_.pressKey("k");
    EXPECT_EQ(run(), InstallationEnd::Failed);
    // The report covers the bottom of the progress box from column 1; the rest of the row stays.
    const std::string boxBottom = progressScreen(1)[21];
    EXPECT_EQ(rowBytes(22), reportLine() + boxBottom.substr(reportLine().size()));
    EXPECT_EQ(rowBytes(23).substr(0, 32), "Hit any key to return to system ");
    EXPECT_EQ(editorRuns_, 0);
    EXPECT_EQ(regularFiles(), sorted(GetParam().left));
}

TEST_P(FileInTheWay, DoesNotWaitWhenNotATerminal) {
    fs::create_directory(home_ / GetParam().name);
    device_.pressKey(key::Space);
    // No key is left for a wait: one would stop the script.
    EXPECT_EQ(run({"ZTRM"}, InstallationOptions{.interactive = false}), InstallationEnd::Failed);
    EXPECT_EQ(rowBytes(22).substr(0, reportLine().size()), reportLine());
    EXPECT_EQ(rowBytes(23), progressScreen(1)[22]);
}

std::vector<std::string> plus(std::vector<std::string> names, std::vector<std::string> more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileInTheWay,
    ::testing::Values(BlockedFile{"MENU.CFG", "WriteInitialConfiguration", {}},
                      BlockedFile{"MENU.MNU", "CreateMainMenuFile", {"MENU.CFG"}},
                      BlockedFile{"SUBMENU.A", "CreateSubmenuFiles", {"MENU.CFG", "MENU.MNU"}},
                      BlockedFile{"MENU.BAT", "WriteStartBatchFile",
                                  plus({"MENU.CFG", "MENU.MNU"}, submenuFiles())}));

// The copies' results are not examined, but a copy that fails leaves no file behind: an empty
// submenu file would pass for one that lost its entries.
TEST_F(Installer, CopiesThatFindTheDiskFullLeaveNoFile) {
    testing::FileSizeLimit diskFull;
    device_.onProcess([this, &diskFull](const ScriptedDevice::ProcessCall& call) {
        const std::string line = commandLine(call);
        if (line == "copy submenu.a submenu.i >NUL") diskFull.engage(1000);
        if (line == contract::EditorProgram) return 0;
        return dos::runInterpreter(call.arguments);
    });
    device_.pressKey(key::Space);
    device_.pressKey("k");
    ASSERT_EQ(run(), InstallationEnd::Finished);
    std::vector<std::string> left = {"MENU.BAT", "MENU.CFG", "MENU.MNU"};
    for (char letter = 'A'; letter <= 'H'; ++letter)
        left.push_back(std::string("SUBMENU.") + letter);
    EXPECT_EQ(sorted(folderEntries()), sorted(left));
    EXPECT_EQ(testing::fileBytes(home_ / "SUBMENU.H"), testing::fileBytes(home_ / "SUBMENU.A"));
}

// The cursor is on row 25 after "Press any key to continue...": the report and the line below
// it scroll the whole screen up by two rows, the frame drawn before the commands ran included.
TEST_F(Installer, AReportOnTheLastRowScrollsTheScreen) {
    device_.onProcess([](const ScriptedDevice::ProcessCall& call) -> int {
        if (commandLine(call) == contract::EditorProgram)
            throw DosError(dos_text::IllegalFunctionCall);
        return dos::runInterpreter(call.arguments);
    });
    device_.pressKey(key::Space);
    device_.pressKey("k");  // ends "Press any key to continue..."
    device_.pressKey("k");  // ends "Hit any key to return to system"
    EXPECT_EQ(run(), InstallationEnd::Failed);
    ScreenText expected = progressScreen(6);
    expected.erase(expected.begin(), expected.begin() + 2);
    expected.resize(ScreenRows, std::string(ScreenColumns, ' '));
    put(expected, 23, 1,
        "Illegal function call in module zk_setup at address RunConfigurationEditor");
    put(expected, 24, 1, "Hit any key to return to system");
    EXPECT_EQ(screenRows(), expected);
    // Each moved row is painted where it now is, also one that a command left unwritten.
    for (int row = 1; row <= ScreenRows; ++row)
        EXPECT_TRUE(device_.screen().at(row, 1).written && device_.screen().at(row, 80).written)
            << row;
}

TEST_F(Installer, AnInterpreterThatCannotStartIsReportedAtTheFirstDeletion) {
    device_.onProcess([](const ScriptedDevice::ProcessCall&) -> int {
        throw DosError(dos_text::IllegalFunctionCall);
    });
    device_.pressKey(key::Space);
    device_.pressKey("k");
    EXPECT_EQ(run(), InstallationEnd::Failed);
    const std::string report =
        "Illegal function call in module zk_setup at address DeletePreviousInstallation";
    EXPECT_EQ(rowBytes(22).substr(0, report.size() + 1), report + " ");
    EXPECT_EQ(device_.processes().size(), 1u);
    EXPECT_TRUE(folderEntries().empty());
}

}  // namespace
}  // namespace brindle
