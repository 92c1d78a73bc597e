#pragma once
// Drive letters as host folders, like mounts. BRINDLE_DRIVE_<letter>=/host/folder sets one;
// by default C: is $XDG_DATA_HOME/brindlemoore/C (else ~/.local/share/brindlemoore/C), created on
// first use, and Z: is the host root.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.hpp"

namespace brindle {

// DosError "Invalid directory" for a host folder that no drive holds; names the folder, so
// that a program can say which one and how to map it.
class OutsideDrivesError : public DosError {
  public:
    explicit OutsideDrivesError(std::string hostFolder);
    // One line for the user: the folder and the setting that would map it.
    std::string explanation() const;

  private:
    std::string hostFolder_;
};

struct DosLocation {
    char drive = 'C';       // upper case
    std::string directory;  // "\" or "\BRINDLE\SUB", upper case as DOS shows it
};

class DriveTable {
  public:
    // From the environment of the process. The default drive C: is made when missing, unless
    // makeDriveC is false (a session that may make nothing).
    static DriveTable fromEnvironment(bool makeDriveC = true);
    void map(char drive, std::string hostFolder);
    std::optional<std::string> hostRoot(char drive) const;

    // A DOS path (absolute, drive-relative or relative) to a host path, component by component
    // without regard to case; ".." stops at the drive's root. Components that do not exist yet
    // keep the case given. Throws DosError dos_text::InvalidDrive for an unmapped drive.
    std::string hostPath(std::string_view dosPath, const DosLocation& current) const;
    // DosError dos_text::InvalidDrive for an unmapped drive, and "Not ready reading drive L"
    // for one whose host folder is not there.
    void requireReady(char drive) const;
    // The same as hostPath, with nothing for an unmapped drive.
    std::optional<std::string> tryHostPath(std::string_view dosPath,
                                           const DosLocation& current) const;
    // The DOS drive and directory of a host folder; DosError "Invalid directory" with a clear
    // message when it lies outside every drive.
    DosLocation locate(const std::string& hostFolder) const;
    // The same, with nothing for a folder outside every drive.
    std::optional<DosLocation> tryLocate(const std::string& hostFolder) const;
    // The drive and directory a DOS path names, as DOS shows them (upper case, "\" for the
    // root, ".." stopping at the root, each existing entry by its 8.3 name as DIR lists it);
    // the same rules as hostPath.
    DosLocation resolve(std::string_view dosPath, const DosLocation& current) const;

  private:
    std::map<char, std::string> roots_;
};

// The variable that maps drive L: to a host folder: BRINDLE_DRIVE_<L>.
std::string driveVariable(char letter);

// Makes every BRINDLE_DRIVE_<L> of the environment absolute against the current folder, so
// that the programs started from here, in whatever folder, find the same drives. The first
// one whose value names no folder gives the line that says so (refusal). A drive C: whose
// folder is still to be made is made when the folder above it exists, outside a front-door
// session, with a line that says so (notices).
struct DriveSettling {
    std::optional<std::string> refusal;
    std::vector<std::string> notices;
};
DriveSettling settleDriveVariables();

// "C:\BRINDLE", as a prompt or CD shows the location.
std::string dosPathText(const DosLocation& location);
// The drive letter a DOS path starts with ("x:..." gives 'X'), if any.
std::optional<char> drivePrefix(std::string_view dosPath);
bool hasDrivePrefix(std::string_view dosPath);
// The drive letter a DOS path names ("X:" at its start), else the current one; upper case.
char driveOfPath(std::string_view dosPath, char currentDrive);

// A DOS path cut before its last component: "C:\UTIL\*.TXT" gives "C:\UTIL\" and "*.TXT",
// "D:X.BAT" gives "D:" and "X.BAT", "X.BAT" gives "" and "X.BAT".
struct DosPathSplit {
    std::string folder;  // with its drive and final backslash, as typed
    std::string name;
};
DosPathSplit splitDosPath(std::string_view dosPath);

}  // namespace brindle
