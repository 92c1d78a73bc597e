/*
 * Translates between DOS paths and host paths through a table with one host folder per drive
 * letter. Settling the drive variables rewrites them as absolute folders in the process
 * environment, and building the table reads the same variables and adds defaults for C: and Z:. A
 * DOS path is first reduced to a drive and plain components, which are then matched one by one
 * against the entries on disk. The way back picks the drive whose root holds the host folder most
 * closely, and it relies on roots having been normalized when they were mapped.
 */
#include "platform/drives.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/dos_names.hpp"
#include "platform/process.hpp"
#include "platform/visible_text.hpp"

namespace brindle {

namespace fs = std::filesystem;

std::string driveVariable(char letter) {
    return std::string("BRINDLE_DRIVE_") + letter;
}

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Empty components are dropped, so "\A//B\" gives A and B, and a lone separator gives an empty
// list.
std::vector<std::string> splitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (isSeparator(c)) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// A DOS path taken apart: its drive and its components from the drive's root, with "." and
// ".." already applied, in the case given.
struct DosPathParts {
    char drive;
    std::vector<std::string> components;
};

// The current directory goes in front only when the path has no leading separator and names the
// current drive. With C:\A\B current, "..\X" gives A and X, while "D:X" gives X from the root of
// D:, because no directory is kept for other drives.
DosPathParts parseDosPath(std::string_view path, const DosLocation& current) {
    DosPathParts parts{upperLetter(current.drive), {}};
    if (hasDrivePrefix(path)) {
        parts.drive = upperLetter(path[0]);
        path.remove_prefix(2);
    }
    bool fromRoot = !path.empty() && isSeparator(path.front());
    std::vector<std::string> pieces;
    if (!fromRoot && parts.drive == upperLetter(current.drive))
        pieces = splitComponents(current.directory);
    for (std::string& piece : splitComponents(path)) pieces.push_back(std::move(piece));
    for (std::string& piece : pieces) {
        if (piece == ".") continue;
        if (piece == "..") {
            if (!parts.components.empty()) parts.components.pop_back();
            continue;
        }
        parts.components.push_back(std::move(piece));
    }
    return parts;
}

// Symbolic links are resolved in the part of the path that exists, so that two spellings of one
// folder compare equal in below(). If that fails, the path is only tidied as text. Trailing
// slashes go, except for "/" itself.
std::string normalRoot(const std::string& hostFolder) {
    std::error_code error;
    fs::path absolute = fs::absolute(hostFolder, error);
    if (error) absolute = hostFolder;
    fs::path canonical = fs::weakly_canonical(absolute, error);
    std::string text = (error ? absolute.lexically_normal() : canonical).string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string defaultDriveC() {
    std::string dataHome = environmentValue("XDG_DATA_HOME");
    // A relative data home is to be ignored, as for every program that follows that setting.
    if (dataHome.empty() || dataHome.front() != '/')
        dataHome = environmentValue("HOME") + "/.local/share";
    return dataHome + "/brindlemoore/C";
}

// The part of `folder` below `root`, or nullopt when `root` does not hold it.
std::optional<std::string> below(const std::string& folder, const std::string& root) {
    // This root already ends in the slash that the test further down expects after the root, so it
    // needs a case of its own: "/home/x" gives "home/x".
    if (root == "/") return folder.substr(1);
    if (folder == root) return std::string();
    // Asking for a slash right after the root keeps "/data/dos2" from counting as a folder inside
    // "/data/dos".
    if (folder.size() > root.size() && folder.compare(0, root.size(), root) == 0 &&
        folder[root.size()] == '/')
        return folder.substr(root.size() + 1);
    return std::nullopt;
}

}  // namespace

OutsideDrivesError::OutsideDrivesError(std::string hostFolder)
    : DosError(dos_text::InvalidDirectory), hostFolder_(std::move(hostFolder)) {}

std::string OutsideDrivesError::explanation() const {
    return "Invalid directory: the folder " + visibleText(hostFolder_) +
           " is on no drive (BRINDLE_DRIVE_<letter>=<folder> maps one)";
}

DriveTable DriveTable::fromEnvironment(bool makeDriveC) {
    DriveTable table;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string folder = environmentValue(driveVariable(letter));
        // An empty value leaves the letter unmapped, which lets the defaults for C: and Z: apply
        // below.
        if (!folder.empty()) table.map(letter, folder);
    }
    if (!table.hostRoot('C')) {
        std::string folder = defaultDriveC();
        std::error_code ignored;  // a drive that cannot be made simply fails on first use
        if (makeDriveC) fs::create_directories(folder, ignored);
        table.map('C', folder);
    }
    if (!table.hostRoot('Z')) table.map('Z', "/");
    return table;
}

