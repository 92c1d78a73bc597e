#include "dos/launcher.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dos_error.hpp"
#include "platform/dos_files.hpp"
#include "platform/dos_names.hpp"
#include "platform/login_session.hpp"
#include "platform/process.hpp"
#include "platform/session_lock.hpp"
#include "platform/terminal_keys.hpp"
#include "shared/idle_logout.hpp"
#include "shared/launcher_contract.hpp"
#include "shared/run_command.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

constexpr const char* Name = "ZK_START";
constexpr int LongestPauseSeconds = 30;
constexpr const char* WriteProbe = ".zk_start-write-check";

enum class Outcome { Selection, Configuration, Exit, Nothing };

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Every entry of these names, in any case, from one listing of the folder; the names of which
// there was one.
std::set<std::string_view> removeEntries(std::initializer_list<const char*> names) {
    std::error_code error;
    std::vector<fs::path> found;
    std::set<std::string_view> removed;
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
        const std::string entryName = entry.path().filename().string();
        for (const char* name : names) {
            if (!sameDosName(entryName, name)) continue;
            found.push_back(entry.path());
            removed.insert(name);
        }
    }
    for (const fs::path& entry : found) fs::remove(entry, error);
    return removed;
}

// A program of the installation folder (any case), else the build's one beside the launcher.
std::string programPath(const fs::path& home, const char* dosName, const char* besideName) {
    std::string entry = findEntry(dosName);
    if (!entry.empty()) return (home / entry).string();
    return (fs::path(executableFolder()) / besideName).string();
}

// A program that comes with the launcher (an installation links them): only these wait for
// their turn when started ahead.
bool isSystemProgram(const std::string& path, const char* builtName) {
    std::error_code error;
    return fs::equivalent(path, fs::path(executableFolder()) / builtName, error);
}

std::string interpreterPath() {
    const std::optional<std::string> named = findInterpreterProgram();
    if (named && isRegularFile(*named)) return *named;
    return (fs::path(executableFolder()) / "command_com").string();
}

// The interpreter's command tail for Shell.bat, by the name the menu gives the file.
std::vector<std::string> selectionBatchArguments() {
    return {"/C", newEntryName(contract::ShellBatch)};
}

// The interpreter's command tail for a batch file of the folder, by its entry of any case.
std::vector<std::string> batchArguments(const char* name) {
    return {"/C", findEntry(name)};
}

Outcome outcomeOfRun() {
    if (fileExists(contract::ShellBatch)) return Outcome::Selection;
    if (fileExists(contract::ConfigMarker)) return Outcome::Configuration;
    if (fileExists(contract::ExitMarker)) return Outcome::Exit;
    return Outcome::Nothing;
}

// The first line of the exit marker is "XX" for leaving to DOS ("XXX" after a fatal error).
bool leftNormally() {
    try {
        std::vector<std::uint8_t> bytes = readWholeFile(contract::ExitMarker);
        std::string text(bytes.begin(), bytes.end());
        text = text.substr(0, text.find_first_of("\r\n"));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text == contract::NormalExitMark;
    } catch (const DosError&) {
        return false;
    }
}

// The menu program leaves its outcome in a file here: a folder it cannot write would make
// every run a crash.
bool canWriteIn(const fs::path& folder) {
    const fs::path probe = folder / WriteProbe;
    bool written = static_cast<bool>(std::ofstream(probe) << 'x');
    std::error_code ignored;
    fs::remove(probe, ignored);
    return written;
}

// The menu, the editor and the interpreter must outlive every keyboard signal from their
// first instant; the interpreter gives them back to the programs a selection runs.
SpawnOptions systemProgram() {
    SpawnOptions options;
    options.childIgnoresKeyboardSignals = true;
    return options;
}

// The lines of SHELL.XXX, read as text (the CR LF ends dropped); none when it is missing.
std::vector<std::string> selectionNote() {
    std::vector<std::string> lines;
    try {
        const std::vector<std::uint8_t> bytes = readWholeFile(contract::SelectionNote);
        std::string line;
        for (const std::uint8_t byte : bytes) {
            if (byte == '\n') {
                lines.push_back(line);
                line.clear();
            } else if (byte != '\r') {
                line += static_cast<char>(byte);
            }
        }
    } catch (const DosError&) {
    }
    return lines;
}

// What a selection ran, by the note the menu left beside Shell.bat.
std::string selectionAuditLine(std::vector<std::string> note, int status,
                               std::chrono::steady_clock::duration took) {
    note.resize(6);
    const auto seconds = std::chrono::round<std::chrono::seconds>(took).count();
    return auditLine({{"event", "selection"},
                      {"menu", note[0]},
                      {"entry", note[1]},
                      {"description", auditText(note[2])},
                      {"drive", note[3]},
                      {"dir", auditText(note[4])},
                      {"command", auditText(note[5])},
                      {"status", std::to_string(status)},
                      {"seconds", std::to_string(seconds)}});
}

