#pragma once
// The process-wide guard of the terminal: whatever way the process ends (a return, exit(), an
// uncaught exception, a crash, a signal from outside), the terminal gets back the modes it had
// and the leave sequence that shows the screen to the shell again. One terminal is guarded at
// a time.
//
// These run in signal context and so call only async-signal-safe functions (write, poll,
// tcsetattr, signal, sigprocmask, raise, _Exit); keep it so:
//   writeAllBytes, restoreTerminal, restoreTerminalAfterSignal, endBySignal,
//   and in terminal_guard.cpp restoreWith and the handlers noteSignal and restoreAfterCrash.
#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <string_view>

namespace brindle {

// Writes every byte, waiting while the terminal is busy; stops when it is gone, since nobody is
// left to show anything to.
void writeAllBytes(int fd, const char* bytes, std::size_t length);
void writeAllBytes(int fd, std::string_view bytes);

// From now on every way out of the process puts back `modes` on modesFd and writes the leave
// sequence to outputFd. The first call installs the exit, std::terminate and crash handlers
// (the crash handlers on a stack of their own, so that running out of stack is caught too).
void guardTerminal(int modesFd, int outputFd, const termios& modes, std::string_view leave);
// The bytes that put the screen back for the shell, as the picture shown now needs them: on a
// way out of the program's own, and on an ending signal, which leaves the program's drawing
// where the shell's next line does not land in it.
void setLeaveSequence(std::string_view bytes);
void setSignalLeaveSequence(std::string_view bytes);
// The terminal is in raw mode: the next restoreTerminal() puts the saved modes back.
void noteRawMode();
// The terminal reports clicks: the next restoreTerminal() turns that off first.
void noteMouseReporting();
// Turns click reporting off (once for every noteMouseReporting()), writes the leave sequence
// directly (never through a frame) and puts back the exact modes saved at the start; once for
// every noteRawMode().
void restoreTerminal();
// The same with the leave sequence for an ending signal.
void restoreTerminalAfterSignal();
// Ends the process by the signal, as the signal itself would have, with the terminal put back.
[[noreturn]] void endBySignal(int signal);

// The ending signals (SIGTERM, SIGHUP, and SIGINT or SIGQUIT that the terminal did not send)
// end the process at once, wherever it waits, with the terminal put back; a resize (SIGWINCH)
// is held off but while the main loop waits with waitingSignalMask(), and only noted, so that
// the wait ends on it. remove puts the previous handling back.
void installEndingSignalHandlers();
void removeEndingSignalHandlers();
// The signal mask for the main loop's waits: this moment's, with the resize let through.
sigset_t waitingSignalMask();
// Whether a resize came since the last call.
bool takeSignalNote();

// Holds SIGTERM and SIGHUP off for its lifetime: one that comes meanwhile waits for the
// handlers installed by then.
class OutsideSignalsHeld {
  public:
    OutsideSignalsHeld();
    ~OutsideSignalsHeld();
    OutsideSignalsHeld(const OutsideSignalsHeld&) = delete;
    OutsideSignalsHeld& operator=(const OutsideSignalsHeld&) = delete;

  private:
    sigset_t previous_{};
};

}  // namespace brindle
