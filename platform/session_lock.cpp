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

namespace fs = std::filesystem;

namespace {

// The holder writes its file right after it has the lock; a reader that comes in between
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

// A folder of this user's alone: made with mode 0700 when missing, refused when it is a link,
// someone else's, or open to others (in /tmp anybody may have made it first).
bool isPrivateFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

fs::path runtimeFolder() {
    const std::string runtime = environmentValue("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime.front() == '/') return fs::path(runtime) / "brindlemoore";
    return fs::path("/tmp") / ("brindlemoore-" + std::to_string(::getuid()));
}

SessionHolder readHolderOnce(const fs::path& path) {
    SessionHolder holder;
    std::ifstream file(path);
    if (!(file >> holder.pid)) return {};
    std::getline(file >> std::ws, holder.started);
    return holder;
}

SessionHolder readHolder(const fs::path& path) {
    SessionHolder holder;
    if (path.empty()) return holder;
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

// The holder that this process's session names, when it is this process or one of its
// ancestors and the holder file, where it can be read, says the same.
bool heldByThisSession(const SessionHolder& told) {
    const std::string named = environmentValue(SessionHolderVariable);
    if (named.empty() || named.find_first_not_of("0123456789") != std::string::npos) return false;
    const long pid = std::stol(named);
    return isThisProcessOrAncestor(pid) && (told.pid == 0 || told.pid == pid);
}

void writeHolder(const fs::path& path) {
    if (path.empty()) return;  // the lock holds all the same; only who holds it is untold
    const std::string line =
        std::to_string(::getpid()) + " " + localTimeText(std::time(nullptr)) + "\n";
    const UniqueFd file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file ||
        ::write(file.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        // As above: the line that names the holder is missing, nothing else.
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

// What the holder does once it has the lock: says who it is, tells the programs it starts,
// and removes the lock file of an older release.
void becomeHolder(const fs::path& folder, const fs::path& holderFile) {
    writeHolder(holderFile);
    setEnvironmentValue(SessionHolderVariable, std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove(folder / LegacySessionLockName, ignored);
}

}  // namespace

fs::path holderFilePath(const fs::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return {};
    const fs::path runtime = runtimeFolder();
    if (!isPrivateFolder(runtime)) return {};
    return runtime / (std::to_string(status.st_dev) + "-" + std::to_string(status.st_ino));
}

std::optional<SessionLock> SessionLock::take(const fs::path& folder, bool wait,
                                             SessionHolder* holder) {
    UniqueFd descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor) return SessionLock(UniqueFd());
    const fs::path holderFile = holderFilePath(folder);
    if (!lockDescriptor(descriptor.get(), false)) {
        const SessionHolder other = readHolder(holderFile);
        if (heldByThisSession(other)) return SessionLock(UniqueFd());
        if (!wait) {
            if (holder) *holder = other;
            return std::nullopt;
        }
        lockDescriptor(descriptor.get(), true);
    }
    becomeHolder(folder, holderFile);
    return SessionLock(std::move(descriptor));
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

std::optional<SessionLock> claimSession(const fs::path& folder, std::ostream& messages) {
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