class Launcher {
  public:
    Launcher(fs::path home, std::ostream& messages, const LauncherPause& pause,
             const LauncherAudit& audit, const LauncherKeyWait& waitForKey)
        : home_(std::move(home)),
          messages_(messages),
          pause_(pause),
          audit_(audit),
          waitForKey_(waitForKey) {}

    ~Launcher() { sendPendingAudit(); }
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    int run();

  private:
    bool enterHome();
    // The menu's exit status; none when it cannot be started.
    std::optional<int> runMenu(bool reentry);
    // `meanwhile` is called with the interpreter's process id once it has started.
    ChildEnd runBatch(const char* name, const std::function<void(long)>& meanwhile = {});
    void startAhead(const std::string& menu);
    void sendPendingAudit() {
        if (!pendingAudit_.empty()) audit_(AuditFacility::User, std::exchange(pendingAudit_, {}));
    }
    // False when the session is to end: the idle logout passed while a message was shown.
    bool runSelection();
    int runEditor();
    void report(const std::string& what, const std::string& program) {
        messages_ << Name << ": cannot start " << what << " " << program << "\n" << std::flush;
    }

    void waitAfterCrash(int crashes);

    fs::path home_;
    std::unique_ptr<ProgramAhead> menuAhead_;
    std::unique_ptr<ProgramAhead> interpreterAhead_;
    std::string pendingAudit_;  // the selection's line, sent once the menu runs again
    std::ostream& messages_;
    const LauncherPause& pause_;
    const LauncherAudit& audit_;
    const LauncherKeyWait& waitForKey_;
};

int Launcher::run() {
    removeEntries({contract::ShellBatch, contract::SelectionNote, contract::NotStartedMarker,
                   contract::ConfigMarker, contract::ExitMarker, contract::ExitBatch});
    bool reentry = false;
    int crashes = 0;
    for (;;) {
        if (!enterHome()) return 1;
        const std::optional<int> menuStatus = runMenu(reentry);
        if (!menuStatus) return 1;
        // The idle logout ends the session as a hang-up does: no exit command runs.
        if (*menuStatus == IdleLogoutStatus) return IdleLogoutStatus;
        const Outcome outcome = outcomeOfRun();
        if (outcome != Outcome::Selection) interpreterAhead_.reset();
        switch (outcome) {
            case Outcome::Selection:
                if (!runSelection()) return IdleLogoutStatus;
                break;
            case Outcome::Configuration: {
                const int editorStatus = runEditor();
                enterHome();
                removeEntries({contract::ConfigMarker});
                if (editorStatus == IdleLogoutStatus) return IdleLogoutStatus;
                break;
            }
            case Outcome::Exit:
                if (leftNormally() && fileExists(contract::ExitBatch))
                    runBatch(contract::ExitBatch);
                enterHome();
                removeEntries({contract::ExitMarker, contract::ExitBatch});
                return 0;
            case Outcome::Nothing:
                reentry = false;
                waitAfterCrash(++crashes);
                continue;
        }
        reentry = true;
        crashes = 0;
    }
}

void Launcher::waitAfterCrash(int crashes) {
    const int seconds = pauseAfterCrashes(crashes);
    messages_ << Name << ": the menu program ended without a choice (" << crashes
              << (crashes == 1 ? " time" : " times") << " in a row); starting it again in "
              << seconds << (seconds == 1 ? " second" : " seconds") << ".\n"
              << std::flush;
    pause_(seconds);
}

bool Launcher::enterHome() {
    std::error_code error;
    fs::current_path(home_, error);
    if (error) messages_ << Name << ": the installation folder " << home_.string() << " is gone\n";
    return !error;
}

// The menu is started ahead of its run, while the run before it is still going (the menu, the
// selection, the editor): when its turn comes it draws at once. The one started ahead serves
// only a run with the same arguments from the same, unchanged file; otherwise it ends unseen.
std::optional<int> Launcher::runMenu(bool reentry) {
    const std::string menu = programPath(home_, contract::MenuProgram, "menu");
    std::vector<std::string> arguments;
    if (reentry) arguments.push_back(contract::ReentryToken);
    const auto meanwhile = [&] {
        sendPendingAudit();
        startAhead(menu);
    };
    std::unique_ptr<ProgramAhead> ahead = std::move(menuAhead_);
    if (ahead && ahead->startedAs(menu, arguments) && ahead->giveTurn()) {
        meanwhile();
        return ahead->waitForEnd().status;
    }
    ahead.reset();
    SpawnOptions options = systemProgram();
    options.whileRunning = [&](long) { meanwhile(); };
    try {
        return spawnAndWait(menu, arguments, options);
    } catch (const DosError&) {
        sendPendingAudit();
        report("the menu program", menu);
        return std::nullopt;
    }
}

