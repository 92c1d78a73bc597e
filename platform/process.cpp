#include "platform/process.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/dos_error.hpp"
#include "platform/mouse_reporting.hpp"
#include "platform/unique_fd.hpp"

namespace brindle {

namespace {

constexpr std::array<int, 3> KeyboardSignals = {SIGINT, SIGQUIT, SIGTSTP};

UniqueFd openRedirection(const std::string& path, int flags) {
    if (path.empty()) return UniqueFd();
    UniqueFd fd(open(path.c_str(), flags | O_CLOEXEC, 0666));
    if (!fd) throwDosErrno(errno);
    return fd;
}

bool isExecutableFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// A bare name is looked up on PATH here, in the parent, so that the child only has to exec
// the path it is given (no shell and no fallback to one). A path is taken as it is.
std::optional<std::string> lookUpProgram(const std::string& program) {
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos) return program;
    std::string searchPath = environmentValue("PATH");
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        std::string folder = searchPath.substr(start, end - start);
        if (folder.empty()) folder.assign(1, '.');
        std::string candidate = (std::filesystem::path(folder) / program).string();
        if (isExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

std::string resolveProgram(const std::string& program) {
    if (std::optional<std::string> path = lookUpProgram(program)) return *path;
    throw DosError(dos_text::IllegalFunctionCall);
}

// The controlling terminal lent to a child's process group for its run, when this process
// holds it in the foreground; without a terminal, or in the background, nothing is lent.
class TerminalForChild {
  public:
    TerminalForChild() : fd_(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        if (fd_ && (tcgetpgrp(fd_.get()) != getpgrp() || tcgetattr(fd_.get(), &modes_) != 0))
            fd_.reset();
    }

    // The terminal for the child to take, or -1.
    int descriptor() const { return fd_.get(); }

    // For a child that waits to be told to go on, lent before it is told, so that nothing it
    // starts can have taken the terminal yet; and for a child that has lost it. This process is
    // in the background then.
    void lendTo(pid_t group) const {
        if (!fd_) return;
        const TtouHeld held;
        tcsetpgrp(fd_.get(), group);
    }

    // This process group takes the terminal back; after a child ended by a signal the modes
    // it may have left (raw, no echo, clicks reported) are put back as they were.
    void takeBack(bool childEndedBySignal) const {
        if (!fd_) return;
        const TtouHeld held;
        tcsetpgrp(fd_.get(), getpgrp());
        if (childEndedBySignal) tcsetattr(fd_.get(), TCSADRAIN, &modes_);
        if (childEndedBySignal) turnMouseReportingOff(fd_.get());
    }

  private:
    // A process of a background group changes the terminal only with SIGTTOU held off;
    // otherwise the kernel stops it, and nothing would ever continue it.
    class TtouHeld {
      public:
        TtouHeld() {
            sigset_t ttou;
            sigemptyset(&ttou);
            sigaddset(&ttou, SIGTTOU);
            sigprocmask(SIG_BLOCK, &ttou, &previous_);
        }
        ~TtouHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
        TtouHeld(const TtouHeld&) = delete;
        TtouHeld& operator=(const TtouHeld&) = delete;

      private:
        sigset_t previous_{};
    };

    UniqueFd fd_;
    termios modes_{};
};

// The program's name and its arguments: the words of its argv.
std::vector<std::string> commandWords(const std::string& program,
                                      const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

// The words as exec takes them, ended by a null pointer; valid while the words live.
std::vector<char*> execArray(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The attributes and file actions of one posix_spawn, released with it.
class SpawnPlan {
  public:
    SpawnPlan() {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
    }
    ~SpawnPlan() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnPlan(const SpawnPlan&) = delete;
    SpawnPlan& operator=(const SpawnPlan&) = delete;

    // The child leads a process group of its own and, given a terminal, takes it into the
    // foreground before the program starts. Every signal has its default handling there, with
    // none held off, except that the keyboard signals stay as the caller has them (ignored,
    // under its shield) when the child is to ignore them.
    void startClean(int terminalFd, bool keepKeyboardSignalsIgnored) {
        posix_spawnattr_setpgroup(&attributes_, 0);
        sigset_t standard;
        sigfillset(&standard);
        if (keepKeyboardSignalsIgnored)
            for (const int signal : KeyboardSignals) sigdelset(&standard, signal);
        posix_spawnattr_setsigdefault(&attributes_, &standard);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setflags(
            &attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        if (terminalFd >= 0) posix_spawn_file_actions_addtcsetpgrp_np(&actions_, terminalFd);
    }

    void redirect(int fd, int standardFd) {
        if (fd >= 0) posix_spawn_file_actions_adddup2(&actions_, fd, standardFd);
    }

    void startIn(const char* folder) {
        if (folder != nullptr) posix_spawn_file_actions_addchdir_np(&actions_, folder);
    }

    // The child's process id; nothing when the program could not be started. The caller goes on
    // only once the child has become the program (or failed to), with nothing of its memory
    // copied.
    std::optional<pid_t> start(const char* path, char* const* argv, char* const* envp) {
        pid_t child = -1;
        if (posix_spawn(&child, path, &actions_, &attributes_, argv, envp) != 0)
            return std::nullopt;
        return child;
    }

  private:
    posix_spawnattr_t attributes_{};
    posix_spawn_file_actions_t actions_{};
};

bool stoppedForTheTerminal(int status) {
    return WSTOPSIG(status) == SIGTTIN || WSTOPSIG(status) == SIGTTOU;
}

ChildEnd waitForChild(pid_t child, const TerminalForChild& terminal) {
    for (;;) {
        int status = 0;
        struct rusage usage {};
        pid_t done = wait4(child, &status, WUNTRACED, &usage);
        if (done < 0) {
            if (errno == EINTR) continue;
            return {128, false};
        }
        if (WIFSTOPPED(status)) {
            // A child stopped for reading or setting the terminal from the background has lost
            // it to another group: it gets it back, or it would only be stopped again.
            if (stoppedForTheTerminal(status)) terminal.lendTo(child);
            // Ctrl-Z stops the child's whole group, grandchildren too: all of it goes on.
            kill(-child, SIGCONT);
            continue;
        }
        if (WIFEXITED(status)) return {WEXITSTATUS(status), false, usage.ru_maxrss};
        if (WIFSIGNALED(status)) return {128 + WTERMSIG(status), true, usage.ru_maxrss};
    }
}

}  // namespace

struct KeyboardSignalsIgnored::Saved {
    std::array<struct sigaction, KeyboardSignals.size()> actions{};
};

KeyboardSignalsIgnored::KeyboardSignalsIgnored() : saved_(std::make_unique<Saved>()) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < KeyboardSignals.size(); ++i)
        sigaction(KeyboardSignals[i], &ignore, &saved_->actions[i]);
}

KeyboardSignalsIgnored::~KeyboardSignalsIgnored() {
    for (std::size_t i = 0; i < KeyboardSignals.size(); ++i)
        sigaction(KeyboardSignals[i], &saved_->actions[i], nullptr);
}

int spawnAndWait(const std::string& program, const std::vector<std::string>& arguments,
                 const SpawnOptions& options) {
    return spawnAndWaitForEnd(program, arguments, options).status;
}

ChildEnd spawnAndWaitForEnd(const std::string& program, const std::vector<std::string>& arguments,
                            const SpawnOptions& options) {
    const std::string path = resolveProgram(program);
    std::vector<std::string> words = commandWords(program, arguments);
    const std::vector<char*> argv = execArray(words);
    const char* folder =
        options.workingDirectory.empty() ? nullptr : options.workingDirectory.c_str();

    std::vector<std::string> environmentWords;
    std::vector<char*> envp;
    if (options.environment) {
        environmentWords = *options.environment;
        envp = execArray(environmentWords);
    }
    auto input = openRedirection(options.inputFile, O_RDONLY);
    auto output = openRedirection(options.outputFile,
                                  O_WRONLY | O_CREAT | (options.appendOutput ? O_APPEND : O_TRUNC));
    const bool errorToOutput =
        !options.errorFile.empty() && options.errorFile == options.outputFile;
    auto error = openRedirection(errorToOutput ? std::string() : options.errorFile,
                                 O_WRONLY | O_CREAT | (options.appendOutput ? O_APPEND : O_TRUNC));
    const int inputFd = options.inputDescriptor >= 0 ? options.inputDescriptor : input.get();
    const int outputFd = options.outputDescriptor >= 0 ? options.outputDescriptor : output.get();
    const int errorFd = errorToOutput ? outputFd : error.get();
    std::optional<KeyboardSignalsIgnored> shield;
    // A child that is to ignore the keyboard signals inherits them ignored from the shield.
    if (options.shieldCaller || options.childIgnoresKeyboardSignals) shield.emplace();
    const TerminalForChild terminal;
    SpawnPlan plan;
    plan.startClean(terminal.descriptor(), options.childIgnoresKeyboardSignals);
    plan.redirect(inputFd, STDIN_FILENO);
    plan.redirect(outputFd, STDOUT_FILENO);
    plan.redirect(errorFd, STDERR_FILENO);
    plan.startIn(folder);
    const std::optional<pid_t> started =
        plan.start(path.c_str(), argv.data(), options.environment ? envp.data() : environ);
    if (!started) {
        // The child may have taken the terminal before its program failed to start.
        terminal.takeBack(false);
        throw DosError(dos_text::IllegalFunctionCall);
    }
    const pid_t child = *started;
    // The child took the terminal itself before its program started. Lending it here again
    // would not be harmless: by now the program may have handed it on to a program of its own
    // (the start batch's interpreter to the launcher, the launcher to the menu), which would
    // then read from the background.
    if (options.whileRunning) options.whileRunning(child);
    const ChildEnd end = waitForChild(child, terminal);
    terminal.takeBack(end.bySignal);
    if (options.peakKilobytes != nullptr) *options.peakKilobytes = end.peakKilobytes;
    return end;
}

namespace {

// Where a program started ahead finds the descriptor that brings its turn.
constexpr const char* TurnVariable = "BRINDLE_TURN";

// A file as it is now: another file under the name, or the same one changed, differs.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileIdentity of(const std::string& path) {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) return {};
        return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
    }
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// This process's environment with the turn's descriptor added.
std::vector<std::string> environmentWithTurn(int turnFd) {
    std::vector<std::string> entries;
    const std::string prefix = std::string(TurnVariable) + "=";
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string_view(*entry).substr(0, prefix.size()) != prefix)
            entries.emplace_back(*entry);
    }
    entries.push_back(prefix + std::to_string(turnFd));
    return entries;
}

}  // namespace

