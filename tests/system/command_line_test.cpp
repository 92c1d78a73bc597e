// Every built program on its own command line, without a terminal: --help and --version
// answer and end with 0, a wrong option ends with 2, and none of them touches the disk.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/program_entry.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;

struct Ran {
    int status;
    std::string output;
    std::string error;
};

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgramCommandLine : public testing::InTemporaryDirectory {
  protected:
    ProgramCommandLine() {
        fs::create_directories(driveC());
        fs::create_directories(directory_.path() / "here");
    }
    fs::path driveC() const { return directory_.path() / "C"; }

    // The program in the folder "here", drive C: and the data home in the temporary folder,
    // standard input from /dev/null: no terminal.
    Ran run(const std::string& program, const std::string& arguments) {
        const fs::path out = directory_.path() / "out.txt";
        const fs::path err = directory_.path() / "err.txt";
        const std::string command = "cd '" + (directory_.path() / "here").string() +
                                    "' && BRINDLE_DRIVE_C='" + driveC().string() +
                                    "' XDG_DATA_HOME='" + (directory_.path() / "data").string() +
                                    "' '" + BRINDLE_BIN_DIR + "/" + program + "' " + arguments +
                                    " </dev/null >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        Ran result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readText(out), readText(err)};
        fs::remove(out);
        fs::remove(err);
        return result;
    }

    // Nothing in the folder the program ran in, on drive C: or in the data home.
    void expectNothingWritten(const std::string& what) {
        EXPECT_TRUE(fs::is_empty(directory_.path() / "here")) << what << " wrote in its folder";
        EXPECT_TRUE(fs::is_empty(driveC())) << what << " wrote on drive C:";
        EXPECT_FALSE(fs::exists(directory_.path() / "data")) << what << " made the data home";
    }
};

const char* const Programs[] = {"menu",     "zk_conf",  "zk_setup",    "command_com",
                                "zk_start", "foldgate", "brindlemoore"};

TEST_F(ProgramCommandLine, HelpVersionAndWrongOptionsOfEveryProgram) {
    struct Case {
        std::string arguments;
        int status;
        std::string output;  // first line, {} standing for the program's name
        std::string error;
    };
    const std::string tells = " ({} --help tells more)";
    const Case cases[] = {
        {"--help", 0, "Usage: {}", ""},
        {"--version", 0, std::string("{} (Brindlemoore) ") + brindleVersion(), ""},
        {"--bogus", 2, "", "{}: unknown option --bogus" + tells},
        {"--help KWQ", 2, "", "{}: --help is given alone, without other arguments" + tells},
        {"--version --help", 2, "", "{}: --help is given alone, without other arguments" + tells},
    };
    auto named = [](std::string text, const std::string& name) {
        for (std::size_t at; (at = text.find("{}")) != std::string::npos;)
            text.replace(at, 2, name);
        return text;
    };
    for (const char* program : Programs) {
        for (const Case& c : cases) {
            const std::string what = std::string(program) + " " + c.arguments;
            const Ran result = run(program, c.arguments);
            EXPECT_EQ(result.status, c.status) << what;
            if (c.arguments == "--help") {
                EXPECT_EQ(firstLine(result.output).rfind(named(c.output, program), 0), 0u) << what;
                EXPECT_NE(result.output.find("Exit status:"), std::string::npos) << what;
                std::istringstream lines(result.output);
                for (std::string line; std::getline(lines, line);)
                    EXPECT_LE(line.size(), 80u) << what << ": " << line;
            } else {
                EXPECT_EQ(firstLine(result.output), named(c.output, program)) << what;
            }
            EXPECT_EQ(result.error, c.error.empty() ? "" : named(c.error, program) + "\n") << what;
            expectNothingWritten(what);
        }
    }
}

// The command's own words after /C belong to it, --help included.
TEST_F(ProgramCommandLine, InterpreterHandsTheWordsAfterTheCommandOn) {
    fs::create_directories(driveC() / "WORK");
    const Ran result = run("command_com", "/C echo --help");
    EXPECT_EQ(result.status, 0) << result.error;
    EXPECT_EQ(firstLine(result.output), "--help\r");
}

// Without a terminal the menu and the editor end at once with one line, before writing
// anything. (The installer runs with its input and output redirected.)
TEST_F(ProgramCommandLine, ScreenProgramsWithoutATerminalSayItInOneLine) {
    for (const char* program : {"menu", "zk_conf"}) {
        const Ran result = run(program, "KWQ");
        EXPECT_EQ(result.status, 1) << program;
        EXPECT_EQ(result.output, "") << program;
        EXPECT_EQ(result.error.rfind(std::string(program) + ": ", 0), 0u) << result.error;
        EXPECT_EQ(result.error.find('\n'), result.error.size() - 1) << result.error;
        expectNothingWritten(program);
    }
}

// An error thrown inside the program ends in one line naming it, and status 1.
TEST_F(ProgramCommandLine, AnErrorOfTheProgramIsOneLineAndStatusOne) {
    fs::remove(driveC());
    testing::putFile(driveC(), "a file where drive C:'s folder should be");
    const Ran result = run("foldgate", "--programs-only");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.error.rfind("foldgate: ", 0), 0u) << result.error;
    EXPECT_EQ(result.error.find('\n'), result.error.size() - 1) << result.error;
}

}  // namespace
}  // namespace brindle
