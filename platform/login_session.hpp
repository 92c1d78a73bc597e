#pragma once
// What brindlemoore needs from the host as the front door of a login: it adopts every process
// that its programs leave behind (a child subreaper), and when the terminal hangs up, or
// SIGHUP or SIGTERM comes, it hangs up all of them, kills those still there after a grace
// time and ends, so that no process of the session is left.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

// How long the processes of a session have after SIGHUP before SIGKILL.
inline constexpr std::chrono::milliseconds HangUpGrace{2000};

// Sends SIGHUP to every descendant of this process, waits until all have gone or the grace
// time has passed, then SIGKILLs those left. Descendants adopted by this process are reaped.
// Returns at once when there are none.
void endDescendants(std::chrono::milliseconds grace = HangUpGrace);

// The process ids of the living (not yet ended) descendants of this process.
std::vector<long> livingDescendants();

// Watches for the end of the session while the programs run: SIGHUP and SIGTERM, and the
// hang-up of the controlling terminal (which reaches this process even when it is not the
// session leader). When one comes, every descendant is ended as endDescendants does and the
// process ends with status 128 + the signal (SIGHUP for the terminal's hang-up): the session
// is over, whatever the rest of the program was doing. beforeExit gets that status first.
class SessionGuard {
  public:
    explicit SessionGuard(std::function<void(int status)> beforeExit = {});
    ~SessionGuard();
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;

  private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

// True when standard input and output both are a terminal.
bool standardStreamsAreTerminal();

// Replaces this process by the host shell /bin/sh started as a login shell ("-sh"). Returns
// only when it cannot be started.
void becomeLoginShell();

}  // namespace brindle
