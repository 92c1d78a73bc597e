// DOS programs run in a real DOSBox, headless: where their files land, what errorlevel comes
// back, and the one line for each way they cannot run.
#include "dos/dosbox_run.hpp"

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/process.hpp"
#include "tests/support/dos_programs.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::putFile;

class DosboxRun : public testing::InTemporaryDirectory {
  protected:
    // The blank and the quotes in the name of D:'s folder would break a mount line that quoted the
    // host path, so each run here also tries the way round that.
    DosboxRun() : driveC_(directory_.path() / "C"), driveD_(directory_.path() / "d drive \"x\"") {
        fs::create_directories(driveC_ / "WORK");
        fs::create_directories(driveD_ / "GAMES");
        drives_.map('C', driveC_.string());
        drives_.map('D', driveD_.string());
        // With the real root on Z:, a host folder outside C: and D: still has a DOS location.
        drives_.map('Z', "/");
        // SDL's dummy drivers open no window and play no sound. They must be set before the host
        // is read from the environment below, since whether there is a display is decided from it.
        environment_.set("SDL_VIDEODRIVER", "dummy");
        environment_.set("SDL_AUDIODRIVER", "dummy");
        // DOSBox writes its default settings file into ~/.dosbox on its first start.
        environment_.set("HOME", directory_.path().string());
        host_ = DosboxHost::fromEnvironment(drives_);
    }

    void requireDosbox() {
        if (host_.program.empty())
            GTEST_SKIP() << "DOSBox is not installed (Debian package dosbox)";
    }

    // Gives back the errorlevel of the program, or 1 when it could not be started; the lines for
    // the user gather in messages_.
    int run(const fs::path& program, const std::string& arguments, DosLocation current) {
        return runDosProgram({program.string(), arguments, current}, drives_, host_, messages_);
    }

    fs::path driveC_;
    fs::path driveD_;
    DriveTable drives_;
    testing::ScopedEnvironment environment_;
    DosboxHost host_;
    std::ostringstream messages_;
};

TEST_F(DosboxRun, ComWritesInTheCurrentFolderAndItsCodeIsTheErrorlevel) {
    requireDosbox();
    putFile(driveD_ / "GAMES" / "Tail.com", testing::tailWriterCom(7, "OUT.TXT"));
    // Program and current folder are on different drives, so the place of OUT.TXT shows which of
    // the two the program was started in.
    EXPECT_EQ(run(driveD_ / "GAMES" / "Tail.com", " hello 100% world", {'C', "\\WORK"}), 7);
    // The tail arrives byte for byte: its leading blank is kept and the percent sign is single
    // again after the batch file.
    EXPECT_EQ(fileBytes(driveC_ / "WORK" / "OUT.TXT"), " hello 100% world");
    EXPECT_EQ(messages_.str(), "");
}

TEST_F(DosboxRun, ExeOnAnotherDriveAndTheHostRootUnderAFreeLetter) {
    requireDosbox();
    putFile(driveC_ / "TAIL.EXE", testing::tailWriterExe(42, "EXE.TXT"));
    // The current folder is on Z:, the host root, which DOSBox knows under another letter.
    fs::create_directory(directory_.path() / "elsewhere");
    // The folder lies beside those of C: and D:, not inside them, so it is located on Z:.
    const DosLocation here = drives_.locate((directory_.path() / "elsewhere").string());
    // On any other drive the rest of the test would prove nothing about the host root.
    ASSERT_EQ(here.drive, 'Z');
    EXPECT_EQ(dosboxLetter('Z', drives_), 'Y');
    EXPECT_EQ(run(driveC_ / "TAIL.EXE", " a b", here), 42);
    EXPECT_EQ(fileBytes(directory_.path() / "elsewhere" / "EXE.TXT"), " a b");
}

