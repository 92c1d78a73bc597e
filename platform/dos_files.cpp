#include "platform/dos_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "platform/dos_error.hpp"
#include "platform/dos_names.hpp"

namespace brindle {

namespace {

// Names come from users and record files: only a bare name in the current directory may be
// touched, never a path that leads elsewhere.
bool isBareName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void requireBareName(std::string_view name) {
    if (name.find_first_of("/\\") != std::string_view::npos) throw DosError(dos_text::PathNotFound);
    if (!isBareName(name)) throw DosError(dos_text::PathFileAccess);
}

// The existing entry for a name, or DosError "File not found".
std::string existingEntry(std::string_view name) {
    requireBareName(name);
    std::string entry = findEntry(name);
    if (entry.empty()) throw DosError(dos_text::FileNotFound);
    return entry;
}

// The name a file is written under: the existing entry of any case, else the name DOS would
// give a new file.
std::string targetEntry(std::string_view name) {
    requireBareName(name);
    std::string entry = findEntry(name);
    return entry.empty() ? newEntryName(name) : entry;
}

// Closes the file and says when that failed: a write the kernel could not complete shows only
// then.
void closeOrThrow(UniqueFd& file) {
    const int fd = file.release();
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) throwDosErrno(errno);
}

// Creating a bare name fails with ENOENT only when the folder itself is gone.
[[noreturn]] void throwOpenError(int error, int flags) {
    if (error == ENOENT && (flags & O_CREAT)) throw DosError(dos_text::PathNotFound);
    throwDosErrno(error);
}

struct stat statOf(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) throwDosErrno(errno);
    return info;
}

// A directory opens for reading on the host; as a file it is in the way. Anything else that is
// no plain file (a pipe, a device, a socket) cannot be read as one.
void requireRegularFile(int fd) {
    const mode_t type = statOf(fd).st_mode;
    if (S_ISDIR(type)) throw DosError(dos_text::PathFileAccess);
    if (!S_ISREG(type)) throw DosError(dos_text::PermissionDenied);
}

// Opening never waits: a named pipe in place of a file would hold the open until someone
// writes to it. The file then reads and writes as usual.
int openOrThrow(const std::string& entry, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(entry.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A pipe that nobody reads refuses a writer at once.
        struct stat info {};
        if (errno == ENXIO && ::stat(entry.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            throw DosError(dos_text::PermissionDenied);
        throwOpenError(errno, flags);
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

// Opened as openOrThrow does, and only when it is a plain file.
UniqueFd openRegularFile(const std::string& entry, int flags, mode_t mode = 0) {
    UniqueFd file(openOrThrow(entry, flags, mode));
    requireRegularFile(file.get());
    return file;
}

void writeAll(int fd, const std::uint8_t* data, std::size_t size, std::optional<off_t> at) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = at ? ::pwrite(fd, data + done, size - done, *at + static_cast<off_t>(done))
                       : ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwDosErrno(errno);
        }
        if (n == 0) throw DosError(dos_text::DiskFull);
        done += static_cast<std::size_t>(n);
    }
}

std::vector<std::uint8_t> readAll(int fd) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[8192];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwDosErrno(errno);
        }
        if (n == 0) return bytes;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

// The hidden name beside the target that a write in progress uses: ".NAME.tmp<pid>-<n>".
constexpr std::string_view TemporaryMark = ".tmp";

// The folder part of a host path ("" or ending in "/") and its last name.
std::pair<std::string, std::string> splitHostPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// What every temporary file of the named file starts with: the cleaner finds what the writer
// names.
std::string temporaryPrefix(const std::string& name) {
    return "." + name.substr(0, 200) + std::string(TemporaryMark);
}

std::string temporaryName(const std::string& target, unsigned attempt) {
    const auto [folder, name] = splitHostPath(target);
    return folder + temporaryPrefix(name) + std::to_string(::getpid()) + "-" +
           std::to_string(attempt);
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that wrote a temporary name, or nothing when the name is not one.
std::optional<pid_t> writerOfTemporary(std::string_view entry) {
    if (entry.size() < 2 || entry.front() != '.') return std::nullopt;
    const std::size_t mark = entry.rfind(TemporaryMark);
    if (mark == std::string_view::npos || mark < 2) return std::nullopt;
    const std::string_view numbers = entry.substr(mark + TemporaryMark.size());
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view pid = numbers.substr(0, dash);
    if (!allDigits(pid) || !allDigits(numbers.substr(dash + 1)) || pid.size() > 9)
        return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

// A write killed midway leaves its temporary file behind, holding the whole file it was
// writing (passwords included). One whose writer still runs is a write in progress.
bool isLeftOver(std::string_view entry) {
    const std::optional<pid_t> writer = writerOfTemporary(entry);
    if (!writer || *writer == ::getpid()) return false;
    return ::kill(*writer, 0) != 0 && errno == ESRCH;
}

// Removes the left-over temporary files in the current directory; of one target only, when
// one is named. Best effort: a file that cannot be removed is left for the next time.
void removeLeftOvers(const std::string& target) {
    std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir("."), ::closedir);
    if (!directory) return;
    const std::string prefix = target.empty() ? "." : temporaryPrefix(target);
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string_view name(entry->d_name);
        if (name.rfind(prefix, 0) == 0 && isLeftOver(name)) stale.emplace_back(name);
    }
    for (const std::string& name : stale) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(name.c_str());
    }
}

