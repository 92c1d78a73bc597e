/*
 * Tries a command name against the entries of one host folder, and does the same folder by folder
 * along a DOS or a host search path. Both path searches end in findProgramInFolder, so an earlier
 * folder wins over a later one whatever the extension. Nothing is remembered between calls: each
 * search asks the file system again.
 */
#include "platform/program_search.hpp"

#include <sys/stat.h>

#include <array>

#include "platform/dos_names.hpp"

namespace brindle {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts and a dangling one does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A folder of the path that is missing or unreadable holds nothing to run.
std::optional<std::string> regularEntry(const std::string& folder, const std::string& name) {
    const std::optional<std::string> entry = tryFindDosEntry(folder, name);
    if (!entry) return std::nullopt;
    std::string path = folder + "/" + *entry;
    // A folder named like the command is turned down here, and the caller goes on to the name with
    // .COM.
    if (isRegularFile(path)) return path;
    return std::nullopt;
}

// Calls visit for each entry of a list split at the separator, until it gives a result.
template <typename Visit>
std::optional<std::string> firstOf(std::string_view list, char separator, Visit visit) {
    while (!list.empty()) {
        std::size_t end = list.find(separator);
        std::string_view entry = list.substr(0, end);
        if (!entry.empty())
            if (std::optional<std::string> found = visit(entry)) return found;
        // Needed after the last entry: npos + 1 wraps to 0, so nothing would be removed and the
        // loop would never end.
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> findProgramInFolder(const std::string& hostFolder,
                                               std::string_view name) {
    // An empty name would otherwise match files called just ".COM", ".EXE" or ".BAT".
    if (name.empty()) return std::nullopt;
    const std::string given(name);
    const std::array<std::string, 4> candidates = {given, given + ".COM", given + ".EXE",
                                                   given + ".BAT"};
    for (const std::string& candidate : candidates)
        if (std::optional<std::string> found = regularEntry(hostFolder, candidate)) return found;
    return std::nullopt;
}

std::vector<std::string> hostFoldersOfDosPath(const DriveTable& drives, const DosLocation& current,
                                              std::string_view dosPathList) {
    std::vector<std::string> folders;
    firstOf(dosPathList, ';', [&](std::string_view entry) -> std::optional<std::string> {
        // an unmapped drive in the path: nothing to search there
        if (std::optional<std::string> folder = drives.tryHostPath(entry, current))
            folders.push_back(std::move(*folder));
        // Never a result, so that firstOf walks the whole list.
        return std::nullopt;
    });
    return folders;
}

std::optional<std::string> searchDosPath(const DriveTable& drives, const DosLocation& current,
                                         std::string_view dosPathList, std::string_view name) {
    for (const std::string& folder : hostFoldersOfDosPath(drives, current, dosPathList))
        if (std::optional<std::string> found = findProgramInFolder(folder, name)) return found;
    return std::nullopt;
}

std::optional<std::string> searchHostPath(std::string_view hostPathList, std::string_view name) {
    return firstOf(hostPathList, ':', [&](std::string_view entry) -> std::optional<std::string> {
        // front() is valid because firstOf passes over empty entries.
        if (entry.front() != '/') return std::nullopt;
        return findProgramInFolder(std::string(entry), name);
    });
}

}  // namespace brindle
