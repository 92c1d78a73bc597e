#include "platform/login_session.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/unique_fd.hpp"

namespace brindle {

namespace {

constexpr std::array<int, 2> SessionEndingSignals = {SIGHUP, SIGTERM};
constexpr auto LookAgain = std::chrono::milliseconds(20);
constexpr unsigned char StopWatching = 0;

struct ProcessEntry {
    long pid;
    long parent;
    bool ended;  // a zombie: gone but for its exit status
};

// A small file of /proc, read whole with plain system calls: the launcher reads these between
// the menu's end and the selection's start, where every microsecond shows.
std::optional<std::string> readProcFile(const std::string& path) {
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return std::nullopt;
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return text;
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

// One line of /proc/<pid>/stat: "pid (name) state parent ..."; the name may hold blanks and
// parentheses, so the fields are read after its last ')'.
std::optional<ProcessEntry> readProcessEntry(const std::string& folder) {
    const std::optional<std::string> line = readProcFile(folder + "/stat");
    if (!line) return std::nullopt;
    const std::size_t close = line->rfind(')');
    if (close == std::string::npos || close + 4 > line->size()) return std::nullopt;
    const char state = (*line)[close + 2];
    char* end = nullptr;
    const long parent = std::strtol(line->c_str() + close + 4, &end, 10);
    if (end == line->c_str() + close + 4) return std::nullopt;
    return ProcessEntry{std::strtol(line->c_str(), nullptr, 10), parent,
                        state == 'Z' || state == 'X'};
}

std::vector<ProcessEntry> allProcesses() {
    std::vector<ProcessEntry> entries;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (auto process = readProcessEntry(entry.path().string())) entries.push_back(*process);
    }
    return entries;
}

// Collects the exit status of every adopted child that has ended, so that none stays behind
// as a zombie.
void reapEnded() {
    int status = 0;
    while (::waitpid(-1, &status, WNOHANG) > 0) {
    }
}

// Notes the signal for the watcher; only async-signal-safe calls.
std::atomic<int> watchPipeWrite{-1};
void noteEndingSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    const int fd = watchPipeWrite.load();
    if (fd >= 0 && ::write(fd, &byte, 1) < 0) {
        // A full pipe already holds a note.
    }
    errno = savedErrno;
}

}  // namespace

std::vector<long> livingDescendants() {
    return livingDescendants({});
}

namespace {

// The children of a process as the kernel lists them for each of its threads, read in the time
// its descendants take, not every process of the machine; none where the kernel keeps no such
// list.
std::optional<std::vector<ProcessEntry>> listedChildren(long pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(tasks.c_str()), ::closedir);
    if (!folder) return std::nullopt;
    std::vector<ProcessEntry> children;
    bool listed = false;
    while (const dirent* task = ::readdir(folder.get())) {
        if (task->d_name[0] == '.') continue;
        const std::optional<std::string> list =
            readProcFile(tasks + "/" + task->d_name + "/children");
        if (!list) continue;
        listed = true;
        const char* at = list->c_str();
        for (char* next = nullptr;; at = next) {
            const long child = std::strtol(at, &next, 10);
            if (next == at) break;
            if (auto entry = readProcessEntry("/proc/" + std::to_string(child)))
                children.push_back(*entry);
        }
    }
    if (!listed) return std::nullopt;
    return children;
}

}  // namespace

std::vector<long> livingDescendants(const std::set<long>& spared) {
    // Where the kernel lists no children, every process is read once and sorted by parent.
    std::optional<std::multimap<long, ProcessEntry>> byParent;
    const auto childrenOf = [&](long parent) {
        if (!byParent) {
            if (auto listed = listedChildren(parent)) return *listed;
            byParent.emplace();
            for (const ProcessEntry& entry : allProcesses()) byParent->emplace(entry.parent, entry);
        }
        std::vector<ProcessEntry> children;
        auto [first, last] = byParent->equal_range(parent);
        for (auto it = first; it != last; ++it) children.push_back(it->second);
        return children;
    };
    std::vector<long> living;
    std::vector<long> parents{static_cast<long>(::getpid())};
    std::set<long> seen;
    while (!parents.empty()) {
        const long parent = parents.back();
        parents.pop_back();
        for (const ProcessEntry& child : childrenOf(parent)) {
            if (spared.count(child.pid) || !seen.insert(child.pid).second) continue;
            if (!child.ended) living.push_back(child.pid);
            parents.push_back(child.pid);
        }
    }
    return living;
}

