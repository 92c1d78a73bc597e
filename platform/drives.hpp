#pragma once
// Drive letters as host folders, like mounts. BRINDLE_DRIVE_<letter>=/host/folder sets one;
// by default C: is $XDG_DATA_HOME/brindlemoore/C (else ~/.local/share/brindlemoore/C), created on
// first use, and Z: is the host root.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

struct DosLocation {
    char drive = 'C';          // upper case
    std::string directory;     // "\" or "\BRINDLE\SUB", upper case as DOS shows it
};

class DriveTable {
public:
    // From the environment of the process.
    static DriveTable fromEnvironment();
    void map(char drive, std::string hostFolder);
    std::optional<std::string> hostRoot(char drive) const;

    // A DOS path (absolute, drive-relative or relative) to a host path, component by component
    // without regard to case; ".." stops at the drive's root. Components that do not exist yet
    // keep the case given. Throws DosError "Invalid drive specification" for an unmapped drive.
    std::string hostPath(std::string_view dosPath, const DosLocation& current) const;
    // The DOS drive and directory of a host folder; DosError "Invalid directory" with a clear
    // message when it lies outside every drive.
    DosLocation locate(const std::string& hostFolder) const;

private:
    std::map<char, std::string> roots_;
};

}  // namespace brindle