// A fresh hidden file beside the target; the caller renames it into place or removes it.
std::pair<std::string, int> createTemporary(const std::string& target, mode_t mode) {
    if (target.find('/') == std::string::npos) removeLeftOvers(target);
    for (unsigned attempt = 0;; ++attempt) {
        std::string name = temporaryName(target, attempt);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return {name, fd};
        if (errno == EINTR || (errno == EEXIST && attempt < 1000)) continue;
        throwOpenError(errno, O_CREAT);
    }
}

void syncFolderOf(const std::string& target) {
    const std::string folder = splitHostPath(target).first;
    const UniqueFd fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.get());  // best effort: the rename itself has already happened
}

// How the permission bits of a replaced file are chosen, and whether it must be on the disk
// before the rename: the system's data files are; a user's copy is not, as neither DOS nor cp
// waited for the disk, nor a file that lives only until the launcher acts on it (FileLife), and
// the rename alone already leaves no part of a file.
struct Permissions {
    std::optional<mode_t> always;  // set whether the file is new or replaced
    mode_t forNewFile = 0666;      // less the umask; a replaced file keeps its own bits
    bool durable = true;
};

// Fills a temporary file beside the target and flushes it to the disk; returns its name. The
// caller renames it over the target (replacementInPlace) or removes it.
std::string filledReplacement(const std::string& target, Permissions permissions,
                              const std::function<void(int fd)>& fill) {
    struct stat old {};
    bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) throw DosError(dos_text::PathFileAccess);
    auto [temporary, fd] =
        createTemporary(target, permissions.always.value_or(permissions.forNewFile));
    UniqueFd file(fd);
    try {
        if (permissions.always) {
            if (::fchmod(fd, *permissions.always) != 0) throwDosErrno(errno);
        } else if (exists) {
            if (::fchmod(fd, old.st_mode & 07777) != 0) throwDosErrno(errno);
        }
        fill(fd);
        if (permissions.durable && ::fsync(fd) != 0 && errno != EINVAL) throwDosErrno(errno);
        closeOrThrow(file);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    return temporary;
}

void replacementInPlace(const std::string& temporary, const std::string& target,
                        bool durable = true) {
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throwDosErrno(error);
    }
    if (durable) syncFolderOf(target);
}

// Fills a temporary file and renames it over the target, so that a write that fails (a full
// disk) leaves the old file, or none, and never a part of the new one.
void replaceWhole(const std::string& target, Permissions permissions,
                  const std::function<void(int fd)>& fill) {
    replacementInPlace(filledReplacement(target, permissions, fill), target, permissions.durable);
}

void replaceWhole(const std::string& target, std::span<const std::uint8_t> bytes,
                  Permissions permissions) {
    replaceWhole(target, permissions,
                 [&](int fd) { writeAll(fd, bytes.data(), bytes.size(), std::nullopt); });
}

// The kernel copies between the files without the bytes passing through this process; false
// when it cannot for these two (another file system, an old kernel), before anything moved.
bool copyInKernel(int source, int target) {
    for (bool first = true;; first = false) {
        const ssize_t n = ::copy_file_range(source, nullptr, target, nullptr, 1 << 30, 0);
        if (n > 0) continue;
        if (n == 0) return true;
        if (errno == EINTR) continue;
        if (first && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            return false;
        throwDosErrno(errno);
    }
}

// Copies an open file to the target, replaced whole, as protected as its original.
void copyDescriptor(int source, const std::string& target, bool durable) {
    const mode_t mode = statOf(source).st_mode & 07777;
    replaceWhole(target, Permissions{mode, mode, durable}, [source](int fd) {
        if (copyInKernel(source, fd)) return;
        std::uint8_t chunk[65536];
        for (;;) {
            const ssize_t n = ::read(source, chunk, sizeof chunk);
            if (n < 0) {
                if (errno == EINTR) continue;
                throwDosErrno(errno);
            }
            if (n == 0) return;
            writeAll(fd, chunk, static_cast<std::size_t>(n), std::nullopt);
        }
    });
}

}  // namespace

std::string findEntry(std::string_view name) {
    if (!isBareName(name)) return "";
    return findDosEntry(".", name).value_or("");
}

void removeLeftOverTemporaries() {
    removeLeftOvers("");
}

