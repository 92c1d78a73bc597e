#include "dos/launcher.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/dos_error.hpp"
#include "platform/dos_files.hpp"
#include "platform/process.hpp"
#include "platform/session_lock.hpp"
#include "shared/launcher_contract.hpp"
#include "shared/run_command.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

constexpr const char* Name = "ZK_START";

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
    try {
        std::string named = interpreterProgram();
        if (isRegularFile(named)) return named;
    } catch (const DosError&) {
    }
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

class Launcher {
  public:
    Launcher(fs::path home, std::ostream& messages) : home_(std::move(home)), messages_(messages) {}

    int run();

  private:
    bool enterHome();
    bool runMenu(bool reentry);
    void runBatch(const char* name);
    void runEditor();
    void report(const std::string& what, const std::string& program) {
        messages_ << Name << ": cannot start " << what << " " << program << "\n" << std::flush;
    }

    fs::path home_;
    std::ostream& messages_;
};

int Launcher::run() {
    for (const char* stale :
         {contract::ShellBatch, contract::ConfigMarker, contract::ExitMarker, contract::ExitBatch})
        removeEntry(stale);
    bool reentry = false;
    int crashes = 0;
    for (;;) {
        if (!enterHome() || !runMenu(reentry)) return 1;
        switch (outcomeOfRun()) {
            case Outcome::Selection:
                runBatch(contract::ShellBatch);
                enterHome();
                removeEntry(contract::ShellBatch);
                break;
            case Outcome::Configuration:
                runEditor();
                enterHome();
                removeEntry(contract::ConfigMarker);
                break;
            case Outcome::Exit:
                if (leftNormally() && fileExists(contract::ExitBatch))
                    runBatch(contract::ExitBatch);
                enterHome();
                removeEntry(contract::ExitMarker);
                removeEntry(contract::ExitBatch);
                return 0;
            case Outcome::Nothing:
                reentry = false;
                if (++crashes >= CrashesBeforeStop) {
                    messages_ << Name << ": the menu program ended " << crashes
                              << " times in a row without a choice; stopping.\n"
                              << std::flush;
                    return 1;
                }
                continue;
        }
        reentry = true;
        crashes = 0;
    }
}

bool Launcher::enterHome() {
    std::error_code error;
    fs::current_path(home_, error);
    if (error) messages_ << Name << ": the installation folder " << home_.string() << " is gone\n";
    return !error;
}

bool Launcher::runMenu(bool reentry) {
    std::string menu = programPath(home_, contract::MenuProgram, "menu");
    std::vector<std::string> arguments;
    if (reentry) arguments.push_back(contract::ReentryToken);
    try {
        spawnAndWait(menu, arguments);
        return true;
    } catch (const DosError&) {
        report("the menu program", menu);
        return false;
    }
}

void Launcher::runBatch(const char* name) {
    std::string interpreter = interpreterPath();
    try {
        spawnAndWait(interpreter, {"/C", findEntry(name)});
    } catch (const DosError&) {
        report("the command interpreter", interpreter);
    }
}

void Launcher::runEditor() {
    std::string editor = programPath(home_, contract::EditorProgram, "zk_conf");
    try {
        spawnAndWait(editor, {});
    } catch (const DosError&) {
        report("the configuration editor", editor);
    }
}

}  // namespace

int runLauncher(std::ostream& messages) {
    KeyboardSignalsIgnored keyboardSignals;
    std::error_code error;
    fs::path home = fs::current_path(error);
    if (error) {
        messages << Name << ": no current folder\n";
        return 1;
    }
    // Held until the launcher ends: a second session on this drive C: is told and ends.
    const std::optional<SessionLock> session = claimSession(home, messages);
    if (!session) return 1;
    return Launcher(home, messages).run();
}

}  // namespace brindle::dos
