#pragma once
// The audit log: one line per event (a session's start and end, a selection run, a wrong
// password, a lock-out, an idle logout) through the host's system log, ident brindlemoore,
// where journald or rsyslog collect it. Password events go to the authpriv facility, so that
// only the administrator reads them; the rest to user.
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

enum class AuditFacility { User, AuthPriv };

struct AuditField {
    std::string name;
    std::string value;  // UTF-8; control bytes are shown visibly by the line
};

// "name=value name=value ...": a value holding blanks, '"', '\' or control bytes is written
// in double quotes, '"' and '\' with a '\' before them, each control byte as \xNN.
std::string auditLine(const std::vector<AuditField>& fields);

// A code page 437 text (a description, a command) as the UTF-8 of an audit value; its
// control bytes stay as they are, for auditLine to show.
std::string auditText(std::string_view cp437Bytes);

// Sends one line to the system log.
void sendToSystemLog(AuditFacility facility, const std::string& line);

}  // namespace brindle
