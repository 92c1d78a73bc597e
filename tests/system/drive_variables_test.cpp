// Drive variables given relative to the folder a program starts in: the program makes them
// absolute and passes them on so, and one that names no folder is refused in one line before
// anything else happens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DriveVariables : public testing::InTemporaryDirectory {
  protected:
    DriveVariables() {
        fs::create_directories(directory_.path() / "C" / "TOOLS");
        fs::create_directories(here());
    }
    fs::path here() const { return directory_.path() / "here"; }

    struct Ran {
        int status;
        std::string output;
        std::string error;
    };

    // The interpreter started in the folder "here" with drive C: given as that value.
    Ran interpreter(const std::string& driveC, const std::string& command,
                    const std::string& moreVariables = "") {
        const fs::path out = directory_.path() / "out.txt";
        const fs::path err = directory_.path() / "err.txt";
        const std::string line = "cd '" + here().string() + "' && " + moreVariables +
                                 "BRINDLE_DRIVE_C='" + driveC + "' '" + BRINDLE_BIN_DIR +
                                 "/command_com' /C '" + command + "' </dev/null >'" + out.string() +
                                 "' 2>'" + err.string() + "'";
        const int raw = std::system(line.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readText(out), readText(err)};
    }
};

TEST_F(DriveVariables, ARelativeDriveIsMadeAbsoluteAndPassedOnSo) {
    // A program it starts runs in a folder of its own, where "../C" would name another folder.
    const Ran ran = interpreter("../C", "Z:\\usr\\bin\\printenv BRINDLE_DRIVE_C");
    EXPECT_EQ(ran.status, 0) << ran.error;
    EXPECT_EQ(ran.output, (directory_.path() / "C").string() + "\n");
    EXPECT_EQ(ran.error, "");
}

TEST_F(DriveVariables, AValueNamingNoFolderIsOneLineAndNothingRuns) {
    std::ofstream(directory_.path() / "plain") << "not a folder";
    const struct {
        char letter;
        std::string value;
        std::string why;
    } cases[] = {
        {'C', "../none/C", (directory_.path() / "none" / "C").string() + " does not exist"},
        {'C', "../plain", (directory_.path() / "plain").string() + " is no folder"},
        {'D', "../plain", (directory_.path() / "plain").string() + " is no folder"},
    };
    for (const auto& c : cases) {
        const std::string variable = std::string("BRINDLE_DRIVE_") + c.letter;
        const Ran ran = interpreter(c.letter == 'C' ? c.value : "../C", "Z:\\usr\\bin\\touch RAN",
                                    c.letter == 'C' ? "" : variable + "='" + c.value + "' ");
        EXPECT_EQ(ran.status, 1) << c.value;
        EXPECT_EQ(ran.output, "") << c.value;
        EXPECT_EQ(ran.error, "command_com: " + variable + "=" + c.value + " names no folder (" +
                                 c.why + "): set it to the folder that holds drive " + c.letter +
                                 ":\n");
        EXPECT_FALSE(fs::exists(here() / "RAN")) << c.value;
    }
}

// A drive whose folder is not there (yet) stops only what reaches it, with DOS's line for a
// drive without its disk and no question; everything else runs.
TEST_F(DriveVariables, ADriveWhoseFolderIsMissingIsNotReadyWhenReached) {
    const std::string missingD = "BRINDLE_DRIVE_D='../missing' ";
    const Ran other = interpreter("../C", "Z:\\usr\\bin\\touch RAN", missingD);
    EXPECT_EQ(other.status, 0) << other.error;
    EXPECT_EQ(other.error, "");
    EXPECT_TRUE(fs::exists(here() / "RAN"));

    for (const std::string command : {"D:", "DIR D:\\", "TYPE D:\\X.TXT"}) {
        const Ran reached = interpreter("../C", command, missingD);
        EXPECT_EQ(reached.output + reached.error, "Not ready reading drive D\r\n") << command;
    }
    EXPECT_FALSE(fs::exists(directory_.path() / "missing")) << "only drive C: is made";
}

// The first run installs into drive C:, so a BRINDLE_DRIVE_C still to be made is made, in one
// step below a folder that is there, and the program goes on.
TEST_F(DriveVariables, ADriveCStillToBeMadeIsMadeWithOneLine) {
    const Ran ran = interpreter("../dos", "Z:\\usr\\bin\\printenv BRINDLE_DRIVE_C");
    const fs::path made = directory_.path() / "dos";
    EXPECT_EQ(ran.status, 0) << ran.error;
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(ran.output, made.string() + "\n");
    EXPECT_EQ(ran.error, "command_com: made the folder " + made.string() +
                             " for drive C: (BRINDLE_DRIVE_C)\n");
}

// A front-door session fills drive C: from the template or makes nothing.
TEST_F(DriveVariables, AFrontDoorSessionMakesNoDriveC) {
    const Ran ran = interpreter("../dos", "Z:\\usr\\bin\\touch RAN", "BRINDLE_FRONT_DOOR=1 ");
    EXPECT_EQ(ran.status, 1);
    EXPECT_FALSE(fs::exists(directory_.path() / "dos"));
    EXPECT_FALSE(fs::exists(here() / "RAN"));
}

}  // namespace
}  // namespace brindle
