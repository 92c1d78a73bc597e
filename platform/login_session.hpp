#pragma once
// What brindlemoore needs from the host as the front door of a login: it adopts every process
// that its programs leave behind (a child subreaper), and when the terminal hangs up, or
// SIGHUP or SIGTERM comes, it hangs up all of them, kills those still there after a grace
// time and ends, so that no process of the session is left.
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/unique_fd.hpp"

namespace brindle {

// How long the processes of a session have after SIGHUP before SIGKILL.
inline constexpr std::chrono::milliseconds HangUpGrace{2000};

// Sends SIGHUP to every descendant of this process, waits until all have gone or the grace
// time has passed, then SIGKILLs those left. Descendants adopted by this process are reaped.
// Returns at once when there are none.
// Those in `spared`, and their descendants, are left alone.
void endDescendants(std::chrono::milliseconds grace = HangUpGrace,
                    const std::set<long>& spared = {});

// Makes this process adopt the processes that its descendants leave behind when they end (a
// child subreaper), so that endDescendants still finds them.
void adoptOrphans();

// The process ids of the living (not yet ended) descendants of this process.
std::vector<long> livingDescendants();
// The same without those in `spared` and their descendants.
std::vector<long> livingDescendants(const std::set<long>& spared);

// Watches for the end of the session while the programs run: SIGHUP and SIGTERM, and the
// hang-up of the controlling terminal (which reaches this process even when it is not the
// session leader). When one comes, every descendant is ended as endDescendants does and the
// process ends with status 128 + the signal (SIGHUP for the terminal's hang-up): the session
// is over, whatever the rest of the program was doing. beforeExit gets that status first.
// A watched descriptor (the front door's watch below) that reports its end (its other side
// closed) ends the session the same way.
class SessionGuard {
  public:
    explicit SessionGuard(std::function<void(int status)> beforeExit = {},
                          UniqueFd watched = UniqueFd());
    ~SessionGuard();
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;

  private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

// The front door's watch: a pipe whose write end only the front door holds (close-on-exec),
// while the read end is inherited by what it starts and named in FrontDoorWatchVariable. When
// the front door ends, however it ends, the read end reports the end, so the launcher ends
// with it without depending on the process tree.
inline constexpr const char* FrontDoorWatchVariable = "BRINDLE_FRONT_DOOR_WATCH";
class FrontDoorWatch {
  public:
    FrontDoorWatch();
    FrontDoorWatch(const FrontDoorWatch&) = delete;
    FrontDoorWatch& operator=(const FrontDoorWatch&) = delete;

  private:
    UniqueFd writeEnd_;
};

// The read end of the watch of the front door that started this process, taken out of the
// environment and made close-on-exec, so that nothing this process starts inherits it; none
// when there is no front door (or the variable names no pipe).
UniqueFd takeFrontDoorWatch();

// True when standard input and output both are a terminal.
bool standardStreamsAreTerminal();

// Replaces this process by the host shell /bin/sh started as a login shell ("-sh"). Returns
// only when it cannot be started.
void becomeLoginShell();

}  // namespace brindle
