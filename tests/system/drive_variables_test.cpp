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
    Ran interpreter(const std::string& driveC, const std::string& command) {
        const fs::path out = directory_.path() / "out.txt";
        const fs::path err = directory_.path() / "err.txt";
        const std::string line = "cd '" + here().string() + "' && BRINDLE_DRIVE_C='" + driveC +
                                 "' '" + BRINDLE_BIN_DIR + "/command_com' /C '" + command +
                                 "' </dev/null >'" + out.string() + "' 2>'" + err.string() + "'";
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
        std::string value;
        std::string folder;
    } cases[] = {
        {"../missing", (directory_.path() / "missing").string()},
        {"../plain", (directory_.path() / "plain").string()},
    };
    for (const auto& c : cases) {
        const Ran ran = interpreter(c.value, "Z:\\usr\\bin\\touch RAN");
        EXPECT_EQ(ran.status, 1) << c.value;
        EXPECT_EQ(ran.output, "") << c.value;
        EXPECT_EQ(ran.error, "command_com: BRINDLE_DRIVE_C=" + c.value + " names no folder (" +
                                 c.folder +
                                 " is none): set it to the folder that holds drive C:\n");
        EXPECT_FALSE(fs::exists(here() / "RAN")) << c.value;
    }
}

}  // namespace
}  // namespace brindle
