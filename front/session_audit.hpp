#pragma once
// The audit lines of a brindlemoore session: its start (who, on which terminal, from where)
// and its end (how).
#include <string>

namespace brindle::front_door {

// How the session ended: returned with the status of what it ran (exit, idle, signal,
// fatal), or ended from the session's watch on a hang-up or an ending signal (hangup, signal).
enum class SessionEnd { Returned, Watched };
std::string sessionEndReason(int status, SessionEnd how);

// Writes event=session-start when made and event=session-end when it goes: with the reason of
// the status given to ended(), or "fatal" when the session ends on an error before it.
class SessionAudit {
  public:
    SessionAudit();
    ~SessionAudit();
    SessionAudit(const SessionAudit&) = delete;
    SessionAudit& operator=(const SessionAudit&) = delete;

    void ended(int status) { status_ = status; }

  private:
    int status_ = -1;
};

// The end line of a session that its watch ends (the process exits with status at once).
void auditWatchedEnd(int status);

}  // namespace brindle::front_door
