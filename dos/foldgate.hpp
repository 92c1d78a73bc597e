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
};

// Places the programs and runs the installer in C:\BRINDLE; returns its exit status.
int runInstallLauncher(const DriveTable& drives, const std::filesystem::path& programFolder,
                       const Options& options);

}  // namespace brindle::foldgate
