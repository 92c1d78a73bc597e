// Starting programs from a process that holds a real terminal: the child's process group gets
// the terminal and the keyboard's signals, Ctrl-Z never leaves part of it stopped, and a child
// that dies in raw mode does not leave the terminal so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_error.hpp"
#include "platform/mouse_reporting.hpp"
#include "platform/process.hpp"
#include "tests/support/pseudo_terminal.hpp"

namespace brindle {
namespace {

using testing::PseudoTerminal;

// In the pseudo terminal: runs the shell script as a child and then shows its status.
void runAndShowStatus(const std::string& script, const SpawnOptions& options = {}) {
    const int status = spawnAndWait("/bin/sh", {"-c", script}, options);
    const std::string line = "STATUS " + std::to_string(status) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) ::_exit(2);
}

// A line on the pseudo terminal, from the program running in it.
void say(const std::string& text) {
    const std::string line = text + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) ::_exit(2);
}

TEST(ProcessOnATerminal, CtrlZContinuesTheWholeGroupOfTheChild) {
    // The grandchild waits for a line: if it stayed stopped, nothing would ever end.
    PseudoTerminal terminal(
        [] { runAndShowStatus("sh -c 'echo STARTED; read answer; echo GRANDCHILD $answer'"); });
    ASSERT_TRUE(terminal.waitFor("STARTED"));
    terminal.type("\x1a");  // Ctrl-Z
    terminal.type("goes on\n");
    EXPECT_TRUE(terminal.waitFor("GRANDCHILD goes on"));
    EXPECT_TRUE(terminal.waitFor("STATUS 0"));
}

struct KeyboardSignalCase {
    const char* name;
    bool ignored;
    const char* key;
    const char* shown;  // what the terminal shows at the end
};

class KeyboardSignalsOfTheChild : public ::testing::TestWithParam<KeyboardSignalCase> {};