TEST_F(DosboxRun, UserSettingsApplyButTheirAutoexecIsLeftOut) {
    fs::create_directories(driveC_ / "BRINDLE");
    putFile(driveC_ / "BRINDLE" / "dosbox.conf", "[cpu]\r\ncycles=max\r\n[autoexec]\r\nexit\r\n");
    // The constructor read the host before the settings file existed, so it has to be read again
    // to find it.
    host_ = DosboxHost::fromEnvironment(drives_);
    requireDosbox();
    EXPECT_EQ(host_.userSettings, (driveC_ / "BRINDLE" / "dosbox.conf").string());
    putFile(driveC_ / "TAIL.COM", testing::tailWriterCom(3, "OUT.TXT"));
    // An "exit" kept from the user's [autoexec] could end DOSBox before the program ran;
    // errorlevel 3 and the written file show that it was dropped.
    EXPECT_EQ(run(driveC_ / "TAIL.COM", " x", {'C', "\\"}), 3);
    EXPECT_EQ(fileBytes(driveC_ / "OUT.TXT"), " x");
}

TEST_F(DosboxRun, AMissingDriveFolderIsLeftOutWithOneLine) {
    requireDosbox();
    // host_ needs no second reading here: the drive table is handed over anew with each run.
    drives_.map('E', (directory_.path() / "gone").string());
    putFile(driveC_ / "TAIL.COM", testing::tailWriterCom(0, "OUT.TXT"));
    EXPECT_EQ(run(driveC_ / "TAIL.COM", "", {'C', "\\"}), 0);
    EXPECT_EQ(messages_.str(), "Drive E: is left out of DOSBox: its folder " +
                                   (directory_.path() / "gone").string() + " does not exist\r\n");
    EXPECT_EQ(fileBytes(driveC_ / "OUT.TXT"), "");
}

TEST_F(DosboxRun, WithoutDosboxOrDisplayOneLineAndErrorlevelOne) {
    putFile(driveC_ / "KEEN4.EXE", testing::tailWriterExe(0, "OUT.TXT"));
    // A default host has no program and no display. Each of the two hosts here is given one of
    // them, so each run meets a different refusal, and the test works without DOSBox installed.
    DosboxHost none;
    none.hasDisplay = true;
    EXPECT_EQ(runDosProgram({(driveC_ / "KEEN4.EXE").string(), "", {'C', "\\"}}, drives_, none,
                            messages_),
              1);
    DosboxHost noDisplay;
    noDisplay.program = "/usr/bin/dosbox";
    EXPECT_EQ(runDosProgram({(driveC_ / "KEEN4.EXE").string(), "", {'C', "\\"}}, drives_, noDisplay,
                            messages_),
              1);
    EXPECT_EQ(messages_.str(),
              "KEEN4.EXE is a DOS program: install DOSBox to run it (Debian package dosbox)\r\n"
              "KEEN4.EXE needs a graphical display: DOS programs run in a DOSBox window\r\n");
    // Both refusals come before anything is started, so the program left no file.
    EXPECT_FALSE(fs::exists(driveC_ / "OUT.TXT"));
}

TEST_F(DosboxRun, DisplayComesFromTheEnvironment) {
    // Any of these three may be set where the tests run, the first by the fixture itself, so all
    // must go before "no display" can be expected.
    environment_.unset("SDL_VIDEODRIVER");
    environment_.unset("DISPLAY");
    environment_.unset("WAYLAND_DISPLAY");
    EXPECT_FALSE(DosboxHost::fromEnvironment(drives_).hasDisplay);
    environment_.set("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_TRUE(DosboxHost::fromEnvironment(drives_).hasDisplay);
    // A named DOSBox that does not exist gives an empty program; an installed one is not taken in
    // its place.
    environment_.set("BRINDLE_DOSBOX", (directory_.path() / "no-such-dosbox").string());
    EXPECT_EQ(DosboxHost::fromEnvironment(drives_).program, "");
}

}  // namespace
}  // namespace brindle::dos
