#include "dos/launcher.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/dos_error.hpp"
#include "platform/dos_files.hpp"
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

// Every entry of that name, in any case.
void removeEntry(const char* name) {
    for (std::string entry = findEntry(name); !entry.empty(); entry = findEntry(name)) {
        std::error_code error;
        if (!fs::remove(entry, error)) return;
    }
}

// A program of the installation folder (any case), else the build's one beside the launcher.
std::string programPath(const fs::path& home, const char* dosName, const char* besideName) {
    std::string entry = findEntry(dosName);
    if (!entry.empty()) return (home / entry).string();
    return (fs::path(executableFolder()) / besideName).string();
}

std::string interpreterPath() {
    const std::optional<std::string> named = findInterpreterProgram();
    if (named && isRegularFile(*named)) return *named;
    return (fs::path(executableFolder()) / "command_com").string();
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
std::string selectionAuditLine(int status, std::chrono::steady_clock::duration took) {
    std::vector<std::string> note = selectionNote();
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

    int run();

  private:
    bool enterHome();
    // The menu's exit status; none when it cannot be started.
    std::optional<int> runMenu(bool reentry);
    ChildEnd runBatch(const char* name);
    // False when the session is to end: the idle logout passed while a message was shown.
    bool runSelection();
    int runEditor();
    void report(const std::string& what, const std::string& program) {
        messages_ << Name << ": cannot start " << what << " " << program << "\n" << std::flush;
    }

    void waitAfterCrash(int crashes);

    fs::path home_;
    std::ostream& messages_;
    const LauncherPause& pause_;
    const LauncherAudit& audit_;
    const LauncherKeyWait& waitForKey_;
};

int Launcher::run() {
    for (const char* stale :
         {contract::ShellBatch, contract::SelectionNote, contract::NotStartedMarker,
          contract::ConfigMarker, contract::ExitMarker, contract::ExitBatch})
        removeEntry(stale);
    bool reentry = false;
    int crashes = 0;
    for (;;) {
        if (!enterHome()) return 1;
        const std::optional<int> menuStatus = runMenu(reentry);
        if (!menuStatus) return 1;
        // The idle logout ends the session as a hang-up does: no exit command runs.
        if (*menuStatus == IdleLogoutStatus) return IdleLogoutStatus;
        switch (outcomeOfRun()) {
            case Outcome::Selection:
                if (!runSelection()) return IdleLogoutStatus;
                break;
            case Outcome::Configuration: {
                const int editorStatus = runEditor();
                enterHome();
                removeEntry(contract::ConfigMarker);
                if (editorStatus == IdleLogoutStatus) return IdleLogoutStatus;
                break;
            }
            case Outcome::Exit:
                if (leftNormally() && fileExists(contract::ExitBatch))
                    runBatch(contract::ExitBatch);
                enterHome();
                removeEntry(contract::ExitMarker);
                removeEntry(contract::ExitBatch);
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

std::optional<int> Launcher::runMenu(bool reentry) {
    std::string menu = programPath(home_, contract::MenuProgram, "menu");
    std::vector<std::string> arguments;
    if (reentry) arguments.push_back(contract::ReentryToken);
    try {
        return spawnAndWait(menu, arguments, systemProgram());
    } catch (const DosError&) {
        report("the menu program", menu);
        return std::nullopt;
    }
}

// The interpreter's end: its exit status (the errorlevel the batch file left; -1 when it cannot
// start) and whether a signal ended it.
ChildEnd Launcher::runBatch(const char* name) {
    std::string interpreter = interpreterPath();
    try {
        return spawnAndWaitForEnd(interpreter, {"/C", findEntry(name)}, systemProgram());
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
    const std::vector<long> before = livingDescendants();
    const auto started = std::chrono::steady_clock::now();
    const ChildEnd end = runBatch(contract::ShellBatch);
    const auto took = std::chrono::steady_clock::now() - started;
    if (end.bySignal) endDescendants(HangUpGrace, std::set<long>(before.begin(), before.end()));
    enterHome();
    audit_(AuditFacility::User, selectionAuditLine(end.status, took));
    removeEntry(contract::ShellBatch);
    removeEntry(contract::SelectionNote);
    // Only the menu opens the editor: a marker that the selection wrote is no choice of the
    // user's.
    removeEntry(contract::ConfigMarker);
    if (!fileExists(contract::NotStartedMarker)) return true;
    removeEntry(contract::NotStartedMarker);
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
