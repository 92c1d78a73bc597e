// "Terminate batch job (Y/N)?" on a real terminal under a flood of Ctrl-C: every Ctrl-C that
// still makes a signal has the terminal throw away the output not yet shown, so the question
// must come only once the keyboard takes Ctrl-C as a key. Each run is bounded in time.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/pseudo_terminal.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

#ifdef BRINDLE_SANITIZED
constexpr std::size_t FloodBytes = 20'000;
#else
constexpr std::size_t FloodBytes = 200'000;
#endif
constexpr int Runs = 20;
constexpr auto RunLimit = 20s;
constexpr const char* Question = "Terminate batch job (Y/N)? ";

// Reads the terminal until the text has come or the time is up.
bool shownBefore(testing::PseudoTerminal& terminal, std::string_view text,
                 std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        terminal.rest();
        if (terminal.output().find(text) != std::string::npos) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
}

class TerminateQuestion : public testing::InTemporaryDirectory {
  protected:
    TerminateQuestion() {
        // "ready" comes from the program itself, so the flood meets it running.
        testing::putFile(
            "T.BAT", testing::crlf({"@echo off", "sh -c \"echo ready; exec cat\"", "echo after"}));
    }

    // COMMAND.COM running T.BAT on C:, the test's folder, in a terminal of its own.
    testing::PseudoTerminal start() const {
        const std::string folder = directory_.path().string();
        return testing::PseudoTerminal([folder] {
            ::setenv("BRINDLE_DRIVE_C", folder.c_str(), 1);
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            const std::string program = std::string(BRINDLE_BIN_DIR) + "/command_com";
            ::execl(program.c_str(), "command_com", "/C", "T.BAT", static_cast<char*>(nullptr));
            ::_exit(127);
        });
    }
};

TEST_F(TerminateQuestion, IsOnTheScreenWhenItsAnswerIsAwaitedUnderACtrlCFlood) {
    const std::string flood(FloodBytes, '\x03');
    for (int run = 1; run <= Runs; ++run) {
        testing::PseudoTerminal terminal = start();
        const auto deadline = std::chrono::steady_clock::now() + RunLimit;
        ASSERT_TRUE(shownBefore(terminal, "ready", deadline)) << "run " << run;
        terminal.type(flood);
        ASSERT_TRUE(shownBefore(terminal, Question, deadline))
            << "run " << run << ": no question on the screen; it shows\n"
            << terminal.output();
        // All of the flood was typed before the answer, so the answer is the key after it.
        terminal.type("y");
        ASSERT_TRUE(shownBefore(terminal, std::string(Question) + "Y\r", deadline))
            << "run " << run << "\n"
            << terminal.output();
        const int status = terminal.waitForEnd();
        EXPECT_TRUE(WIFEXITED(status)) << "run " << run;
        EXPECT_EQ(terminal.output().find("after"), std::string::npos) << "run " << run;
    }
}

}  // namespace
}  // namespace brindle::dos
