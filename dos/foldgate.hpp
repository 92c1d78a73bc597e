#pragma once
// FOLDGATE.EXE, the install launcher: makes C:\BRINDLE, places the system's programs there
// under their DOS names (and the command interpreter at the root of C:), and starts the
// installer in that folder with its launch token.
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

// Makes C:\BRINDLE (and the drive's folder) when missing and copies every program from
// programFolder into place, replacing older copies. Returns the host folder of C:\BRINDLE.
// Throws std::runtime_error naming the program or folder when one cannot be placed.
std::filesystem::path placePrograms(const DriveTable& drives,
                                    const std::filesystem::path& programFolder);

struct Options {
    bool programsOnly = false;  // place the programs, start nothing
    // "--where C:\COMMAND.COM": print the host path of that DOS path and do nothing else, so
    // that scripts find files by the drive table and the DOS name rules of the programs.
    std::string where;
};

// The host path of an existing file or folder that the DOS path names (relative paths from the
// root of C:), or "" when there is none or its drive is not mapped.
std::string whereIs(const DriveTable& drives, const std::string& dosPath);

// Places the programs and runs the installer in C:\BRINDLE; returns its exit status. With
// `where` set it only prints the host path (status 0) or nothing (status 1).
int runInstallLauncher(const DriveTable& drives, const std::filesystem::path& programFolder,
                       const Options& options);

}  // namespace brindle::foldgate
