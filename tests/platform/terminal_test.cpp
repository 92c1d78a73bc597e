// The real terminal device on a pseudo terminal: raw mode while it runs, the exact modes back
// on every way out, keys decoded, the terminal handed to a child process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/keys.hpp"
#include "platform/mouse_reporting.hpp"
#include "platform/process.hpp"
#include "platform/screen.hpp"
#include "platform/terminal_bell.hpp"
#include "platform/terminal_device.hpp"
#include "tests/support/pseudo_terminal.hpp"

namespace brindle {
namespace {

using testing::PseudoTerminal;

void write(ScreenModel& screen, int row, std::string_view text) {
    int column = 1;
    for (const char c : text) {
        screen.at(row, column++) = {static_cast<std::uint8_t>(c), 0x07, true};
    }
}

std::string hex(const std::string& key) {
    std::string text;
    for (const char c : key) {
        char digits[4];
        std::snprintf(digits, sizeof digits, " %02X", static_cast<unsigned char>(c));
        text += digits;
    }
    return "KEY" + text;
}

// The program in the pseudo terminal: shows READY, then each key it reads on a row of its own.
void showKeys(TerminalDevice& device) {
    ScreenModel screen;
    write(screen, 1, "READY");
    device.present(screen);
    for (int row = 2;; ++row) {
        const std::string key = device.pollKey();
        if (key.empty()) continue;
        write(screen, row > 25 ? 25 : row, hex(key) + ".");
        device.present(screen);
    }
}

std::unique_ptr<TerminalDevice> openReady() {
    auto device = TerminalDevice::open("terminal_test");
    ScreenModel screen;
    write(screen, 1, "READY");
    device->present(screen);
    return device;
}

bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

void expectRaw(const termios& modes) {
    EXPECT_EQ(modes.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(modes.c_iflag & (IXON | ICRNL), 0u);
}

enum class Waiting {
    ForKeys,
    InTheLockOut,
    OutsideTheDevice,  // blocked in a read that never ends, as in the open of a named pipe
};

struct SignalCase {
    const char* name;
    int signal;
    Waiting waiting;
};

[[noreturn]] void blockForever() {
    int ends[2];
    if (::pipe(ends) != 0) ::_exit(2);
    char byte;
    for (;;) (void)::read(ends[0], &byte, 1);
}

class EndingSignals : public ::testing::TestWithParam<SignalCase> {};

// After an ending signal the drawing stays, and the shell's next line comes below it: column 1
// of the row under the lowest drawn row, or a new line at the bottom when the drawing reaches
// row 25, in the terminal's normal colours.
TEST(EndingSignalsLeave, TheCursorBelowTheDrawingInNormalColours) {
    for (const int lowestRow : {5, 25}) {
        PseudoTerminal terminal([&] {
            auto device = TerminalDevice::open("terminal_test");
            ScreenModel screen;
            for (int row = 2; row <= lowestRow; ++row) write(screen, row, "DRAWN");
            write(screen, 1, "READY");
            screen.at(1, 10) = {'X', makeAttribute(14, 1), true};
            screen.cursorRow = 1;
            screen.cursorColumn = 1;
            device->present(screen);
            for (;;) device->pollKey();
        });
        ASSERT_TRUE(terminal.waitFor("READY"));
        terminal.signal(SIGTERM);
        terminal.waitForEnd();
        const std::string rest = terminal.rest();
        const std::string ending =
            lowestRow == 25 ? std::string("\x1b[25;1H\r\n") : std::string("\x1b[6;1H");
        ASSERT_GE(rest.size(), ending.size()) << lowestRow;
        EXPECT_EQ(rest.substr(rest.size() - ending.size()), ending) << lowestRow;
        EXPECT_NE(rest.rfind("\x1b[m"), std::string::npos) << "colours reset";
    }
}

TEST_P(EndingSignals, RestoreTheExactModesAndEndTheProcessByTheSignal) {
    const SignalCase& c = GetParam();
    PseudoTerminal terminal([&] {
        auto device = openReady();
        if (c.waiting == Waiting::InTheLockOut) device->holdForever();
        if (c.waiting == Waiting::OutsideTheDevice) blockForever();
        showKeys(*device);
    });
    ASSERT_TRUE(terminal.waitFor("READY"));
    expectRaw(terminal.modes());

    terminal.signal(c.signal);
    const int status = terminal.waitForEnd();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_TRUE(sameModes(terminal.modes(), terminal.initialModes()));
    const std::string rest = terminal.rest();
    EXPECT_NE(rest.find("\x1b[?25h"), std::string::npos) << "cursor shown again";
    EXPECT_NE(rest.find(MouseReportingOff), std::string::npos) << "clicks reported still";
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignals,
    ::testing::Values(SignalCase{"Term", SIGTERM, Waiting::ForKeys},
                      SignalCase{"Hangup", SIGHUP, Waiting::ForKeys},
                      SignalCase{"Interrupt", SIGINT, Waiting::ForKeys},
                      SignalCase{"TermInLockOut", SIGTERM, Waiting::InTheLockOut},
                      SignalCase{"InterruptInLockOut", SIGINT, Waiting::InTheLockOut},
                      SignalCase{"TermWhileBlocked", SIGTERM, Waiting::OutsideTheDevice},
                      SignalCase{"HangupWhileBlocked", SIGHUP, Waiting::OutsideTheDevice}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExitCase {
    const char* name;
    std::function<void()> program;
    bool bySignal;
    int code;  // exit status, or the signal
};

class WaysOut : public ::testing::TestWithParam<ExitCase> {};

TEST_P(WaysOut, PutTheTerminalBackAsItWas) {
    const ExitCase& c = GetParam();
    PseudoTerminal terminal(c.program);
    ASSERT_TRUE(terminal.waitFor("READY"));
    const int status = terminal.waitForEnd();
    if (c.bySignal) {
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), c.code);
    } else {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.code);
    }
    EXPECT_TRUE(sameModes(terminal.modes(), terminal.initialModes()));
    const std::string rest = terminal.rest();
    EXPECT_NE(rest.find("\x1b[?25h"), std::string::npos);
    EXPECT_NE(rest.find(MouseReportingOff), std::string::npos) << "clicks reported still";
}

void endNormally() {
    openReady().reset();
}
// Kept reachable so that the leak checker of sanitized builds stays quiet: no destructor runs
// on std::exit, the exit handler restores.
TerminalDevice* volatile keptAtExit = nullptr;
void endByExit() {
    keptAtExit = openReady().release();
    std::exit(3);
}
[[noreturn]] void fail() {
    throw std::runtime_error("nobody catches this");
}
void endByUncaughtException() noexcept {
    auto device = openReady();
    fail();
}

// A crash in the middle of the program, without leaving a core file behind.
template <int Signal>
void crash() {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    keptAtExit = openReady().release();
    ::raise(Signal);
}
// A real fault: a write to a page that may not be written.
void crashByWriteToAProtectedPage() {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    keptAtExit = openReady().release();
    *static_cast<volatile char*>(page) = 1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaysOut,
    ::testing::Values(ExitCase{"Destructor", endNormally, false, 0},
                      ExitCase{"StdExit", endByExit, false, 3},
                      ExitCase{"UncaughtException", endByUncaughtException, true, SIGABRT},
                      ExitCase{"SegmentationFault", crash<SIGSEGV>, true, SIGSEGV},
                      ExitCase{"BusError", crash<SIGBUS>, true, SIGBUS},
                      ExitCase{"ArithmeticError", crash<SIGFPE>, true, SIGFPE},
                      ExitCase{"IllegalInstruction", crash<SIGILL>, true, SIGILL},
                      ExitCase{"Abort", crash<SIGABRT>, true, SIGABRT},
                      ExitCase{"ProtectedPage", crashByWriteToAProtectedPage, true, SIGSEGV}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalDevice, KeysArriveDecodedAndTerminalControlKeysAsKeys) {
    PseudoTerminal terminal([] { showKeys(*TerminalDevice::open("terminal_test")); });
    ASSERT_TRUE(terminal.waitFor("READY"));
    const std::pair<std::string, std::string> keys[] = {
        {"\x03", "KEY 03."},          // Ctrl-C
        {"\x13", "KEY 13."},          // Ctrl-S: no flow control
        {"\x1a", "KEY 1A."},          // Ctrl-Z
        {"\x1b[A", "KEY 00 48."},     // Up
        {"\x1b[1;5D", "KEY 00 73."},  // Ctrl-Left
        {"\x7f", "KEY 08."},          // Backspace
        {"\r", "KEY 0D."},            // Enter
        {"\xC3\xA9", "KEY 82."},      // é
        {"\x1b", "KEY 1B."},          // a lone Esc, after the escape delay
    };
    for (const auto& [bytes, shown] : keys) {
        terminal.type(bytes);
        EXPECT_TRUE(terminal.waitFor(shown)) << shown;
    }
}

TEST(TerminalDevice, AnOverlongEscapeSequenceIsDroppedWhole) {
    PseudoTerminal terminal([] { showKeys(*TerminalDevice::open("terminal_test")); });
    ASSERT_TRUE(terminal.waitFor("READY"));
    // Far longer than any key's sequence and longer than one read of the terminal.
    terminal.type("\x1b[" + std::string(600, '7') + "A");
    terminal.type("b");
    ASSERT_TRUE(terminal.waitFor("KEY 62."));
    const std::string& shown = terminal.output();
    EXPECT_EQ(shown.find("KEY 37."), std::string::npos) << "a digit of the sequence became a key";
    EXPECT_EQ(shown.find("KEY 41."), std::string::npos) << "its final byte became a key";
}

// Where the terminal can report the mouse, clicks are asked for with the device's start, unless
// BRINDLE_MOUSE=0 says no.
struct MouseModeCase {
    const char* name;
    const char* term;
    const char* setting;  // BRINDLE_MOUSE, or nullptr for none
    bool asked;
};

class MouseMode : public ::testing::TestWithParam<MouseModeCase> {};

TEST_P(MouseMode, IsAskedForWhereTheTerminalReportsClicks) {
    const MouseModeCase& c = GetParam();
    PseudoTerminal terminal([&] {
        ::setenv("TERM", c.term, 1);
        if (c.setting) ::setenv("BRINDLE_MOUSE", c.setting, 1);
        if (!c.setting) ::unsetenv("BRINDLE_MOUSE");
        showKeys(*TerminalDevice::open("terminal_test"));
    });
    ASSERT_TRUE(terminal.waitFor("READY"));
    EXPECT_EQ(terminal.output().find(MouseReportingOn) != std::string::npos, c.asked);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseMode,
                         ::testing::Values(MouseModeCase{"Xterm", "xterm-256color", nullptr, true},
                                           MouseModeCase{"XtermOne", "xterm-256color", "1", true},
                                           MouseModeCase{"TurnedOff", "xterm-256color", "0", false},
                                           MouseModeCase{"Tmux", "tmux-256color", nullptr, true},
                                           MouseModeCase{"Screen", "screen", nullptr, true},
                                           MouseModeCase{"MouseKeyInItsEntry", "rxvt-unicode",
                                                         nullptr, true},
                                           MouseModeCase{"Vt100", "vt100", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalDevice, AClickComesAsAKeyTextOfItsOwn) {
    PseudoTerminal terminal([] { showKeys(*TerminalDevice::open("terminal_test")); });
    ASSERT_TRUE(terminal.waitFor("READY"));
    terminal.type("\x1b[<0;12;5M");
    terminal.type("\x1b[<0;12;5m");
    EXPECT_TRUE(terminal.waitFor(hex(key::click(5, 12)) + "."));
    // X10's form, from a terminal without SGR; the wheel and another button give nothing.
    terminal.type("\x1b[<64;3;3M\x1b[<1;3;3M\x1b[<1;3;3m");
    terminal.type(std::string("\x1b[M") + char(32) + char(32 + 80) + char(32 + 25));
    terminal.type(std::string("\x1b[M") + char(32 + 3) + char(32 + 80) + char(32 + 25));
    EXPECT_TRUE(terminal.waitFor(hex(key::click(25, 80)) + "."));
    terminal.type("q");
    EXPECT_TRUE(terminal.waitFor("KEY 71."));
    EXPECT_EQ(terminal.output().find(hex(key::click(3, 3))), std::string::npos);
}

TEST(TerminalDevice, ClicksAreOffWhileAChildHasTheTerminal) {
    PseudoTerminal terminal([] {
        auto device = openReady();
        device->runProcess("/bin/sh", {"-c", "echo CHILD-RUNS"});
        showKeys(*device);
    });
    ASSERT_TRUE(terminal.waitFor("CHILD-RUNS"));
    ASSERT_TRUE(terminal.waitFor("READY"));
    const std::string& shown = terminal.output();
    const std::size_t child = shown.find("CHILD-RUNS");
    EXPECT_LT(shown.find(MouseReportingOn), child);
    const std::size_t off = shown.find(MouseReportingOff);
    EXPECT_LT(off, child);
    EXPECT_GT(shown.find(MouseReportingOn, off), child) << "clicks asked for again afterwards";
}

TEST(TerminalDevice, AChildProcessGetsTheTerminalInItsNormalModes) {
    PseudoTerminal terminal([] {
        auto device = openReady();
        device->runProcess("/bin/sh", {"-c", "echo CHILD-RUNS; read answer; echo CHILD-DONE"});
        ScreenModel screen;
        write(screen, 2, "BACK");
        device->present(screen);
        showKeys(*device);
    });
    ASSERT_TRUE(terminal.waitFor("READY"));
    ASSERT_TRUE(terminal.waitFor("CHILD-RUNS"));
    EXPECT_TRUE(sameModes(terminal.modes(), terminal.initialModes()));
    terminal.type("fine\n");
    ASSERT_TRUE(terminal.waitFor("CHILD-DONE"));
    ASSERT_TRUE(terminal.waitFor("BACK"));
    expectRaw(terminal.modes());
}

TEST(TerminalDevice, KeyboardSignalsNeverEndTheProgramThatLendsTheTerminal) {
    PseudoTerminal terminal([] {
        // Started as the launcher starts the menu and the editor.
        const KeyboardSignalsIgnored asStarted;
        auto device = openReady();
        for (;;) {
            device->runProcess("/bin/true", {});
            if (device->pollKey() == "q") break;
        }
        ScreenModel screen;
        write(screen, 2, "SURVIVED");
        device->present(screen);
    });
    ASSERT_TRUE(terminal.waitFor("READY"));
    // Spread over many runs, so that some come in each moment of the lending.
    for (int typed = 0; typed < 3000; ++typed) {
        terminal.type("\x03\x1c");
        ::usleep(200);
    }
    terminal.type("q");
    EXPECT_TRUE(terminal.waitFor("SURVIVED"));
    const int status = terminal.waitForEnd();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

struct BusyCase {
    const char* name;
    void (*beBusy)(TerminalDevice&);
};

class KeysTypedWhileBusy : public ::testing::TestWithParam<BusyCase> {};

// Typed while the program is busy, the alphabet: the first fifteen keys are kept, the rest is
// dropped; keys typed afterwards come as usual.
TEST_P(KeysTypedWhileBusy, AreKeptUpToFifteen) {
    PseudoTerminal terminal([] {
        auto device = TerminalDevice::open("terminal_test");
        ScreenModel screen;
        write(screen, 1, "BUSY");
        device->present(screen);
        GetParam().beBusy(*device);
        showKeys(*device);
    });
    ASSERT_TRUE(terminal.waitFor("BUSY"));
    terminal.type("abcdefghijklmnopqrstuvwxyz");
    ASSERT_TRUE(terminal.waitFor("READY"));
    terminal.type("Z");
    ASSERT_TRUE(terminal.waitFor("KEY 5A."));
    const std::string& shown = terminal.output();
    EXPECT_NE(shown.find("KEY 61."), std::string::npos) << "the first key";
    EXPECT_NE(shown.find("KEY 6F."), std::string::npos) << "the fifteenth key";
    EXPECT_EQ(shown.find("KEY 70."), std::string::npos) << "the sixteenth key";
    EXPECT_EQ(shown.find("KEY 7A."), std::string::npos) << "the last key";
}

// Clicks made while the program is busy count against the same fifteen keys.
TEST(TerminalDevice, ClicksWhileBusyCountAmongTheFifteenKeysKept) {
    PseudoTerminal terminal([] {
        auto device = TerminalDevice::open("terminal_test");
        ScreenModel screen;
        write(screen, 1, "BUSY");
        device->present(screen);
        device->pause(200);
        showKeys(*device);
    });
    ASSERT_TRUE(terminal.waitFor("BUSY"));
    for (int row = 1; row <= 10; ++row) {
        const std::string cell = "0;7;" + std::to_string(row);
        terminal.type("\x1b[<" + cell + "M\x1b[<" + cell + "m");
    }
    terminal.type("abcdefghij");
    ASSERT_TRUE(terminal.waitFor("READY"));
    terminal.type("Z");
    ASSERT_TRUE(terminal.waitFor("KEY 5A."));
    const std::string& shown = terminal.output();
    EXPECT_NE(shown.find(hex(key::click(10, 7))), std::string::npos) << "the tenth click";
    EXPECT_NE(shown.find("KEY 65."), std::string::npos) << "the fifteenth key";
    EXPECT_EQ(shown.find("KEY 66."), std::string::npos) << "the sixteenth key";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeysTypedWhileBusy,
    ::testing::Values(BusyCase{"Pausing", [](TerminalDevice& device) { device.pause(200); }},
                      BusyCase{
                          "RunningAChild",
                          [](TerminalDevice& device) { device.runProcess("/bin/sleep", {"2"}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A wait without a limit sleeps until a key comes and never answers "" on its own; a wait
// with one answers "" when it runs out.
TEST(TerminalDevice, AKeyWaitSleepsUntilAKeyOrItsLimit) {
    PseudoTerminal terminal([] {
        auto device = openReady();
        ScreenModel screen;
        write(screen, 2, device->waitForKey(1).empty() ? "LIMIT RAN OUT" : "KEY BEFORE LIMIT");
        device->present(screen);
        for (int row = 3;; ++row) {
            const std::string key = device->waitForKey(std::nullopt);
            write(screen, row, key.empty() ? "WOKE WITHOUT A KEY" : hex(key) + ".");
            device->present(screen);
            if (key == "q") return;
        }
    });
    ASSERT_TRUE(terminal.waitFor("LIMIT RAN OUT"));
    // Long enough for many clock ticks of a polling loop.
    ::usleep(300'000);
    terminal.type("x");
    ASSERT_TRUE(terminal.waitFor("KEY 78."));
    terminal.type("q");
    ASSERT_TRUE(terminal.waitFor("KEY 71."));
    terminal.waitForEnd();
    EXPECT_EQ(terminal.output().find("WOKE WITHOUT A KEY"), std::string::npos);
}

// A wait of some hundredths ends only once the clock reading has moved on by that many: a
// screen that sleeps until its clock text changes wakes to the new text, never just before it.
TEST(TerminalDevice, AKeyWaitEndsOnlyOnceTheClockHasMovedOnThatFar) {
    PseudoTerminal terminal([] {
        auto device = openReady();
        ScreenModel screen;
        std::string early;
        for (const int hundredths : {1, 1, 1, 3, 7, 1, 12, 1, 1, 2}) {
            const std::int64_t before = device->now().hundredths;
            if (!device->waitForKey(hundredths).empty()) continue;
            const std::int64_t moved =
                (device->now().hundredths - before + HundredthsPerDay) % HundredthsPerDay;
            if (moved < hundredths)
                early += " " + std::to_string(moved) + "/" + std::to_string(hundredths);
        }
        write(screen, 2, "EARLY:" + (early.empty() ? std::string(" NONE") : early) + " END");
        device->present(screen);
        device->waitForKey(std::nullopt);
    });
    ASSERT_TRUE(terminal.waitFor(" END"));
    EXPECT_NE(terminal.output().find("EARLY: NONE END"), std::string::npos) << terminal.output();
    terminal.type("q");
    terminal.waitForEnd();
}

TEST(TerminalDevice, ASmallTerminalSaysWhatItNeedsAndAResizeRepaints) {
    PseudoTerminal terminal([] { showKeys(*TerminalDevice::open("terminal_test")); });
    ASSERT_TRUE(terminal.waitFor("READY"));
    terminal.resize(20, 60);
    ASSERT_TRUE(terminal.waitFor("\x1b[2J"));
    ASSERT_TRUE(terminal.waitFor("READY"));
    EXPECT_TRUE(terminal.waitFor("80 x 25"));
    terminal.resize(30, 100);
    ASSERT_TRUE(terminal.waitFor("\x1b[2J"));
    EXPECT_TRUE(terminal.waitFor("READY"));
}

TEST(BellQueue, RingsOnceForTheTonesOfOneSequence) {
    using namespace std::chrono_literals;
    BellQueue bell;
    const auto start = BellQueue::Clock::time_point{} + 1h;
    // The short alarm: four tones of one tick, queued within a millisecond.
    EXPECT_TRUE(bell.queue(start, 1));
    EXPECT_FALSE(bell.queue(start + 100us, 1));
    EXPECT_FALSE(bell.queue(start + 200us, 1));
    EXPECT_FALSE(bell.queue(start + 300us, 1));
    // Still sounding 0.2 s later: four ticks last about 0.22 s.
    EXPECT_FALSE(bell.queue(start + 200ms, 1));
    // Quiet again once everything queued has sounded.
    EXPECT_TRUE(bell.queue(start + 1s, 2));
    EXPECT_FALSE(bell.queue(start + 1s + 50ms, 2));
}

TEST(BellQueue, AFloodOfAlarmsKeepsTheBellSilentForSecondsNotHours) {
    using namespace std::chrono_literals;
    BellQueue bell;
    const auto start = BellQueue::Clock::time_point{} + 1h;
    // 200 000 unusable keys at 2 000 a second, each sounding the short alarm.
    auto moment = start;
    for (int key = 0; key < 200000; ++key, moment += 500us)
        for (int tone = 0; tone < 4; ++tone) bell.queue(moment, 1);
    // Still sounding just after the flood; ringing again a few seconds later.
    EXPECT_FALSE(bell.queue(moment + 1s, 1));
    EXPECT_TRUE(bell.queue(moment + 5s, 1));
}

TEST(BellQueue, ATimelessToneNeitherRingsNorDelaysTheNext) {
    BellQueue bell;
    const auto start = BellQueue::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_FALSE(bell.queue(start, 0));
    EXPECT_TRUE(bell.queue(start, 1));
}

TEST(TerminalDevice, TonesAndTheBeepRingTheTerminalBell) {
    PseudoTerminal terminal([] {
        auto device = openReady();
        device->beep();
        ScreenModel screen;
        write(screen, 2, "RANG");
        device->present(screen);
        showKeys(*device);
    });
    ASSERT_TRUE(terminal.waitFor("READY"));
    ASSERT_TRUE(terminal.waitFor("\a"));
    EXPECT_TRUE(terminal.waitFor("RANG"));
}

// The program's error handling prints the line: nothing is written to the terminal device.
TEST(TerminalDevice, WithoutATerminalRefusesInOneLine) {
    const std::string line = "needs a terminal (standard input and output must be a terminal)";
    const int savedInput = ::dup(STDIN_FILENO);
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, STDIN_FILENO);
    ::close(nothing);
    const std::optional<std::string> refusal = terminalRefusal();
    std::string thrown;
    try {
        TerminalDevice::open("menu");
    } catch (const std::runtime_error& error) {
        thrown = error.what();
    }
    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
    EXPECT_EQ(refusal, line);
    EXPECT_EQ(thrown, line);
}

}  // namespace
}  // namespace brindle
