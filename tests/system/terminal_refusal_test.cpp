// The programs on a terminal they cannot use: each ends with one line on standard error and
// status 1, before it draws anything, writes anything to drive C: or changes the terminal's
// modes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/support/pseudo_terminal.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

namespace fs = std::filesystem;

// One unusable terminal and the complaint expected for it. Each case spoils one thing: the first
// four keep the 25 x 80 size, and the last names a usable type so that only its size is at fault.
struct BadTerminal {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* variable;  // set to value in the program's environment (nullptr: unset)
    const char* value;
    int rows;
    int columns;
    std::string line;  // after "<program>: "
};

const BadTerminal BadTerminals[] = {
    {"dumb", "TERM", "dumb", 25, 80,
     "the terminal type \"dumb\" (TERM) cannot place its cursor, as full screens need"},
    {"unknown", "TERM", "no-such-terminal", 25, 80,
     "unknown terminal type \"no-such-terminal\" (TERM): it has no terminfo entry"},
    {"unset", "TERM", nullptr, 25, 80,
     "TERM is not set: it must name the terminal's type (xterm-256color, linux ...)"},
    {"missing_locale", "LC_ALL", "xx_YY.UTF-8", 25, 80,
     "the locale \"xx_YY.UTF-8\" (LC_ALL) is not installed here: choose one that \"locale -a\" "
     "lists, such as C.UTF-8"},
    {"one_by_one", "TERM", "xterm-256color", 1, 1,
     "the terminal is only 1 x 1 characters: these screens need 80 x 25"},
};

// A file that cannot be opened yields an empty string, which then fails the comparison with the
// expected line.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture base already brings in the googletest Test class, so only the parameter interface is
// added. TestWithParam would bring in Test a second time.
class TerminalRefusal : public testing::InTemporaryDirectory,
                        public ::testing::WithParamInterface<BadTerminal> {
  protected:
    // The "data" folder is left out on purpose: if it exists after a run, the program made it.
    TerminalRefusal() {
        fs::create_directories(driveC());
        fs::create_directories(here());
    }
    fs::path driveC() const { return directory_.path() / "C"; }
    fs::path here() const { return directory_.path() / "here"; }
    // Kept outside both here() and driveC(), which must stay empty.
    fs::path errors() const { return directory_.path() / "errors.txt"; }

    // Starts the program in "here" on a pseudo terminal of the case's size and environment,
    // its standard error going to a file.
    std::unique_ptr<testing::PseudoTerminal> start(const std::string& program) {
        const BadTerminal& bad = GetParam();
        const std::string path = std::string(BRINDLE_BIN_DIR) + "/" + program;
        // These strings are built before the lambda, which captures them by reference and ends by
        // replacing its process with the program.
        const std::string drive = driveC().string();
        const std::string data = (directory_.path() / "data").string();
        const std::string folder = here().string();
        const std::string errorFile = errors().string();
        return std::make_unique<testing::PseudoTerminal>([&] {
            // The size is set before the program is started, so it is in force at the program's
            // first look at the terminal.
            winsize size{};
            size.ws_row = static_cast<unsigned short>(bad.rows);
            size.ws_col = static_cast<unsigned short>(bad.columns);
            ::ioctl(STDIN_FILENO, TIOCSWINSZ, &size);
            ::setenv("BRINDLE_DRIVE_C", drive.c_str(), 1);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            if (bad.value != nullptr) {
                ::setenv(bad.variable, bad.value, 1);
            } else {
                ::unsetenv(bad.variable);
            }
            // O_TRUNC empties the file for each program in the loop, so a line left by the one
            // before cannot pass for its own. Sending errors here also keeps them off the
            // terminal, where the test expects no output.
            const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(error, STDERR_FILENO);
            // The codes 126 and 127 differ from the expected 1, so a failed start is not taken for
            // a refusal. _exit leaves without running the exit handlers inherited from the test
            // process.
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            ::execl(path.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        });
    }
};

TEST_P(TerminalRefusal, EndsInOneLineBeforeDrawingOrWriting) {
    // All five programs share one temporary directory, so anything one of them leaves behind also
    // fails the checks of those after it.
    for (const std::string program : {"menu", "zk_conf", "zk_setup", "zk_start", "brindlemoore"}) {
        SCOPED_TRACE(program);
        const auto terminal = start(program);
        // The error file and the folders are looked at only once the program has ended.
        const int status = terminal->waitForEnd();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(readText(errors()), program + ": " + GetParam().line + "\n");
        EXPECT_EQ(terminal->rest(), "") << "drawn on a terminal it refused";
        // Full-screen programs usually switch off echo and line input, which are bits of c_lflag,
        // so a change there shows that setup had begun.
        const termios modes = terminal->modes();
        const termios& initial = terminal->initialModes();
        EXPECT_EQ(modes.c_lflag, initial.c_lflag) << "the terminal's modes were changed";
        EXPECT_EQ(modes.c_iflag, initial.c_iflag);
        EXPECT_TRUE(fs::is_empty(here())) << "wrote in its folder";
        EXPECT_TRUE(fs::is_empty(driveC())) << "wrote on drive C:";
        EXPECT_FALSE(fs::exists(directory_.path() / "data")) << "made the data home";
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalRefusal, ::testing::ValuesIn(BadTerminals),
                         [](const ::testing::TestParamInfo<BadTerminal>& info) {
                             // Without this function the cases would be numbered; with it, the
                             // first one ends in "/dumb".
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace brindle