TEST_P(KeyboardSignalsOfTheChild, EndItOnlyWhenItHasTheDefaultHandling) {
    const KeyboardSignalCase& c = GetParam();
    PseudoTerminal terminal([&] {
        SpawnOptions options;
        options.childIgnoresKeyboardSignals = c.ignored;
        runAndShowStatus("echo STARTED; read answer; echo CHILD $answer", options);
    });
    ASSERT_TRUE(terminal.waitFor("STARTED"));
    terminal.type(c.key);
    terminal.type("done\n");
    EXPECT_TRUE(terminal.waitFor(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardSignalsOfTheChild,
    ::testing::Values(KeyboardSignalCase{"IgnoredInterrupt", true, "\x03", "CHILD done"},
                      KeyboardSignalCase{"IgnoredQuit", true, "\x1c", "CHILD done"},
                      KeyboardSignalCase{"DefaultInterrupt", false, "\x03", "STATUS 130"},
                      KeyboardSignalCase{"DefaultQuit", false, "\x1c", "STATUS 131"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessOnATerminal, ShortChildrenInARowNeverLeaveTheCallerStopped) {
    // The caller runs as a shell's job runs: its own process group in the foreground, with its
    // parent in the same session. A child may take the terminal before the caller lends it, and
    // may even have ended: the caller, then in the background, must not be stopped (SIGTTOU)
    // for touching the terminal.
    PseudoTerminal terminal([] {
        const pid_t job = ::fork();
        if (job == 0) {
            ::setpgid(0, 0);
            ::signal(SIGTTOU, SIG_IGN);
            ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
            ::signal(SIGTTOU, SIG_DFL);
            int ended = 0;
            for (int i = 0; i < 1000; ++i) ended += spawnAndWait("/bin/true", {}) == 0 ? 1 : 0;
            say("ENDED " + std::to_string(ended));
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(job, &status, WUNTRACED);
        if (WIFSTOPPED(status)) {
            say("STOPPED");
            ::kill(job, SIGKILL);
            ::waitpid(job, &status, 0);
        }
        say("JOB OVER");
    });
    ASSERT_TRUE(terminal.waitFor("JOB OVER"));
    EXPECT_NE(terminal.output().find("ENDED 1000"), std::string::npos) << terminal.output();
}

TEST(ProcessOnATerminal, AProgramThatCannotStartLeavesTheTerminalWithTheCaller) {
    // The child takes the terminal before it becomes the program; when that fails the caller
    // must hold it again, or its next change of the terminal's modes would stop it.
    PseudoTerminal terminal([] {
        bool refused = false;
        try {
            spawnAndWait("/nonexistent/program", {});
        } catch (const DosError&) {
            refused = true;
        }
        say(std::string(refused ? "REFUSED" : "STARTED") +
            (::tcgetpgrp(STDIN_FILENO) == ::getpgrp() ? " IN FRONT" : " BEHIND"));
        termios modes{};
        ::tcgetattr(STDIN_FILENO, &modes);
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
        say("MODES SET");
    });
    EXPECT_TRUE(terminal.waitFor("MODES SET")) << terminal.output();
    EXPECT_NE(terminal.output().find("REFUSED IN FRONT"), std::string::npos) << terminal.output();
}

TEST(ProcessOnATerminal, AChildThatLostTheTerminalGetsItBackAndReads) {
    // Once the child runs, the caller takes the terminal back to its own group, as a lending
    // that came late once did. The child's read from the background stops it; it must be given
    // the terminal again, not only continued, or it is stopped again and again and never reads.
    const std::string taken = ::testing::TempDir() + "brindle-taken-" + std::to_string(::getpid());
    std::remove(taken.c_str());
    PseudoTerminal terminal([&] {
        SpawnOptions options;
        options.whileRunning = [&](long) {
            sigset_t ttou;
            sigemptyset(&ttou);
            sigaddset(&ttou, SIGTTOU);
            sigset_t previous;
            ::sigprocmask(SIG_BLOCK, &ttou, &previous);
            ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
            ::sigprocmask(SIG_SETMASK, &previous, nullptr);
            std::FILE* mark = std::fopen(taken.c_str(), "w");
            if (mark != nullptr) std::fclose(mark);
            say("TAKEN");
        };
        runAndShowStatus("while [ ! -e '" + taken + "' ]; do sleep 0.01; done; read answer; " +
                             "echo CHILD $answer",
                         options);
    });
    ASSERT_TRUE(terminal.waitFor("TAKEN"));
    terminal.type("back\n");
    EXPECT_TRUE(terminal.waitFor("CHILD back")) << terminal.output();
    EXPECT_TRUE(terminal.waitFor("STATUS 0")) << terminal.output();
    std::remove(taken.c_str());
}

TEST(ProcessOnATerminal, AChildKilledInRawModeLeavesTheModesAsTheyWere) {
    PseudoTerminal terminal([] { runAndShowStatus("stty raw -echo; echo RAW; kill -KILL $$"); });
    ASSERT_TRUE(terminal.waitFor("RAW"));
    ASSERT_TRUE(terminal.waitFor("STATUS 137"));
    const termios now = terminal.modes();
    const termios& before = terminal.initialModes();
    EXPECT_EQ(now.c_lflag, before.c_lflag);
    EXPECT_EQ(now.c_iflag, before.c_iflag);
    EXPECT_EQ(now.c_oflag, before.c_oflag);
}

// A program killed with SIGKILL cannot turn click reporting off: its caller does, so that the
// next screen or the shell does not read clicks as typed text. A child that ended by itself
// has turned it off as it left, and gets no such bytes after it.
struct MouseLeftOnCase {
    const char* name;
    const char* script;
    const char* status;
    bool turnedOff;
};

class MouseLeftOn : public ::testing::TestWithParam<MouseLeftOnCase> {};

TEST_P(MouseLeftOn, IsTurnedOffAfterAChildEndedByASignal) {
    const MouseLeftOnCase& c = GetParam();
    PseudoTerminal terminal([&] { runAndShowStatus(c.script); });
    ASSERT_TRUE(terminal.waitFor("CHILD"));
    ASSERT_TRUE(terminal.waitFor(c.status));
    const std::string& shown = terminal.output();
    const std::size_t off = shown.rfind(MouseReportingOff);
    EXPECT_EQ(off != std::string::npos && off > shown.find("CHILD"), c.turnedOff) << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseLeftOn,
    ::testing::Values(
        MouseLeftOnCase{"Killed", "printf '\\033[?1000hCHILD'; kill -KILL $$", "STATUS 137", true},
        MouseLeftOnCase{"Terminated", "printf '\\033[?1000hCHILD'; kill -TERM $$", "STATUS 143",
                        true},
        MouseLeftOnCase{"EndedByItself", "printf 'CHILD'; exit 3", "STATUS 3", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brindle
