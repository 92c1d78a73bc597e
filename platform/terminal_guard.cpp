#include "platform/terminal_guard.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/mouse_reporting.hpp"

namespace brindle {
namespace {

// Signals that end the process from outside; each restores the terminal first.
constexpr std::array<int, 4> EndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// What putting the terminal back needs from anywhere in the process: the destructor, the
// atexit and std::terminate handlers, and the main loop after an ending signal. Only one
// terminal is driven at a time.
struct SavedTerminal {
    int modesFd = -1;
    int outputFd = -1;
    termios modes{};
    std::atomic<bool> active{false};
    std::atomic<bool> mouseReporting{false};
    struct Sequence {
        std::array<char, 256> bytes{};
        std::size_t length = 0;
    };
    Sequence leave;
    Sequence signalLeave;
};
SavedTerminal savedTerminal;
// Set by a resize, which is held off but while the loop waits (waitingSignalMask()): the
// wait ends on it, with no descriptor to watch for it.
std::atomic<bool> signalNoted{false};
std::terminate_handler previousTerminate = nullptr;
// The handling of the ending signals and of SIGWINCH before the terminal's own.
std::array<struct sigaction, EndingSignals.size() + 1> previousActions{};

void restoreBeforeTerminate() {
    restoreTerminal();
    if (previousTerminate) previousTerminate();
    std::abort();
}

// Signals of a crash: the terminal is put back and the signal goes on to end the process as
// it would have (with a core dump where the system keeps them).
constexpr std::array<int, 5> CrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void restoreAfterCrash(int signal) {
    restoreTerminal();
    // The handler was reset to the default on entry and the signal is not held off.
    ::raise(signal);
}

// A crash from running out of stack still finds a stack for its handler.
void installCrashHandlers() {
    static std::array<char, 64 * 1024> crashStack{};
    stack_t stack{};
    stack.ss_sp = crashStack.data();
    stack.ss_size = crashStack.size();
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = restoreAfterCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    for (const int signal : CrashSignals) ::sigaction(signal, &action, nullptr);
}

// An ending signal ends the program at once, wherever it waits; a resize is only noted for the
// main loop. In raw mode the keyboard raises no signal: an interrupt or quit that the terminal
// sends all the same comes from a key that it was still reading when the modes changed back,
// and it means nothing.
void noteSignal(int signal, siginfo_t* info, void*) {
    if ((signal == SIGINT || signal == SIGQUIT) && info != nullptr && info->si_code == SI_KERNEL)
        return;
    if (signal != SIGWINCH) endBySignal(signal);
    signalNoted = true;
}

void setResizeHeld(bool held) {
    sigset_t resize;
    sigemptyset(&resize);
    sigaddset(&resize, SIGWINCH);
    ::sigprocmask(held ? SIG_BLOCK : SIG_UNBLOCK, &resize, nullptr);
}

}  // namespace

[[gnu::hot]] void writeAllBytes(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            ::poll(&ready, 1, -1);
        } else {
            return;  // the terminal is gone: nobody is left to show anything to
        }
    }
}

[[gnu::hot]] void writeAllBytes(int fd, std::string_view bytes) {
    writeAllBytes(fd, bytes.data(), bytes.size());
}

void guardTerminal(int modesFd, int outputFd, const termios& modes, std::string_view leave) {
    savedTerminal.modesFd = modesFd;
    savedTerminal.outputFd = outputFd;
    savedTerminal.modes = modes;
    setLeaveSequence(leave);
    static const bool exitHandlers = [] {
        std::atexit(restoreTerminal);
        previousTerminate = std::set_terminate(restoreBeforeTerminate);
        installCrashHandlers();
        return true;
    }();
    (void)exitHandlers;
}

namespace {

void keepSequence(SavedTerminal::Sequence& kept, std::string_view bytes) {
    const std::size_t length = std::min(bytes.size(), kept.bytes.size());
    std::memcpy(kept.bytes.data(), bytes.data(), length);
    kept.length = length;
}

void restoreWith(const SavedTerminal::Sequence& leave) {
    if (savedTerminal.mouseReporting.exchange(false))
        writeAllBytes(savedTerminal.outputFd, MouseReportingOff);
    if (!savedTerminal.active.exchange(false)) return;
    writeAllBytes(savedTerminal.outputFd, leave.bytes.data(), leave.length);
    ::tcsetattr(savedTerminal.modesFd, TCSADRAIN, &savedTerminal.modes);
}

}  // namespace

void setLeaveSequence(std::string_view bytes) {
    keepSequence(savedTerminal.leave, bytes);
    keepSequence(savedTerminal.signalLeave, bytes);
}

void setSignalLeaveSequence(std::string_view bytes) {
    keepSequence(savedTerminal.signalLeave, bytes);
}

void noteRawMode() {
    savedTerminal.active = true;
}

void noteMouseReporting() {
    savedTerminal.mouseReporting = true;
}

void restoreTerminal() {
    restoreWith(savedTerminal.leave);
}

void restoreTerminalAfterSignal() {
    restoreWith(savedTerminal.signalLeave);
}

void endBySignal(int signal) {
    restoreTerminalAfterSignal();
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}

void installEndingSignalHandlers() {
    setResizeHeld(true);
    struct sigaction action {};
    action.sa_sigaction = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    for (std::size_t index = 0; index < EndingSignals.size(); ++index) {
        ::sigaction(EndingSignals[index], &action, &previousActions[index]);
    }
    ::sigaction(SIGWINCH, &action, &previousActions.back());
}

void removeEndingSignalHandlers() {
    for (std::size_t index = 0; index < EndingSignals.size(); ++index) {
        ::sigaction(EndingSignals[index], &previousActions[index], nullptr);
    }
    ::sigaction(SIGWINCH, &previousActions.back(), nullptr);
    setResizeHeld(false);
}

sigset_t waitingSignalMask() {
    sigset_t mask;
    ::sigprocmask(SIG_SETMASK, nullptr, &mask);
    sigdelset(&mask, SIGWINCH);
    return mask;
}

[[gnu::hot]] bool takeSignalNote() {
    return signalNoted.exchange(false);
}

OutsideSignalsHeld::OutsideSignalsHeld() {
    sigset_t outside;
    sigemptyset(&outside);
    sigaddset(&outside, SIGTERM);
    sigaddset(&outside, SIGHUP);
    ::sigprocmask(SIG_BLOCK, &outside, &previous_);
}

OutsideSignalsHeld::~OutsideSignalsHeld() {
    ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace brindle
