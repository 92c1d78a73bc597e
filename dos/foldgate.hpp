#pragma once
// FOLDGATE.EXE, the install launcher: makes C:\BRINDLE, places the system's programs there
// under their DOS names (and the command interpreter at the root of C:) as symbolic links to
// the programs of its own folder, so that a user's drive C: costs almost nothing, and starts
// the installer in that folder with its launch token.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/drives.hpp"

namespace brindle::foldgate {

// One program of the build folder and the DOS path it is installed under.
struct PlacedProgram {
    const char* builtName;
    const char* dosPath;
};

// Every program that an installation needs, in the order they are placed.
const std::vector<PlacedProgram>& placedPrograms();

inline constexpr const char* InstallationFolder = "C:\\BRINDLE";
inline constexpr const char* InstallerName = "ZK_SETUP.EXE";

// What placePrograms made where nothing was, so that an installation left at its notice can
// take it away again: the links, and the folders in the order they were made.
struct Placed {
    std::filesystem::path installation;  // the host folder of C:\BRINDLE
    std::vector<std::filesystem::path> newLinks;
    std::vector<std::filesystem::path> newFolders;
};

// Makes C:\BRINDLE (and the drive's folder) when missing and links every program of
// programFolder into place: a copy, or a link to anything else, is replaced by the link
// (made under a temporary name and renamed over it, so that a program running from the old
// one goes on). Throws std::runtime_error in one line naming the program or folder when one
// cannot be placed, a missing program of programFolder included (a link to it would dangle).
Placed placePrograms(const DriveTable& drives, const std::filesystem::path& programFolder);

// Removes the new links and then the new folders that are still empty: drive C: is as before.
void removePlaced(const Placed& placed);

struct Options {
    bool programsOnly = false;  // place the programs, start nothing
    // "--where C:\COMMAND.COM": print the host path of that DOS path and do nothing else, so
    // that scripts find files by the drive table and the DOS name rules of the programs.
    std::string where;
};

// The host path of an existing file or folder that the DOS path names (relative paths from the
// root of C:), or "" when there is none or its drive is not mapped.
std::string whereIs(const DriveTable& drives, const std::string& dosPath);

// Places the programs and runs the installer in C:\BRINDLE; returns its exit status. When the
// installer has left no MENU.CFG (Esc at its notice, a refused launch token), what was placed
// is removed again. With `where` set it only prints the host path (status 0) or nothing
// (status 1).
int runInstallLauncher(const DriveTable& drives, const std::filesystem::path& programFolder,
                       const Options& options);

}  // namespace brindle::foldgate
