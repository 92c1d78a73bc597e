#pragma once
// Who a session is, for the audit log's line at its start. Apart from the audit log itself:
// the user's name comes from the host's account database, which the programs that carry the C
// library in them (the menu, the interpreter) leave out.
#include <string>

namespace brindle {

// The name of the user this process runs as, the terminal of its standard input ("" when it
// has none) and the client address of an SSH login (the first word of SSH_CONNECTION).
std::string auditUserName();
std::string auditTerminalName();
std::string auditClientAddress();

}  // namespace brindle
