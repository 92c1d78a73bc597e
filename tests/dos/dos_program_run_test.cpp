// DOS programs named as commands: found in DOS's order, run in DOSBox one line at a time, and
// refused with one line when they cannot run.
#include <filesystem>
#include <sstream>
#include <string>

#include "dos/command/interpreter.hpp"
#include "platform/process.hpp"
#include "tests/support/dos_programs.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::putFile;

// Runs DOS programs by name through the interpreter and checks the files they leave: the test
// programs write their command tail to a file and end with a chosen exit code. The fixture makes
// the temporary folder drive C: and prepares the environment for a DOSBox without window or sound.
// Two tests follow programs that run, from a batch file and by search order. The last one takes
// the refusals in turn, changing the environment between commands.
class DosProgramCommand : public testing::InTemporaryDirectory {
  protected:
    DosProgramCommand() {
        // The tests put files under bare relative names and run them from C:, so the working
        // folder of the process has to be this same folder.
        environment_.set("BRINDLE_DRIVE_C", directory_.path().string());
        environment_.unset("BRINDLE_DRIVE_D");
        environment_.set("SDL_VIDEODRIVER", "dummy");
        environment_.set("SDL_AUDIODRIVER", "dummy");
        // DOSBox writes its default settings file into ~/.dosbox on its first start.
        environment_.set("HOME", directory_.path().string());
        // Cleared so that a setting of the machine's does not choose the DOSBox; the test of
        // refusals sets it on purpose.
        environment_.unset("BRINDLE_DOSBOX");
    }

    void requireDosbox() {
        if (!findHostProgram("dosbox"))
            GTEST_SKIP() << "DOSBox is not installed (Debian package dosbox)";
    }

    std::string run(const std::string& line) {
        std::ostringstream out;
        std::istringstream in;
        runInterpreter({"/C", line}, out, in);
        return out.str();
    }

    testing::ScopedEnvironment environment_;
};

TEST_F(DosProgramCommand, BatchRunsTwoDosProgramsAndAHostProgramInTurn) {
    requireDosbox();
    fs::create_directory("GAMES");
    putFile("GAMES/first.com", testing::tailWriterCom(5, "ONE.TXT"));
    putFile("GAMES/SECOND.EXE", testing::tailWriterExe(0, "TWO.TXT"));
    putFile("JOIN", "#!/bin/sh\ncat ONE.TXT TWO.TXT > BOTH.TXT\n");
    fs::permissions("JOIN", fs::perms::owner_all);
    // IF ERRORLEVEL holds for the given code or a higher one: after exit code 5 the line for 5
    // prints and the line for 6 does not, and after 0 the last test prints zero. JOIN uses bare
    // file names, so it must start in the folder the batch changed to.
    putFile("RUN.BAT", testing::crlf({"@echo off", "cd \\GAMES", "first one",
                                      "if errorlevel 5 echo five", "if errorlevel 6 echo six",
                                      "second two", "if not errorlevel 1 echo zero", "..\\JOIN"}));
    EXPECT_EQ(run("RUN"), testing::crlf({"five", "zero"}));
    // Each tail keeps the blank after the program's name, so " one" and " two" join without a
    // separator.
    EXPECT_EQ(fileBytes("GAMES/BOTH.TXT"), " one two");
}

TEST_F(DosProgramCommand, ComComesBeforeExeAndBat) {
    requireDosbox();
    putFile("PROG.BAT", "@echo batch\r\n");
    putFile("PROG.EXE", testing::tailWriterExe(0, "EXE.TXT"));
    putFile("prog.com", testing::tailWriterCom(0, "COM.TXT"));
    EXPECT_EQ(run("prog"), "");
    EXPECT_TRUE(fs::exists("COM.TXT"));
    EXPECT_FALSE(fs::exists("EXE.TXT"));
    // With the COM file gone the EXE is next. PROG.BAT is there all along and would print "batch"
    // if it were taken.
    fs::remove("prog.com");
    EXPECT_EQ(run("PROG"), "");
    EXPECT_TRUE(fs::exists("EXE.TXT"));
}

TEST_F(DosProgramCommand, FilesThatCannotRunGetOneLine) {
    const std::string exe = testing::tailWriterExe(0, "OUT.TXT");
    putFile("NOTES.EXE", "a letter, not a program");
    // Sixteen bytes are fewer than the 28 of an EXE header: the file begins like a program but
    // cannot be loaded, which is a different refusal from that of the plain text in NOTES.EXE.
    putFile("CUT.EXE", exe.substr(0, 16));
    putFile("KEEN4.EXE", exe);
    EXPECT_EQ(run("NOTES"), "NOTES.EXE is neither a DOS program nor a host program\r\n");
    EXPECT_EQ(run("cut.exe"), "Error in EXE file\r\n");
    // A DOSBox named but not there is told as that, not as DOSBox missing from the machine.
    const std::string named = (directory_.path() / "no-dosbox").string();
    environment_.set("BRINDLE_DOSBOX", named);
    EXPECT_EQ(run("KEEN4 /x"),
              "KEEN4.EXE is a DOS program, and BRINDLE_DOSBOX names no DOSBox "
              "here: " +
                  named + " was not found\r\n");
    // The bad DOSBox path has to go first, or its message would come again. Then the dummy video
    // driver and both display variables must go together, as the message expected next is about
    // having no display.
    environment_.unset("BRINDLE_DOSBOX");
    environment_.unset("SDL_VIDEODRIVER");
    environment_.unset("DISPLAY");
    environment_.unset("WAYLAND_DISPLAY");
    putFile("T.BAT", testing::crlf({"@echo off", "KEEN4", "if errorlevel 1 echo one"}));
    EXPECT_EQ(run("T"),
              "KEEN4.EXE needs a graphical display: DOS programs run in a DOSBox window\r\n"
              "one\r\n");
    // KEEN4.EXE is a whole program that would write this file, so its absence shows that no
    // refusal came after a start.
    EXPECT_FALSE(fs::exists("OUT.TXT"));
}

}  // namespace
}  // namespace brindle::dos
