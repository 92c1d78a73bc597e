#pragma once
// DOS's archive attribute over a host that has none. A file counts as changed since its last
// backup (the attribute set) unless it carries the user extended attribute
// user.brindle.backed-up holding its time of change as it was when a backup cleared the
// attribute: any write since changes that time and so sets the attribute again, as every DOS
// write did. On a file system without user attributes every file counts as changed, and
// clearing does nothing.
#include <string>

namespace brindle {

bool hasArchiveAttribute(const std::string& hostPath);
// Best effort: false when the attribute cannot be cleared there.
bool clearArchiveAttribute(const std::string& hostPath);

}  // namespace brindle