bool fileExists(std::string_view name) {
    std::string entry = findEntry(name);
    if (entry.empty()) return false;
    struct stat info {};
    return ::stat(entry.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void checkExists(std::string_view name) {
    UniqueFd file = openRegularFile(existingEntry(name), O_RDONLY);
    closeOrThrow(file);
}

RecordFile RecordFile::openForReading(std::string_view name) {
    return RecordFile(openRegularFile(existingEntry(name), O_RDONLY));
}

RecordFile RecordFile::openForUpdate(std::string_view name) {
    return RecordFile(openRegularFile(targetEntry(name), O_RDWR | O_CREAT, 0600));
}

namespace {

off_t offsetOf(std::int64_t position) {
    if (position < 1) throw DosError(dos_text::IllegalFunctionCall);
    return static_cast<off_t>(position - 1);
}

void requireOpen(const UniqueFd& descriptor) {
    if (!descriptor) throw DosError(dos_text::IllegalFunctionCall);
}

}  // namespace

std::vector<std::uint8_t> RecordFile::read(std::int64_t position, std::size_t count) {
    requireOpen(descriptor_);
    off_t offset = offsetOf(position);
    std::vector<std::uint8_t> bytes(count, 0);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(descriptor_.get(), bytes.data() + done, count - done,
                            offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throwDosErrno(errno);
        }
        if (n == 0) break;  // past the end: the rest stays zero
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

void RecordFile::write(std::int64_t position, std::span<const std::uint8_t> bytes) {
    requireOpen(descriptor_);
    writeAll(descriptor_.get(), bytes.data(), bytes.size(), offsetOf(position));
}

std::int64_t RecordFile::length() const {
    requireOpen(descriptor_);
    return static_cast<std::int64_t>(statOf(descriptor_.get()).st_size);
}

void RecordFile::close() {
    closeOrThrow(descriptor_);
}

void writeWholeFile(std::string_view name, std::span<const std::uint8_t> bytes, bool ownerOnly) {
    Permissions permissions;
    if (ownerOnly) permissions.always = 0600;
    replaceWhole(targetEntry(name), bytes, permissions);
}

void writeWholeFiles(const std::vector<WholeFile>& files) {
    std::vector<std::pair<std::string, std::string>> filled;  // temporary, target
    try {
        for (const WholeFile& file : files) {
            const std::string target = targetEntry(file.name);
            Permissions permissions;
            if (file.ownerOnly) permissions.always = 0600;
            filled.emplace_back(filledReplacement(target, permissions,
                                                  [&](int fd) {
                                                      writeAll(fd, file.bytes.data(),
                                                               file.bytes.size(), std::nullopt);
                                                  }),
                                target);
        }
    } catch (...) {
        for (const auto& [temporary, target] : filled) ::unlink(temporary.c_str());
        throw;
    }
    // Renames within one folder do not fail for want of room: once every file is written,
    // they all go into place.
    for (std::size_t next = 0; next < filled.size(); ++next) {
        try {
            replacementInPlace(filled[next].first, filled[next].second);
        } catch (...) {
            for (std::size_t rest = next + 1; rest < filled.size(); ++rest)
                ::unlink(filled[rest].first.c_str());
            throw;
        }
    }
}

std::vector<std::uint8_t> textFileBytes(const std::vector<std::string>& lines) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    return bytes;
}

void writeTextFile(std::string_view name, const std::vector<std::string>& lines, FileLife life) {
    Permissions permissions;
    permissions.durable = life == FileLife::Lasting;
    replaceWhole(targetEntry(name), textFileBytes(lines), permissions);
}

std::vector<std::uint8_t> readWholeFile(std::string_view name) {
    return readHostFile(existingEntry(name));
}

void copyFile(std::string_view from, std::string_view to) {
    UniqueFd source = openRegularFile(existingEntry(from), O_RDONLY);
    // The copy is as protected as its original, whatever the file it replaces allowed.
    copyDescriptor(source.get(), targetEntry(to), true);
    closeOrThrow(source);
}

void copyHostFile(const std::string& from, const std::string& to) {
    UniqueFd source = openRegularFile(from, O_RDONLY);
    copyDescriptor(source.get(), to, false);
    closeOrThrow(source);
}

std::vector<std::uint8_t> readHostFile(const std::string& path) {
    UniqueFd file = openRegularFile(path, O_RDONLY);
    std::vector<std::uint8_t> bytes = readAll(file.get());
    closeOrThrow(file);
    return bytes;
}

void writeHostFile(const std::string& path, std::span<const std::uint8_t> bytes, bool ownerOnly) {
    Permissions permissions;
    if (ownerOnly) permissions.always = 0600;
    replaceWhole(path, bytes, permissions);
}

void pourIntoHostFile(const std::string& path, const std::function<void(const ByteWriter&)>& fill) {
    replaceWhole(path, Permissions{std::nullopt, 0666, false}, [&](int fd) {
        fill([fd](std::string_view bytes) {
            writeAll(fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                     std::nullopt);
        });
    });
}

}  // namespace brindle