struct ProgramAhead::State {
    std::string path;
    std::vector<std::string> arguments;
    FileIdentity file;
    pid_t child = -1;
    UniqueFd turn;  // the write end: a byte is the turn, its closing the end of the wait
    std::optional<TerminalForChild> terminal;
    bool running = false;  // it has had its turn
    bool ended = false;
};

ProgramAhead::ProgramAhead(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<ProgramAhead> ProgramAhead::start(const std::string& path,
                                                  const std::vector<std::string>& arguments) {
    auto state = std::make_unique<State>();
    state->path = path;
    state->arguments = arguments;
    // Taken before the start: a file replaced meanwhile counts as changed.
    state->file = FileIdentity::of(path);
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) return nullptr;
    UniqueFd waitEnd(ends[0]);
    state->turn.reset(ends[1]);

    std::vector<std::string> words = commandWords(path, arguments);
    const std::vector<char*> argv = execArray(words);
    std::vector<std::string> environment = environmentWithTurn(waitEnd.get());
    const std::vector<char*> envp = execArray(environment);

    const KeyboardSignalsIgnored shield;
    SpawnPlan plan;
    plan.startClean(-1, true);
    // The same descriptor again: the child keeps it open across its exec, nobody else does.
    plan.redirect(waitEnd.get(), waitEnd.get());
    const std::optional<pid_t> child = plan.start(path.c_str(), argv.data(), envp.data());
    if (!child) return nullptr;
    state->child = *child;
    return std::unique_ptr<ProgramAhead>(new ProgramAhead(std::move(state)));
}

