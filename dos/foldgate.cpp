#include "dos/foldgate.hpp"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/dos_error.hpp"
#include "platform/process.hpp"
#include "shared/configuration.hpp"
#include "shared/launcher_contract.hpp"

namespace brindle::foldgate {

namespace fs = std::filesystem;

namespace {

const DosLocation DriveCRoot{'C', "\\"};

bool isLinkTo(const fs::path& link, const fs::path& target) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(link, error)) &&
           fs::read_symlink(link, error) == target;
}

// Links `to` to the program `from`; true when nothing was there before. The link is made
// beside the target first and renamed into place, so that a program that is running from the
// old copy keeps running and no one ever finds the name missing.
bool installLink(const fs::path& from, const fs::path& to) {
    if (!fs::is_regular_file(from)) {
        throw std::runtime_error("the program " + from.string() +
                                 " is missing (build or install the programs again)");
    }
    std::error_code error;
    const bool wasThere = fs::exists(fs::symlink_status(to, error));
    if (isLinkTo(to, from)) return false;
    fs::path temporary = to;
    temporary += ".foldgate-new";
    try {
        fs::remove(temporary);
        fs::create_symlink(from, temporary);
        fs::rename(temporary, to);
    } catch (const fs::filesystem_error& failure) {
        fs::remove(temporary, error);
        throw std::runtime_error("cannot place " + to.string() + ": " + failure.code().message());
    }
    return !wasThere;
}

// Makes the folder and those above it that are missing; notes each that it made.
fs::path makeFolder(const fs::path& folder, std::vector<fs::path>& made) {
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path above = folder; !above.empty() && !fs::exists(above, error);
         above = above.parent_path()) {
        missing.push_back(above);
        if (above == above.parent_path()) break;
    }
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        throw std::runtime_error("cannot make the folder " + folder.string() +
                                 (error ? ": " + error.message() : std::string()));
    }
    made.insert(made.end(), missing.rbegin(), missing.rend());
    return folder;
}

}  // namespace

const std::vector<PlacedProgram>& placedPrograms() {
    static const std::vector<PlacedProgram> programs{
        {"menu", "C:\\BRINDLE\\MENU.EXE"},
        {"zk_conf", "C:\\BRINDLE\\ZK_CONF.EXE"},
        {"zk_setup", "C:\\BRINDLE\\ZK_SETUP.EXE"},
        {"zk_start", "C:\\BRINDLE\\ZK_START.COM"},
        {"zk_start", "C:\\BRINDLE\\M.COM"},
        {"command_com", "C:\\COMMAND.COM"},
        // The DOS tools that batch files call, on the interpreter's default PATH.
        {"dos_find", "C:\\DOS\\FIND.EXE"},
        {"dos_sort", "C:\\DOS\\SORT.EXE"},
        {"dos_more", "C:\\DOS\\MORE.COM"},
        {"dos_choice", "C:\\DOS\\CHOICE.COM"},
        {"dos_xcopy", "C:\\DOS\\XCOPY.EXE"},
    };
    return programs;
}

Placed placePrograms(const DriveTable& drives, const fs::path& programFolder) {
    const std::optional<std::string> root = drives.hostRoot('C');
    if (!root) throw std::runtime_error("drive C: is not mapped to a host folder");
    // The links name the programs by a path that does not depend on the current folder.
    const fs::path programs = fs::absolute(programFolder).lexically_normal();
    Placed placed;
    makeFolder(*root, placed.newFolders);
    placed.installation =
        makeFolder(drives.hostPath(InstallationFolder, DriveCRoot), placed.newFolders);
    for (const PlacedProgram& program : placedPrograms()) {
        const std::string_view dosPath = program.dosPath;
        makeFolder(drives.hostPath(dosPath.substr(0, dosPath.rfind('\\') + 1), DriveCRoot),
                   placed.newFolders);
        const fs::path link = drives.hostPath(program.dosPath, DriveCRoot);
        if (installLink(programs / program.builtName, link)) placed.newLinks.push_back(link);
    }
    return placed;
}

void removePlaced(const Placed& placed) {
    std::error_code ignored;
    for (const fs::path& link : placed.newLinks) fs::remove(link, ignored);
    for (auto folder = placed.newFolders.rbegin(); folder != placed.newFolders.rend(); ++folder)
        if (fs::is_empty(*folder, ignored)) fs::remove(*folder, ignored);
}

std::string whereIs(const DriveTable& drives, const std::string& dosPath) {
    try {
        const std::string host = drives.hostPath(dosPath, DriveCRoot);
        std::error_code error;
        return fs::exists(fs::symlink_status(host, error)) ? host : std::string();
    } catch (const DosError&) {
        return "";
    }
}

int runInstallLauncher(const DriveTable& drives, const fs::path& programFolder,
                       const Options& options) {
    if (!options.where.empty()) {
        const std::string host = whereIs(drives, options.where);
        if (host.empty()) return 1;
        std::cout << host << '\n';
        return 0;
    }
    const Placed placed = placePrograms(drives, programFolder);
    if (options.programsOnly) return 0;
    const std::string installer =
        drives.hostPath(std::string(InstallationFolder) + "\\" + InstallerName, DriveCRoot);
    SpawnOptions spawn;
    spawn.workingDirectory = placed.installation.string();
    int status = 1;
    try {
        status = spawnAndWait(installer, {contract::LaunchToken}, spawn);
    } catch (...) {
        removePlaced(placed);
        throw;
    }
    if (whereIs(drives, std::string(InstallationFolder) + "\\" + ConfigurationFileName).empty())
        removePlaced(placed);
    return status;
}

}  // namespace brindle::foldgate
