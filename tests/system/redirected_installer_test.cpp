// The installer with its keyboard input and screen output redirected to files: it draws
// nothing, writes the screen it ends on to its output as text, and its error report waits for
// no key.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;

// The outcome of one run: the exit code, or -1 if the command did not exit normally, and the full
// bytes of both output files.
struct Ran {
    int status;
    std::string output;
    std::string error;
};

class RedirectedInstaller : public testing::InTemporaryDirectory {
  protected:
    // The folder must exist before install(), whose command starts with a cd into it.
    RedirectedInstaller() { fs::create_directories(home()); }
    fs::path home() const { return directory_.path() / "C" / "BRINDLE"; }

    // zk_setup in C:\BRINDLE with the launch token, its keys from a file.
    Ran install(const std::string& keys) {
        // The three files lie beside C, not in it, so they cannot upset a check that home() is
        // empty.
        const fs::path in = directory_.path() / "keys.txt";
        const fs::path out = directory_.path() / "out.txt";
        const fs::path err = directory_.path() / "err.txt";
        testing::putFile(in, keys);
        const std::string bin = BRINDLE_BIN_DIR;
        // The && keeps the installer from running in the wrong folder if cd fails, and the
        // assignments before its path hold for that one process only.
        const std::string command = "cd '" + home().string() + "' && BRINDLE_DRIVE_C='" +
                                    (directory_.path() / "C").string() + "' XDG_RUNTIME_DIR='" +
                                    directory_.path().string() + "' COMSPEC='" + bin +
                                    "/command_com' '" + bin + "/zk_setup' ZTRM <'" + in.string() +
                                    "' >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        // std::system gives a wait status, not an exit code, so it is decoded first. The braces
        // evaluate left to right, and both files are read before they are removed below.
        Ran result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileBytes(out), fileBytes(err)};
        fs::remove(in);
        fs::remove(out);
        fs::remove(err);
        return result;
    }
};

TEST_F(RedirectedInstaller, EscWritesTheEmptyScreenItLeavesAndTouchesNoFile) {
    const Ran ran = install("\x1b");
    EXPECT_EQ(ran.status, 0) << ran.error;
    EXPECT_EQ(ran.output, "");
    EXPECT_EQ(ran.error, "");
    EXPECT_TRUE(fs::is_empty(home()));
}

TEST_F(RedirectedInstaller, AnErrorIsReportedWithoutWaitingForAKey) {
    // A folder already holding the name MENU.CFG is what provokes the access error.
    fs::create_directory(home() / "MENU.CFG");
    const Ran ran = install(" ");  // Space, then the input ends
    EXPECT_EQ(ran.status, 1) << ran.error;
    EXPECT_EQ(ran.error, "");
    const std::string report =
        "\nPath/File access error in module zk_setup at address WriteInitialConfiguration";
    EXPECT_NE(ran.output.find(report), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("Creating The Main Menu File (MENU.MNU)"), std::string::npos);
    // The input is used up after the Space, so a wait for a key would also have left a line in
    // ran.error, as in the next test.
    EXPECT_EQ(ran.output.find("Hit any key"), std::string::npos) << ran.output;
    // With position 0, rfind can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(ran.output.rfind("╔", 0), 0u) << "the screen starts with the frame";
}

TEST_F(RedirectedInstaller, InputThatEndsBeforeTheKeyEndsTheRunInOneLine) {
    // Neither x nor y answers the prompt, so it is still on the screen when the input runs out.
    const Ran ran = install("xy");
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.error, "zk_setup: the input ended before a key that the program waited for\n");
    EXPECT_NE(ran.output.find("║     Press ESC to abort now, or press Space to continue    ║"),
              std::string::npos)
        << ran.output;
    EXPECT_TRUE(fs::is_empty(home()));
}

}  // namespace
}  // namespace brindle
