// A DOSBox run as it is worked out, without DOSBox: the drives it mounts, its [autoexec], the
// batch file that runs the program, and the lines for what cannot be mounted or run.
#include "dos/dosbox_plan.hpp"

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_error.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

namespace fs = std::filesystem;
using testing::putFile;

// RUN.BAT after the line that starts the program: the errorlevel written to the run's drive.
std::string errorLevelLines(char runLetter) {
    std::string lines;
    // "if errorlevel N" holds for N and every higher code, so the lines must climb: after exit
    // code 7 the tests for 0 to 7 all hold and the last of them leaves BRINDLE_EL at 7. Counted
    // down, the line for 0 would come last and win every time.
    for (int level = 0; level <= 255; ++level)
        lines += "if errorlevel " + std::to_string(level) +
                 " set BRINDLE_EL=" + std::to_string(level) + "\r\n";
    return lines + "echo %BRINDLE_EL%>" + runLetter + ":\\ERRLEVEL.TXT\r\nexit\r\n";
}

class DosboxPlanTest : public testing::InTemporaryDirectory {
  protected:
    DosboxPlanTest()
        : driveC_(directory_.path() / "C"),
          driveD_(directory_.path() / "D"),
          root_(directory_.path() / "root") {
        fs::create_directories(driveC_ / "WORK");
        fs::create_directories(driveD_ / "GAMES");
        // A name too long and spaced for DOS, which gives this folder a drive letter of its own in
        // the plan.
        fs::create_directories(driveD_ / "Long Folder Name");
        fs::create_directories(root_ / "ELSE");
        drives_.map('C', driveC_.string());
        drives_.map('D', driveD_.string());
        // Z: collides with the drive DOSBox keeps for itself, so the plan has to move this one to
        // another letter.
        drives_.map('Z', root_.string());
        // Nothing here starts this program; the plan is worked out from the paths, the drive table
        // and this description of the host.
        host_.program = "/usr/bin/dosbox";
        host_.hasDisplay = true;
    }

    // An empty result means the run was refused with a line in messages_; a path that cannot be
    // reached comes as a DosError instead. messages_ gathers the lines of every call until a test
    // clears it.
    std::optional<DosboxPlan> plan(const fs::path& program, const std::string& arguments,
                                   DosLocation current) {
        return planDosboxRun({program.string(), arguments, current}, drives_, host_, messages_);
    }

    // Maps every letter from `from` down to D: that is still free to a folder of its own.
    void useLettersDownFrom(char from) {
        // C:, D: and Z: are mapped already. From 'X' the loop fills X: down to E: and passes over
        // D:, which leaves Y: free; from 'W' it leaves X: and Y:.
        for (char letter = from; letter >= 'D'; --letter) {
            if (drives_.hostRoot(letter)) continue;
            const fs::path folder = directory_.path() / (std::string("spare-") + letter);
            // The folder has to exist, or the letter would be reported as left out of DOSBox and
            // spoil the exact comparison of messages.
            fs::create_directory(folder);
            drives_.map(letter, folder.string());
        }
    }

    fs::path driveC_;
    fs::path driveD_;
    fs::path root_;
    DriveTable drives_;
    DosboxHost host_;
    std::ostringstream messages_;
};

TEST_F(DosboxPlanTest, EveryDriveIsMountedAndTheBatchRunsTheProgramInTheCurrentFolder) {
    // Tail.com is not written anywhere: a plan needs the folder of the program, not the file.
    const std::optional<DosboxPlan> run =
        plan(driveD_ / "GAMES" / "Tail.com", " hello 100% world", {'C', "\\WORK"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->programName, "TAIL.COM");
    // Z:, DOSBox's own drive, is the host root's: it takes Y:, the run's own folder X:.
    EXPECT_EQ(run->mounts, (std::vector<DosboxMount>{{'C', driveC_.string()},
                                                     {'D', driveD_.string()},
                                                     {'Y', root_.string()},
                                                     {'X', std::nullopt}}));
    EXPECT_EQ(run->runLetter, 'X');
    // The drive and folder are changed first, so the program starts in C:\WORK though it lies on
    // D:. The percent sign is doubled because a batch file takes one as the start of a variable:
    // "100%%" reaches the program as "100%".
    EXPECT_EQ(run->batch,
              "@echo off\r\nC:\r\ncd \\WORK\r\nD:\\GAMES\\TAIL.COM hello 100%% world\r\n" +
                  errorLevelLines('X'));
    // The run's folder becomes known here, which is why X: has no host path among the mounts. The
    // mount lines name links inside that folder, so blanks or quotes in a host path do not get
    // into them.
    EXPECT_EQ(run->autoexec("/tmp/run"),
              "[autoexec]\n@echo off\n"
              "mount C \"/tmp/run/drive-C\" > nul\nmount D \"/tmp/run/drive-D\" > nul\n"
              "mount Y \"/tmp/run/drive-Y\" > nul\nmount X \"/tmp/run/drive-X\" > nul\n"
              "cls\nX:\\RUN.BAT\n")
        << "mounted without a word, DOSBox's banner cleared";
    EXPECT_EQ(mountLink("/tmp/run", 'Y'), "/tmp/run/drive-Y");
    EXPECT_EQ(messages_.str(), "");
}

TEST_F(DosboxPlanTest, TheHostRootIsReachedUnderItsFreeLetter) {
    putFile(driveC_ / "TAIL.EXE", "MZ");
    const std::optional<DosboxPlan> run = plan(driveC_ / "TAIL.EXE", " a b", {'Z', "\\ELSE"});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->batch,
              "@echo off\r\nY:\r\ncd \\ELSE\r\nC:\\TAIL.EXE a b\r\n" + errorLevelLines('X'));
}

