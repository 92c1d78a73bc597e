#pragma once
// DOS folder services over host folders: the entries of a folder with their sizes and local
// times, the free space of a drive, its serial number, and making and removing folders. The
// command interpreter's DIR, MD, RD and file commands use these instead of the host calls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

// A local date and time, as DOS keeps them for an entry.
struct DosDateTime {
    int year = 1980;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct FolderEntry {
    std::string hostName;  // the name on the host, as it is
    bool directory = false;
    bool hidden = false;    // a host dot file
    bool readOnly = false;  // the owner may not write it
    std::uint64_t size = 0;
    DosDateTime modified;
};

// Every entry of a host folder but "." and ".." (regular files and folders; other kinds are
// passed over), in byte order of their host names. DosError "Path not found" when the folder is
// missing, another DosError when it cannot be read.
std::vector<FolderEntry> listFolder(const std::string& hostFolder);
// The entry of one host path; nullopt when it does not exist.
std::optional<FolderEntry> folderEntry(const std::string& hostPath);
bool isHostFolder(const std::string& hostPath);
bool isHostFile(const std::string& hostPath);

// The bytes free on the file system that holds the folder, for an ordinary user.
std::uint64_t freeBytes(const std::string& hostFolder);
// The serial number DOS shows for a drive: the same for one host root every time, different
// for different roots.
std::uint32_t volumeSerial(const std::string& hostRoot);

// MD: DosError "Unable to create directory" when it exists or cannot be made.
void makeFolder(const std::string& hostPath);
// RD: DosError "Invalid path, not directory,\r\nor directory not empty" unless it is an empty
// folder that can be removed.
void removeFolder(const std::string& hostPath);

// Whether two host paths are the one file or folder.
bool sameHostEntry(const std::string& a, const std::string& b);
// Gives an entry a new name in its folder; false when it cannot.
[[nodiscard]] bool renameEntry(const std::string& from, const std::string& to);

// Removes a file; DosError "Access denied" when it cannot be removed.
void removeHostFile(const std::string& hostPath);

}  // namespace brindle
