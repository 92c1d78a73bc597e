/*
 * Reads and changes host folders through stat, readdir and related calls, turning most failures
 * into DosError. The listing and the single-path queries share one filter, statOfListable, and the
 * first two build their records with entryOf, so they agree on what an entry is. No state is kept
 * between calls: an answer holds for the moment it was taken, and the disk may have changed by the
 * next call.
 */
#include "platform/dos_folders.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>

#include "platform/dos_error.hpp"

namespace brindle {

namespace {

DosDateTime localDateTime(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0, so 95 and 11 become 1995 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

FolderEntry entryOf(std::string name, const struct stat& info) {
    FolderEntry entry;
    entry.hostName = std::move(name);
    entry.directory = S_ISDIR(info.st_mode);
    entry.hidden = !entry.hostName.empty() && entry.hostName.front() == '.';
    // Looks at the owner's write bit alone, not at whether this process could write the entry.
    entry.readOnly = (info.st_mode & S_IWUSR) == 0;
    entry.size = entry.directory ? 0 : static_cast<std::uint64_t>(info.st_size);
    entry.modified = localDateTime(info.st_mtime);
    return entry;
}

// A folder entry is what DOS could hold: a file or a folder (a link counts as what it leads to).
std::optional<struct stat> statOfListable(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link whose target is gone yields nullopt and drops out of listings.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) return std::nullopt;
    return info;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

}  // namespace

std::vector<FolderEntry> listFolder(const std::string& hostFolder) {
    std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(hostFolder.c_str()));
    if (!directory) {
        if (errno == ENOENT || errno == ENOTDIR) throw DosError(dos_text::PathNotFound);
        throwDosErrno(errno);
    }
    std::vector<FolderEntry> entries;
    while (const dirent* item = ::readdir(directory.get())) {
        std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        // The path is built from name before the move empties it. An entry deleted since readdir
        // returned it is passed over.
        if (std::optional<struct stat> info = statOfListable(hostFolder + "/" + name))
            entries.push_back(entryOf(std::move(name), *info));
    }
    // readdir gives no useful order. Strings compare by byte, so "Z" comes before "a".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.hostName < b.hostName; });
    return entries;
}

std::optional<FolderEntry> folderEntry(const std::string& hostPath) {
    std::optional<struct stat> info = statOfListable(hostPath);
    if (!info) return std::nullopt;
    std::size_t slash = hostPath.find_last_of('/');
    return entryOf(slash == std::string::npos ? hostPath : hostPath.substr(slash + 1), *info);
}

bool isHostFolder(const std::string& hostPath) {
    std::optional<struct stat> info = statOfListable(hostPath);
    return info && S_ISDIR(info->st_mode);
}

bool isHostFile(const std::string& hostPath) {
    std::optional<struct stat> info = statOfListable(hostPath);
    return info && S_ISREG(info->st_mode);
}

std::uint64_t freeBytes(const std::string& hostFolder) {
    struct statvfs info {};
    if (::statvfs(hostFolder.c_str(), &info) != 0) return 0;
    // f_bavail counts blocks of f_frsize bytes: 1000 blocks of 4096 give 4096000. Widening first
    // keeps the product in 64 bits.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::uint32_t volumeSerial(const std::string& hostRoot) {
    // FNV-1a over the root's path: stable across runs and machines, spread over 32 bits.
    std::uint32_t hash = 2166136261u;
    // Unsigned, since a negative char would sign-extend and flip the upper bits of the hash.
    for (unsigned char c : hostRoot) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

void makeFolder(const std::string& hostPath) {
    // The umask narrows the 0777.
    if (::mkdir(hostPath.c_str(), 0777) != 0) throw DosError(dos_text::UnableToCreateDirectory);
}

void removeFolder(const std::string& hostPath) {
    if (!isHostFolder(hostPath) || ::rmdir(hostPath.c_str()) != 0)
        throw DosError(dos_text::CannotRemoveDirectory);
}

bool sameHostEntry(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // Inode numbers are unique only within one file system, hence the device check. A missing path
    // equals nothing, not even itself.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool renameEntry(const std::string& from, const std::string& to) {
    // An existing file at the new name is replaced without notice.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void removeHostFile(const std::string& hostPath) {
    // The check follows a link but unlink removes the link itself, leaving its target.
    if (!isHostFile(hostPath) || ::unlink(hostPath.c_str()) != 0)
        throw DosError(dos_text::AccessDenied);
}

}  // namespace brindle
