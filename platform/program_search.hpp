#pragma once
// Finding the program a command name stands for, as DOS did: in one folder the name as given,
// then with .COM, .EXE and .BAT, each found as a DOS name; then folder by folder along a
// search path.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.hpp"

namespace brindle {

// The host path of the program file in the host folder, or nullopt. Only regular files count.
std::optional<std::string> findProgramInFolder(const std::string& hostFolder,
                                               std::string_view name);
// The host folders of a DOS PATH ("C:\DOS;C:\UTIL;\BIN") in its order, each mapped through
// the drive table from the current location; empty entries and entries on unmapped drives are
// passed over.
std::vector<std::string> hostFoldersOfDosPath(const DriveTable& drives, const DosLocation& current,
                                              std::string_view dosPathList);
// Along those folders of a DOS PATH.
std::optional<std::string> searchDosPath(const DriveTable& drives, const DosLocation& current,
                                         std::string_view dosPathList, std::string_view name);
// Along a host PATH ("/usr/bin:/bin"); relative entries are passed over, since the current
// folder is searched first anyway.
std::optional<std::string> searchHostPath(std::string_view hostPathList, std::string_view name);

}  // namespace brindle