void endDescendants(std::chrono::milliseconds grace, const std::set<long>& spared) {
    // A process started while the others are being hung up (a launcher that had not yet
    // noticed) is found on a later look and hung up too.
    std::set<long> hungUp;
    const auto deadline = std::chrono::steady_clock::now() + grace;
    for (;;) {
        reapEnded();
        const std::vector<long> living = livingDescendants(spared);
        if (living.empty()) return;
        if (std::chrono::steady_clock::now() >= deadline) break;
        for (long pid : living) {
            if (hungUp.insert(pid).second) {
                ::kill(static_cast<pid_t>(pid), SIGHUP);
                ::kill(static_cast<pid_t>(pid), SIGCONT);  // a stopped one acts on it too
            }
        }
        std::this_thread::sleep_for(LookAgain);
    }
    for (;;) {
        const std::vector<long> living = livingDescendants(spared);
        if (living.empty()) break;
        for (long pid : living) ::kill(static_cast<pid_t>(pid), SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        reapEnded();
    }
    reapEnded();
}

void adoptOrphans() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

struct SessionGuard::Watch {
    UniqueFd pipeRead;
    UniqueFd pipeWrite;
    UniqueFd terminal;
    UniqueFd watched;
    std::array<struct sigaction, SessionEndingSignals.size()> previous{};
    std::function<void(int status)> beforeExit;
    std::thread watcher;

    // Sleeps until an ending signal, the terminal's hang-up or the request to stop.
    void watch() {
        int ending = SIGHUP;
        for (;;) {
            // A descriptor of -1 is skipped by poll.
            std::array<pollfd, 3> polled = {pollfd{pipeRead.get(), POLLIN, 0},
                                            pollfd{terminal.get(), 0, 0},
                                            pollfd{watched.get(), POLLIN, 0}};
            const int ready = ::poll(polled.data(), polled.size(), -1);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return;
            if (polled[0].revents & POLLIN) {
                unsigned char note = StopWatching;
                if (::read(pipeRead.get(), &note, 1) != 1) continue;
                if (note == StopWatching) return;
                ending = note;
            } else if (polled[1].revents == 0 && polled[2].revents == 0) {
                continue;
            }
            endDescendants();
            if (beforeExit) beforeExit(128 + ending);
            std::_Exit(128 + ending);
        }
    }
};

SessionGuard::SessionGuard(std::function<void(int status)> beforeExit, UniqueFd watched)
    : watch_(std::make_unique<Watch>()) {
    Watch& w = *watch_;
    w.beforeExit = std::move(beforeExit);
    w.watched = std::move(watched);
    // Processes whose parent ends are adopted here instead of by init, so that the session
    // still finds them when it ends.
    adoptOrphans();
    std::array<int, 2> fds{};
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) return;
    w.pipeRead.reset(fds[0]);
    w.pipeWrite.reset(fds[1]);
    ::fcntl(w.pipeWrite.get(), F_SETFL, O_NONBLOCK);
    w.terminal.reset(::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    watchPipeWrite = w.pipeWrite.get();
    struct sigaction action {};
    action.sa_handler = noteEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < SessionEndingSignals.size(); ++i)
        ::sigaction(SessionEndingSignals[i], &action, &w.previous[i]);
    w.watcher = std::thread([&w] { w.watch(); });
}

SessionGuard::~SessionGuard() {
    Watch& w = *watch_;
    if (w.watcher.joinable()) {
        const unsigned char stop = StopWatching;
        if (::write(w.pipeWrite.get(), &stop, 1) < 0) {
            // The watcher has ended already and reads no more.
        }
        w.watcher.join();
        for (std::size_t i = 0; i < SessionEndingSignals.size(); ++i)
            ::sigaction(SessionEndingSignals[i], &w.previous[i], nullptr);
    }
    watchPipeWrite = -1;  // before the descriptors close with the watch
}

FrontDoorWatch::FrontDoorWatch() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) return;  // then nothing below is watched
    writeEnd_.reset(ends[1]);
    // The read end is inherited by every program started from here on.
    if (::fcntl(ends[0], F_SETFD, 0) == 0)
        ::setenv(FrontDoorWatchVariable, std::to_string(ends[0]).c_str(), 1);
}

UniqueFd takeFrontDoorWatch() {
    const char* named = std::getenv(FrontDoorWatchVariable);
    const std::string text = named ? named : "";
    ::unsetenv(FrontDoorWatchVariable);
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return UniqueFd();
    const int descriptor = std::stoi(text);
    struct stat status {};
    if (descriptor <= STDERR_FILENO || ::fstat(descriptor, &status) != 0 ||
        !S_ISFIFO(status.st_mode))
        return UniqueFd();
    ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    return UniqueFd(descriptor);
}

bool standardStreamsAreTerminal() {
    return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
}

void becomeLoginShell() {
    const char* argv[] = {"-sh", nullptr};
    ::execv("/bin/sh", const_cast<char* const*>(argv));
}

}  // namespace brindle