namespace {

// A front-door session fills drive C: from the administrator's template or makes nothing.
bool inFrontDoorSession() {
    return !environmentValue("BRINDLE_FRONT_DOOR").empty();
}

// Drive C: given by BRINDLE_DRIVE_C may be a folder still to be made, as the first run installs
// into it: it is made when the folder above it is there. Nothing when it was not made.
std::optional<std::string> makeMissingDriveC(char letter, const fs::path& folder) {
    std::error_code error;
    if (letter != 'C' || inFrontDoorSession() || fs::exists(folder, error)) return std::nullopt;
    if (!fs::is_directory(folder.parent_path(), error)) return std::nullopt;
    // create_directory returns false without an error when the folder is already there, so a
    // folder that something else made since the check above brings no notice.
    if (!fs::create_directory(folder, error) || error) return std::nullopt;
    return "made the folder " + visibleText(folder.string()) + " for drive C: (" +
           driveVariable(letter) + ")";
}

}  // namespace

// The loop ends at the first refusal: variables of earlier letters may already have been rewritten
// by then, and those of later letters are left as they were.
DriveSettling settleDriveVariables() {
    DriveSettling settled;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string name = driveVariable(letter);
        const std::string value = environmentValue(name);
        if (value.empty()) continue;
        std::error_code error;
        const fs::path folder = fs::absolute(value, error).lexically_normal();
        if (!error) {
            // This must come before the directory test below, so that a drive C: made just now
            // passes it.
            if (auto made = makeMissingDriveC(letter, folder)) settled.notices.push_back(*made);
        }
        if (error || !fs::is_directory(folder, error)) {
            std::error_code looked;
            // A path that is merely absent leaves `looked` clear. It is set only when the look
            // itself failed, and then the drive is refused instead of being left for later.
            const bool exists = fs::exists(folder, looked);
            // Another drive's folder may come later (a disk mounted, a share connected): only
            // what reaches the drive is told that it is not ready.
            if (letter != 'C' && !exists && !looked) {
                if (folder.string() != value) setEnvironmentValue(name, folder.string());
                continue;
            }
            settled.refusal = name + "=" + visibleText(value) + " names no folder (" +
                              visibleText(folder.string()) +
                              (exists ? " is no folder" : " does not exist") +
                              "): set it to the folder that holds drive " + letter + ":";
            return settled;
        }
        if (folder.string() != value) setEnvironmentValue(name, folder.string());
    }
    return settled;
}

void DriveTable::map(char drive, std::string hostFolder) {
    roots_[upperLetter(drive)] = normalRoot(hostFolder);
}

std::optional<std::string> DriveTable::hostRoot(char drive) const {
    auto found = roots_.find(upperLetter(drive));
    if (found == roots_.end()) return std::nullopt;
    return found->second;
}

// Follows the components down the disk, taking the host's own spelling of each entry found. After
// the first one that is missing, onDisk stays false and the rest is appended as typed: if only
// "games" exists, "\GAMES\New\a.txt" ends in "games/New/a.txt".
std::optional<std::string> DriveTable::tryHostPath(std::string_view dosPath,
                                                   const DosLocation& current) const {
    DosPathParts parts = parseDosPath(dosPath, current);
    std::optional<std::string> root = hostRoot(parts.drive);
    if (!root) return std::nullopt;
    fs::path path = *root;
    bool onDisk = true;
    for (const std::string& component : parts.components) {
        std::optional<std::string> entry;
        if (onDisk) entry = tryFindDosEntry(path.string(), component);
        onDisk = entry.has_value();
        path /= entry.value_or(component);
    }
    return path.string();
}

std::string DriveTable::hostPath(std::string_view dosPath, const DosLocation& current) const {
    if (std::optional<std::string> path = tryHostPath(dosPath, current)) return *path;
    throw DosError(dos_text::InvalidDrive);
}