ProgramAhead::~ProgramAhead() {
    if (state_->ended) return;
    state_->turn.reset();
    if (!state_->running) ::kill(state_->child, SIGKILL);
    int status = 0;
    while (::waitpid(state_->child, &status, 0) < 0 && errno == EINTR) {
    }
    if (state_->terminal) state_->terminal->takeBack(true);
}

namespace {

// One byte down a pipe whose reader may be gone: EPIPE then, and no SIGPIPE to end the writer.
bool writeTurn(int fd) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const char turn = 1;
    ssize_t written = 0;
    do {
        written = ::write(fd, &turn, 1);
    } while (written < 0 && errno == EINTR);
    if (written < 0 && errno == EPIPE) {
        const timespec none{};
        while (::sigtimedwait(&pipeSignal, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written == 1;
}

}  // namespace

bool ProgramAhead::startedAs(const std::string& path,
                             const std::vector<std::string>& arguments) const {
    return !state_->terminal && path == state_->path && arguments == state_->arguments &&
           FileIdentity::of(path) == state_->file;
}

bool ProgramAhead::stillWaiting() const {
    if (state_->ended) return false;
    int status = 0;
    if (::waitpid(state_->child, &status, WNOHANG) == 0) return true;
    // Killed meanwhile (or gone by itself): collected here.
    state_->ended = true;
    return false;
}

long ProgramAhead::processId() const {
    return state_->child;
}

bool ProgramAhead::giveTurn() {
    if (!stillWaiting()) return false;
    state_->terminal.emplace();
    state_->terminal->lendTo(state_->child);
    state_->running = writeTurn(state_->turn.get());
    state_->turn.reset();
    return state_->running;
}

ChildEnd ProgramAhead::waitForEnd() {
    const KeyboardSignalsIgnored shield;
    const ChildEnd end = waitForChild(state_->child, *state_->terminal);
    state_->ended = true;
    state_->terminal->takeBack(end.bySignal);
    return end;
}

bool waitForTurn() {
    const char* named = std::getenv(TurnVariable);
    if (named == nullptr) return true;
    const int fd = std::atoi(named);
    ::unsetenv(TurnVariable);
    char turn = 0;
    ssize_t got = 0;
    do {
        got = ::read(fd, &turn, 1);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    return got == 1;
}

bool endedByKeyboardBreak(int status) {
    return status == 128 + SIGINT || status == 128 + SIGQUIT;
}

std::optional<std::string> findHostProgram(const std::string& program) {
    std::optional<std::string> path = lookUpProgram(program);
    if (path && isExecutableFile(*path)) return path;
    return std::nullopt;
}

std::string environmentValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value == nullptr ? std::string() : std::string(value);
}

void setEnvironmentValue(const std::string& name, const std::string& value) {
    if (::setenv(name.c_str(), value.c_str(), 1) != 0) throwDosErrno(errno);
}

std::string executableFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error).string();
    return self.parent_path().string();
}

}  // namespace brindle
