#include "platform/session_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include "platform/dos_error.hpp"
#include "platform/process.hpp"

namespace brindle {

namespace {

// The holder writes its line right after it has the lock; a reader that comes in between
// looks again for a moment.
constexpr int HolderReadTries = 50;
constexpr auto HolderReadPause = std::chrono::milliseconds(5);

std::string localTimeText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m-%d-%Y %H:%M:%S", &local);
    return text;
}

SessionHolder readHolderOnce(const std::filesystem::path& path) {
    SessionHolder holder;
    std::ifstream file(path);
    if (!(file >> holder.pid)) return {};
    std::getline(file >> std::ws, holder.started);
    return holder;
}

SessionHolder readHolder(const std::filesystem::path& path) {
    SessionHolder holder;
    for (int tries = 0; tries < HolderReadTries; ++tries) {
        holder = readHolderOnce(path);
        if (holder.pid > 0) break;
        std::this_thread::sleep_for(HolderReadPause);
    }
    return holder;
}

// The parent of a process, from /proc; 0 when it cannot be told.
long parentOf(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses of its own.
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) return 0;
    std::istringstream rest(line.substr(nameEnd + 1));
    std::string state;
    long parent = 0;
    rest >> state >> parent;
    return parent;
}

bool isThisProcessOrAncestor(long pid) {
    if (pid <= 0) return false;
    for (long current = ::getpid(); current > 1; current = parentOf(current)) {
        if (current == pid) return true;
    }
    return false;
}

// A lock taken on a file that was deleted or replaced meanwhile locks nothing anybody sees.
bool stillNamedBy(int descriptor, const std::filesystem::path& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void writeHolder(int descriptor) {
    const std::string line =
        std::to_string(::getpid()) + " " + localTimeText(std::time(nullptr)) + "\n";
    if (::ftruncate(descriptor, 0) != 0 ||
        ::pwrite(descriptor, line.data(), line.size(), 0) != static_cast<ssize_t>(line.size())) {
        // The lock holds all the same; only the line that names the holder is missing.
    }
}

bool lockDescriptor(int descriptor, bool wait) {
    for (;;) {
        if (::flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return true;
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return false;
        throwDosErrno(errno);
    }
}

}  // namespace

std::optional<SessionLock> SessionLock::take(const std::filesystem::path& folder, bool wait,
                                             SessionHolder* holder) {
    const std::filesystem::path path = folder / SessionLockName;
    for (;;) {
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // A folder where the lock file cannot be made is one that no session can write either.
        if (descriptor < 0) return SessionLock(-1);
        SessionLock lock(descriptor);
        if (!lockDescriptor(descriptor, false)) {
            const SessionHolder other = readHolder(path);
            if (isThisProcessOrAncestor(other.pid)) return SessionLock(-1);
            if (!wait) {
                if (holder) *holder = other;
                return std::nullopt;
            }
            lockDescriptor(descriptor, true);
        }
        if (!stillNamedBy(descriptor, path)) continue;
        writeHolder(descriptor);
        return lock;
    }
}

std::string alreadyRunningLine(const SessionHolder& holder) {
    std::string line = "Brindlemoore is already running on this drive C:";
    if (holder.pid > 0) {
        line += " (process " + std::to_string(holder.pid);
        if (!holder.started.empty()) line += ", started " + holder.started;
        line += ")";
    }
    return line;
}

std::optional<SessionLock> claimSession(const std::filesystem::path& folder,
                                        std::ostream& messages) {
    SessionHolder holder;
    std::optional<SessionLock> lock = SessionLock::take(folder, false, &holder);
    if (lock) return lock;
    const bool wait = environmentValue("BRINDLE_WAIT") == "1";
    messages << alreadyRunningLine(holder) << (wait ? "; waiting until it ends" : "") << "\n"
             << std::flush;
    if (!wait) return std::nullopt;
    return SessionLock::take(folder, true);
}

}  // namespace brindle
