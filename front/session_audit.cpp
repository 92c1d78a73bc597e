#include "front/session_audit.hpp"

#include "platform/audit_identity.hpp"
#include "platform/audit_log.hpp"
#include "shared/idle_logout.hpp"

namespace brindle::front_door {

namespace {

// 128 + SIGHUP, the status of a session that the terminal's hang-up ended.
constexpr int HangUpStatus = 129;
constexpr int SignalStatuses = 128;

void auditEnd(const std::string& reason) {
    sendToSystemLog(AuditFacility::User, auditLine({{"event", "session-end"}, {"reason", reason}}));
}

}  // namespace

std::string sessionEndReason(int status, SessionEnd how) {
    if (how == SessionEnd::Watched) return status == HangUpStatus ? "hangup" : "signal";
    if (status == 0) return "exit";
    // A hang-up ends the session from its watch: a run that returns the status did not hang up.
    if (status == IdleLogoutStatus) return "idle";
    if (status > SignalStatuses) return "signal";
    return "fatal";
}

SessionAudit::SessionAudit() {
    sendToSystemLog(AuditFacility::User, auditLine({{"event", "session-start"},
                                                    {"user", auditUserName()},
                                                    {"tty", auditTerminalName()},
                                                    {"from", auditClientAddress()}}));
}

SessionAudit::~SessionAudit() {
    auditEnd(status_ < 0 ? "fatal" : sessionEndReason(status_, SessionEnd::Returned));
}

void auditWatchedEnd(int status) {
    auditEnd(sessionEndReason(status, SessionEnd::Watched));
}

}  // namespace brindle::front_door