// While the menu runs: the interpreter for a selection it may choose, and the menu for the run
// after it (every run but the first and those after a crash is a re-entry).
void Launcher::startAhead(const std::string& menu) {
    const std::string interpreter = interpreterPath();
    if (isSystemProgram(interpreter, "command_com"))
        interpreterAhead_ = ProgramAhead::start(interpreter, selectionBatchArguments());
    if (isSystemProgram(menu, "menu"))
        menuAhead_ = ProgramAhead::start(menu, {contract::ReentryToken});
}

// The interpreter's end: its exit status (the errorlevel the batch file left; -1 when it cannot
// start) and whether a signal ended it.
ChildEnd Launcher::runBatch(const char* name, const std::function<void(long)>& meanwhile) {
    std::string interpreter = interpreterPath();
    SpawnOptions options = systemProgram();
    options.whileRunning = meanwhile;
    try {
        return spawnAndWaitForEnd(interpreter, batchArguments(name), options);
    } catch (const DosError&) {
        report("the command interpreter", interpreter);
        return {-1, false};
    }
}

// The selection's interpreter killed (from top, say) leaves the selected program running
// beside the menu, on the same terminal: whatever the selection started is hung up and then
// killed before the menu comes back. Programs that earlier selections left in the background
// are spared; like those of a selection that ended normally, they end with the session.
bool Launcher::runSelection() {
    // What lives below the launcher apart from the interpreter and what it starts, and the note
    // of what the menu chose: looked at once the interpreter has started, while it gets going.
    std::vector<long> before;
    std::vector<std::string> note;
    const auto lookAround = [&](long interpreter) {
        before = livingDescendants({interpreter});
        note = selectionNote();
    };
    const auto started = std::chrono::steady_clock::now();
    ChildEnd end;
    std::unique_ptr<ProgramAhead> ahead = std::move(interpreterAhead_);
    if (ahead && ahead->startedAs(interpreterPath(), batchArguments(contract::ShellBatch)) &&
        ahead->giveTurn()) {
        lookAround(ahead->processId());
        end = ahead->waitForEnd();
    } else {
        ahead.reset();
        end = runBatch(contract::ShellBatch, lookAround);
    }
    const auto took = std::chrono::steady_clock::now() - started;
    if (end.bySignal) endDescendants(HangUpGrace, std::set<long>(before.begin(), before.end()));
    enterHome();
    // Sent once the menu has its turn again: the log can wait, the user cannot.
    pendingAudit_ = selectionAuditLine(std::move(note), end.status, took);
    // Only the menu opens the editor: a marker that the selection wrote is no choice of the
    // user's.
    const bool notStarted = removeEntries({contract::ShellBatch, contract::SelectionNote,
                                           contract::ConfigMarker, contract::NotStartedMarker})
                                .count(contract::NotStartedMarker) > 0;
    if (!notStarted) return true;
    sendPendingAudit();
    // Without the wait the menu would draw over the interpreter's message at once.
    messages_ << "Press any key to return to the menu" << std::flush;
    const bool keyCame = waitForKey_();
    messages_ << "\n" << std::flush;
    return keyCame;
}

int Launcher::runEditor() {
    std::string editor = programPath(home_, contract::EditorProgram, "zk_conf");
    try {
        return spawnAndWait(editor, {}, systemProgram());
    } catch (const DosError&) {
        report("the configuration editor", editor);
        return 1;
    }
}

}  // namespace

void sleepSeconds(int seconds) {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

int pauseAfterCrashes(int crashes) {
    if (crashes < 1) return 0;
    // 1, 2, 4, 8 and 16 s, then the longest pause.
    return crashes > 5 ? LongestPauseSeconds : 1 << (crashes - 1);
}

bool waitForAnyKey() {
    std::unique_ptr<TerminalKeys> keys = TerminalKeys::open();
    if (!keys) return true;
    if (const std::optional<int> idle = idleLogoutSetting())
        return keys->nextWithin(*idle * 1000).has_value();
    return keys->next().has_value();
}

int runLauncher(std::ostream& messages, const LauncherPause& pause, const LauncherAudit& audit,
                const LauncherKeyWait& waitForKey) {
    KeyboardSignalsIgnored keyboardSignals;
    // What a selection's interpreter leaves behind when it is killed comes here, to be ended.
    adoptOrphans();
    std::error_code error;
    fs::path home = fs::current_path(error);
    if (error) {
        messages << Name << ": no current folder\n";
        return 1;
    }
    if (!canWriteIn(home)) {
        messages << Name << ": cannot write in the installation folder " << home.string()
                 << "; the menu needs to write its files there.\n"
                 << std::flush;
        return 1;
    }
    // Held until the launcher ends: a second session on this drive C: is told and ends.
    const std::optional<SessionLock> session = claimSession(home, messages);
    if (!session) return 1;
    return Launcher(home, messages, pause, audit, waitForKey).run();
}

}  // namespace brindle::dos
