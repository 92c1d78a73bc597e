/*
 * Finds out who runs this process and from where, with a fallback for each answer.
 */
#include "platform/audit_identity.hpp"

#include <pwd.h>
#include <unistd.h>

#include "platform/process.hpp"

namespace brindle {

std::string auditUserName() {
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        return entry->pw_name;
    // A user without an account entry is named by number, such as 1000.
    return std::to_string(::getuid());
}

std::string auditTerminalName() {
    const char* name = ::ttyname(STDIN_FILENO);
    return name ? name : "";
}

std::string auditClientAddress() {
    const std::string connection = environmentValue("SSH_CONNECTION");
    return connection.substr(0, connection.find(' '));
}

}  // namespace brindle