// DOSBox would know a folder of a long name only under a short name of its own making.
TEST_F(DosboxPlanTest, AFolderOfALongNameIsMountedWholeUnderALetterOfItsOwn) {
    const fs::path longFolder = driveD_ / "Long Folder Name";
    // The current folder and the program's folder are the same here, yet each gets its own letter:
    // W: for the current one, V: for the program.
    const std::optional<DosboxPlan> run =
        plan(longFolder / "TAIL.COM", "", drives_.locate(longFolder.string()));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->mounts, (std::vector<DosboxMount>{{'C', driveC_.string()},
                                                     {'D', driveD_.string()},
                                                     {'Y', root_.string()},
                                                     {'X', std::nullopt},
                                                     {'W', longFolder.string()},
                                                     {'V', longFolder.string()}}));
    // A folder mounted whole is the root of its letter, so the long name is gone from both the cd
    // line and the program's path.
    EXPECT_EQ(run->batch, "@echo off\r\nW:\r\ncd \\\r\nV:\\TAIL.COM\r\n" + errorLevelLines('X'));
}

TEST_F(DosboxPlanTest, ADriveWhoseFolderIsGoneIsLeftOutUnlessTheRunNeedsIt) {
    const fs::path gone = directory_.path() / "gone";
    drives_.map('E', gone.string());
    const std::string line =
        "Drive E: is left out of DOSBox: its folder " + gone.string() + " does not exist\r\n";

    // Neither the program nor the current folder is on E:, so the run goes ahead with a warning.
    const std::optional<DosboxPlan> elsewhere = plan(driveC_ / "TAIL.COM", "", {'C', "\\"});
    ASSERT_TRUE(elsewhere);
    for (const DosboxMount& mount : elsewhere->mounts) EXPECT_NE(mount.letter, 'E');
    EXPECT_EQ(messages_.str(), line);

    // The stream still holds the first line; without this the second comparison would see it
    // twice.
    messages_.str("");
    // Now the current folder is on the missing drive: the same line is written, but there is no
    // plan.
    EXPECT_FALSE(plan(driveC_ / "TAIL.COM", "", {'E', "\\"}));
    EXPECT_EQ(messages_.str(), line);
}

TEST_F(DosboxPlanTest, WithoutTwoFreeLettersNothingRuns) {
    // Y: alone stays free, while the host root and the run's own folder need a letter each.
    useLettersDownFrom('X');
    EXPECT_FALSE(plan(driveC_ / "TAIL.COM", "", {'C', "\\"}));
    EXPECT_EQ(messages_.str(),
              "TAIL.COM cannot run: DOSBox needs two drive letters that no drive uses\r\n");
}

TEST_F(DosboxPlanTest, AFolderOfALongNameWithoutALetterLeftIsNotFound) {
    // X: and Y: stay free and go to the run's folder and the host root, so the long folder finds
    // none.
    useLettersDownFrom('W');
    const fs::path longFolder = driveD_ / "Long Folder Name";
    try {
        plan(longFolder / "TAIL.COM", "", {'C', "\\"});
        // Reached when nothing was thrown; ADD_FAILURE records that without throwing, so the catch
        // below sees the planner's own error.
        ADD_FAILURE() << "planned without a letter for " << longFolder;
    } catch (const DosError& error) {
        EXPECT_STREQ(error.what(), dos_text::PathNotFound);
    }
}

TEST(DosboxSettings, TheAutoexecSectionIsLeftOutInAnyCase) {
    // The section runs from its header, blanks after it included, to the next header. The other
    // lines keep their own line ends, and a last line without one gets "\n".
    EXPECT_EQ(settingsWithoutAutoexec("[cpu]\r\ncycles=max\r\n[AutoExec]  \r\nexit\r\nmount c /\r\n"
                                      "[sdl]\nfullscreen=false"),
              "[cpu]\r\ncycles=max\r\n[sdl]\nfullscreen=false\n");
    EXPECT_EQ(settingsWithoutAutoexec("[autoexec]\nexit\n"), "");
}

}  // namespace
}  // namespace brindle::dos
