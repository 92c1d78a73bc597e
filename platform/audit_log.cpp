/*
 * Builds audit lines and sends them to the system log. Text in code page 437 goes through
 * auditText first, auditLine then joins the fields, and sendToSystemLog writes the result. The
 * first leaves control bytes alone so that the second can escape them.
 */
#include "platform/audit_log.hpp"

#include <syslog.h>

#include <cstdint>

#include "platform/cp437.hpp"

namespace brindle {

namespace {

constexpr const char* Ident = "brindlemoore";

bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

bool needsQuotes(std::string_view value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ' || byte == '"' || byte == '\\' || isControl(byte)) return true;
    }
    // An empty value comes here too and is written as the name and '=' with nothing after it.
    return false;
}

std::string quoted(std::string_view value) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (isControl(byte)) {
            out += "\\x";
            // High half first, then low: byte 0x1B is written as \x1B.
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string auditLine(const std::vector<AuditField>& fields) {
    std::string line;
    for (const AuditField& field : fields) {
        if (!line.empty()) line += ' ';
        line += field.name;
        line += '=';
        line += needsQuotes(field.value) ? quoted(field.value) : field.value;
    }
    return line;
}

std::string auditText(std::string_view cp437Bytes) {
    std::string out;
    for (const char c : cp437Bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        // The page also has pictures for these codes; translated to them, the bytes would no
        // longer be seen as control bytes by auditLine.
        if (isControl(byte)) {
            out += c;
        } else {
            out += cp437ToUtf8(byte);
        }
    }
    return out;
}

// The line is passed as an argument to a fixed format, so a percent sign in it stays plain text.
void sendToSystemLog(AuditFacility facility, const std::string& line) {
    const int where = facility == AuditFacility::AuthPriv ? LOG_AUTHPRIV : LOG_USER;
    // Opened and closed around each line: a run writes only a few, and no descriptor of the
    // log stays open for the programs that a selection starts.
    ::openlog(Ident, LOG_PID, where);
    ::syslog(where | LOG_NOTICE, "%s", line.c_str());
    ::closelog();
}

}  // namespace brindle