// The disk is asked on each call, so a folder mounted after the table was built makes its drive
// ready. A root that is a file or cannot be examined counts as not ready too.
void DriveTable::requireReady(char drive) const {
    const std::optional<std::string> root = hostRoot(drive);
    if (!root) throw DosError(dos_text::InvalidDrive);
    std::error_code error;
    if (!fs::is_directory(*root, error))
        throw DosError(dos_text::NotReadyReadingDrive + std::string(1, upperLetter(drive)));
}

DosLocation DriveTable::resolve(std::string_view dosPath, const DosLocation& current) const {
    DosPathParts parts = parseDosPath(dosPath, current);
    if (!hostRoot(parts.drive)) throw DosError(dos_text::InvalidDrive);
    DosLocation location{parts.drive, ""};
    // Two paths grow side by side: this one keeps the host names, which the next lookup needs,
    // while location.directory collects the names as DOS shows them.
    fs::path path = *hostRoot(parts.drive);
    bool onDisk = true;
    for (const std::string& component : parts.components) {
        // An entry that is there shows as DIR shows it: "longdirectoryname" finds LONGDIRE.
        std::optional<std::string> entry;
        if (onDisk) entry = tryFindDosEntry(path.string(), component);
        onDisk = entry.has_value();
        path /= entry.value_or(component);
        location.directory += "\\" + (entry ? newEntryName(*entry) : upperCase(component));
    }
    if (location.directory.empty()) location.directory = "\\";
    return location;
}

// The longest root that holds the folder wins. With C: at "/home/u/dos" and Z: at "/", the folder
// "/home/u/dos/GAMES" becomes C:\GAMES, although Z: holds it too. When two drives share one root,
// the earlier letter is kept, since the map runs in letter order and only a longer root replaces
// the best.
std::optional<DosLocation> DriveTable::tryLocate(const std::string& hostFolder) const {
    const std::string folder = normalRoot(hostFolder);
    std::optional<char> best;
    std::string bestRest;
    std::size_t bestLength = 0;
    for (const auto& [drive, root] : roots_) {
        std::optional<std::string> rest = below(folder, root);
        if (!rest) continue;
        if (!best || root.size() > bestLength) {
            best = drive;
            bestRest = *rest;
            bestLength = root.size();
        }
    }
    if (!best) return std::nullopt;
    DosLocation location{*best, ""};
    for (const std::string& component : splitComponents(bestRest))
        location.directory += "\\" + upperCase(component);
    if (location.directory.empty()) location.directory = "\\";
    return location;
}

DosLocation DriveTable::locate(const std::string& hostFolder) const {
    if (std::optional<DosLocation> location = tryLocate(hostFolder)) return *location;
    // The error carries the normalized folder, which may be spelled differently from the argument.
    throw OutsideDrivesError(normalRoot(hostFolder));
}

std::string dosPathText(const DosLocation& location) {
    return std::string(1, location.drive) + ":" + location.directory;
}

std::optional<char> drivePrefix(std::string_view dosPath) {
    if (dosPath.size() < 2 || dosPath[1] != ':') return std::nullopt;
    // Raised to upper case before the range test, so "c:" and "C:" both give 'C', while "1:X"
    // gives nothing.
    char letter = upperLetter(dosPath[0]);
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    return letter;
}

bool hasDrivePrefix(std::string_view dosPath) {
    return drivePrefix(dosPath).has_value();
}

char driveOfPath(std::string_view dosPath, char currentDrive) {
    return drivePrefix(dosPath).value_or(upperLetter(currentDrive));
}

DosPathSplit splitDosPath(std::string_view dosPath) {
    std::size_t cut = dosPath.find_last_of("\\/");
    // Without a separator the colon at index 1 becomes the cut, so that the drive stays with the
    // folder part. A path that ends in a separator gives an empty name.
    if (cut == std::string_view::npos && hasDrivePrefix(dosPath)) cut = 1;
    if (cut == std::string_view::npos) return {"", std::string(dosPath)};
    return {std::string(dosPath.substr(0, cut + 1)), std::string(dosPath.substr(cut + 1))};
}

}  // namespace brindle
