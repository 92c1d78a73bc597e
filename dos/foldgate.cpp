#include "dos/foldgate.hpp"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/dos_error.hpp"
#include "platform/process.hpp"
#include "shared/launcher_contract.hpp"

namespace brindle::foldgate {

namespace fs = std::filesystem;

namespace {

const DosLocation DriveCRoot{'C', "\\"};

// Copies beside the target first and renames it into place, so that a program that is
// running from the old copy keeps running and the new one is never seen half written.
void installCopy(const fs::path& from, const fs::path& to) {
    if (!fs::is_regular_file(from)) {
        throw std::runtime_error("cannot find " + from.string() + " (build the programs first)");
    }
    fs::path temporary = to;
    temporary += ".foldgate-new";
    try {
        fs::copy_file(from, temporary, fs::copy_options::overwrite_existing);
        fs::permissions(temporary,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec,
                        fs::perm_options::add);
        fs::rename(temporary, to);
    } catch (const fs::filesystem_error& error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw std::runtime_error("cannot place " + to.string() + ": " + error.code().message());
    }
}

fs::path makeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        throw std::runtime_error("cannot make the folder " + folder.string() +
                                 (error ? ": " + error.message() : std::string()));
    }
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

fs::path placePrograms(const DriveTable& drives, const fs::path& programFolder) {
    const std::optional<std::string> root = drives.hostRoot('C');
    if (!root) throw std::runtime_error("drive C: is not mapped to a host folder");
    makeFolder(*root);
    const fs::path installation = makeFolder(drives.hostPath(InstallationFolder, DriveCRoot));
    for (const PlacedProgram& program : placedPrograms()) {
        const std::string_view dosPath = program.dosPath;
        makeFolder(drives.hostPath(dosPath.substr(0, dosPath.rfind('\\') + 1), DriveCRoot));
        installCopy(programFolder / program.builtName,
                    drives.hostPath(program.dosPath, DriveCRoot));
    }
    return installation;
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
    const fs::path installation = placePrograms(drives, programFolder);
    if (options.programsOnly) return 0;
    const std::string installer =
        drives.hostPath(std::string(InstallationFolder) + "\\" + InstallerName, DriveCRoot);
    SpawnOptions spawn;
    spawn.workingDirectory = installation.string();
    return spawnAndWait(installer, {contract::LaunchToken}, spawn);
}

}  // namespace brindle::foldgate
