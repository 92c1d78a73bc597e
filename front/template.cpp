/*
 * Checks, copies and shares a folder laid out as a drive C:. missingTemplateFile names the first
 * required file that is lacking; copyTemplate does not call it, so a caller that needs a whole
 * template has to check first. copyTemplate walks the tree once, with isCopied deciding what
 * belongs and keptPrivate which files are for the owner alone, and copies the files it noted only
 * after the walk. shareTemplateFiles changes modes in place and copies nothing. No state is kept
 * between calls except the folders on disk.
 */
#include "front/template.hpp"

#include <array>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "dos/foldgate.hpp"
#include "platform/dos_names.hpp"
#include "platform/session_lock.hpp"
#include "shared/configuration.hpp"
#include "shared/launcher_contract.hpp"
#include "shared/selection.hpp"

namespace brindle::front_door {

namespace fs = std::filesystem;

namespace {

constexpr const char* StartBatchName = "MENU.BAT";
constexpr const char* InstallationFolderName = "BRINDLE";
constexpr const char* SubmenuListName = "submenu.vsp";

// What the installation folder of a template must hold, in the order it is checked.
std::vector<std::string> requiredInstallationFiles() {
    // Two menu files, 26 submenus and the list make 29 names. The first of them is also what gets
    // reported when the whole installation folder is lacking.
    std::vector<std::string> names{ConfigurationFileName, MainMenuFileName};
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        names.push_back(std::string("SUBMENU.") + letter);
    names.push_back(SubmenuListName);
    return names;
}

bool holdsFile(const fs::path& folder, std::string_view name) {
    // The lookup gives the entry's spelling on disk, which may differ from the name asked for, so
    // the type test has to use that spelling. With an error code, a file that cannot be examined
    // counts as absent instead of throwing.
    const std::optional<std::string> entry = tryFindDosEntry(folder.string(), name);
    std::error_code error;
    return entry && fs::is_regular_file(folder / *entry, error);
}

// The names a session leaves behind, and an older release's lock: never part of a template.
bool isSessionLeftover(std::string_view name) {
    for (std::string_view leftover :
         {std::string_view(contract::ShellBatch), std::string_view(contract::ConfigMarker),
          std::string_view(contract::ExitMarker), std::string_view(contract::ExitBatch),
          std::string_view(LegacySessionLockName)})
        if (sameDosName(name, leftover)) return true;
    return false;
}

// A program the install launcher places, by its DOS path relative to the root of C:.
bool isSystemProgram(const fs::path& relative) {
    // A relative path TOOLS/run.com becomes C:\TOOLS\RUN.COM. The whole path is compared, so a
    // file with a placed program's name in another folder is still copied.
    std::string dosPath = "C:";
    for (const fs::path& part : relative) dosPath += "\\" + upperCase(part.string());
    for (const foldgate::PlacedProgram& program : foldgate::placedPrograms())
        if (upperCase(program.dosPath) == dosPath) return true;
    return false;
}

// Asked for folders as well as files; a refused folder is left out with all it holds.
bool isCopied(const fs::directory_entry& entry, const fs::path& relative) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.front() == '.') return false;  // temporary files among them
    // The link test has to come before the type tests, which follow links and would take a link
    // for its target.
    if (entry.is_symlink() || isSessionLeftover(name) || isSystemProgram(relative)) return false;
    return entry.is_regular_file() || entry.is_directory();
}

// Only the immediate parent counts: BRINDLE/MENU.CFG is private, a MENU.CFG at the top or in
// BRINDLE/OLD is not.
bool keptPrivate(const fs::path& relative) {
    if (relative.parent_path() != InstallationFolderName &&
        !sameDosName(relative.parent_path().string(), InstallationFolderName))
        return false;
    const std::string name = relative.filename().string();
    return sameDosName(name, ConfigurationFileName) || sameDosName(name, MainMenuFileName);
}

// The copy keeps the template's mode (a program of a selection stays executable), with the
// owner's right to write; the passwords' files are for the owner alone.
void copyOneFile(const fs::path& from, const fs::path& to, bool privateFile) {
    // Overwriting lets a copy that was cut short be repeated over its own remains.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    // The first call replaces the mode, giving 0600 whatever the template had. The second only
    // adds bits: 0444 becomes 0644 and 0555 becomes 0755.
    if (privateFile)
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write);
    else
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace

std::optional<std::string> missingTemplateFile(const fs::path& templateFolder) {
    if (!holdsFile(templateFolder, StartBatchName)) return std::string("C:\\") + StartBatchName;
    const std::optional<std::string> installation =
        tryFindDosEntry(templateFolder.string(), InstallationFolderName);
    // Without an installation folder the plain name stands in; no file is found under it, so the
    // first required name is reported.
    const fs::path folder = templateFolder / installation.value_or(InstallationFolderName);
    for (const std::string& name : requiredInstallationFiles())
        if (!holdsFile(folder, name))
            return std::string("C:\\") + InstallationFolderName + "\\" + name;
    return std::nullopt;
}

void copyTemplate(const fs::path& templateFolder, const fs::path& driveC) {
    std::vector<fs::path> files;
    fs::path configuration;
    try {
        fs::create_directories(driveC);
        auto entries = fs::recursive_directory_iterator(templateFolder);
        for (auto it = fs::begin(entries); it != fs::end(entries); ++it) {
            const fs::path relative = it->path().lexically_relative(templateFolder);
            if (!isCopied(*it, relative)) {
                // A refused folder must also be closed to the walk, or its contents would still be
                // visited and copied.
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_directory()) {
                // The walk gives a folder before its contents, so every target folder exists when
                // the files are copied.
                fs::create_directories(driveC / relative);
            } else if (keptPrivate(relative) &&
                       sameDosName(relative.filename().string(), ConfigurationFileName)) {
                configuration = relative;
            } else {
                files.push_back(relative);
            }
        }
        // Empty when the template has no such file; the copy then succeeds without it.
        if (!configuration.empty()) files.push_back(configuration);
        for (const fs::path& relative : files)
            copyOneFile(templateFolder / relative, driveC / relative, keptPrivate(relative));
    } catch (const fs::filesystem_error& error) {
        // The first path of the error is the one named, which for a failed file copy is the
        // source.
        throw std::runtime_error("cannot copy the template " + templateFolder.string() + ": " +
                                 error.code().message() + " (" + error.path1().string() + ")");
    }
}

bool shareTemplateFiles(const fs::path& templateFolder) {
    std::error_code error;
    const fs::perms folderMode = fs::status(templateFolder, error).permissions();
    if (error) return false;
    // A folder of 0750 gives 0040 here and 0010 for searching, so a subfolder of 0700 becomes 0750
    // and a file of 0600 becomes 0640. Bits are only added, and a file gains no right to execute.
    const fs::perms readers = folderMode & (fs::perms::group_read | fs::perms::others_read);
    const fs::perms searchers = folderMode & (fs::perms::group_exec | fs::perms::others_exec);
    for (auto it = fs::recursive_directory_iterator(templateFolder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_symlink(error)) continue;
        fs::permissions(it->path(), it->is_directory(error) ? readers | searchers : readers,
                        fs::perm_options::add, error);
    }
    // Answered from the mode of the template's own folder: true for 0755, false for 0750.
    return (folderMode & fs::perms::others_read) != fs::perms::none;
}

}  // namespace brindle::front_door
