/*
 * Works out a DOSBox run as plain data: the drives to mount, the batch file and the text that
 * starts it. Planning first turns away what cannot run, then sets two spare letters aside, mounts
 * the drives whose folders exist and finds a place for the current folder and the program's. The
 * batch text comes last, because it is written in terms of those places. The mount lines wait
 * until the run's folder has a path, as they name links inside it.
 */
#include "dos/dosbox_plan.hpp"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/dos_error.hpp"
#include "platform/dos_names.hpp"
#include "platform/visible_text.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

constexpr const char* ErrorLevelVariable = "BRINDLE_EL";

bool usedByADrive(char letter, const DriveTable& drives) {
    return letter != 'Z' && drives.hostRoot(letter).has_value();
}

// Letters that no drive uses, handed out from Y: down: the host root's first.
class SpareLetters {
  public:
    // Keeps a reference only, so the drive table must outlive this object.
    explicit SpareLetters(const DriveTable& drives) : drives_(drives) {}
    std::optional<char> take() {
        // The decrement on return steps past the letter given out, so no letter is handed out
        // twice. With Y: mapped and X: and W: free, the first two calls give X and W. The search
        // ends at D:, so A: to C: are never offered.
        for (; next_ >= 'D'; --next_)
            if (!usedByADrive(next_, drives_)) return next_--;
        return std::nullopt;
    }

  private:
    const DriveTable& drives_;
    char next_ = 'Y';
};

// DOSBox knows a host name under its own short form unless it fits 8.3 already.
bool reachableByName(const std::string& dosDirectory) {
    // Starting at 1 skips the leading backslash, so the root "\" has no part to test and passes.
    // In "\GAMES\LONGFOLDER1" the first part fits, but the second has 11 characters, so the whole
    // path is refused.
    std::size_t start = 1;
    while (start < dosDirectory.size()) {
        std::size_t end = dosDirectory.find('\\', start);
        if (end == std::string::npos) end = dosDirectory.size();
        if (!fitsEightThree(dosDirectory.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

// A batch line keeps its percent signs: DOSBox would expand them.
std::string batchLiteral(const std::string& text) {
    // A tail of " 50%" is written as " 50%%", which the batch reader turns back into one sign.
    std::string out;
    for (char c : text) out += c == '%' ? std::string("%%") : std::string(1, c);
    return out;
}

std::string dosPath(char letter, const std::string& directory) {
    return std::string(1, letter) + ":" + directory;
}

// Goes to the current folder, runs the program and writes its errorlevel to the run's folder.
std::string runBatch(const DosLocation& current, const DosLocation& program,
                     const std::string& name, const std::string& arguments, char runLetter) {
    std::ostringstream batch;
    batch << "@echo off\r\n" << current.drive << ":\r\ncd " << current.directory << "\r\n";
    // The root is itself a backslash and another is added before the name; emptying it gives
    // C:\NAME and not C:\\NAME.
    const std::string directory = program.directory == "\\" ? "" : program.directory;
    batch << dosPath(program.drive, directory) << "\\" << name;
    batch << batchLiteral(arguments) << "\r\n";
    // IF ERRORLEVEL n holds for every level from n up: the last one that holds is the level.
    for (int level = 0; level <= 255; ++level)
        batch << "if errorlevel " << level << " set " << ErrorLevelVariable << "=" << level
              << "\r\n";
    // The last act of the batch file is to leave the level as text on the run's drive and close
    // DOSBox. A window closed earlier leaves no such file, and that is how runDosProgram tells the
    // two endings apart.
    batch << "echo %" << ErrorLevelVariable << "%>" << runLetter << ":\\" << DosboxErrorLevelFile
          << "\r\nexit\r\n";
    return batch.str();
}

}  // namespace

// Must agree with planDosboxRun: both give Z: the first letter of a fresh SpareLetters. If the
// plan took another letter before that one, the two would name different drives for the host root.
std::optional<char> dosboxLetter(char drive, const DriveTable& drives) {
    if (drive != 'Z') return drive;
    return SpareLetters(drives).take();
}

// Gives "drive-C" in the run's folder for C:. autoexec mounts by this name and runDosProgram makes
// the link under it, so both must come through here.
std::string mountLink(const std::string& runFolder, char letter) {
    return (fs::path(runFolder) / (std::string("drive-") + letter)).string();
}

std::string DosboxPlan::autoexec(const std::string& runFolder) const {
    std::ostringstream text;
    text << "[autoexec]\n@echo off\n";
    for (const DosboxMount& mount : mounts)
        text << "mount " << mount.letter << " \"" << mountLink(runFolder, mount.letter)
             << "\" > nul\n";
    text << "cls\n" << runLetter << ":\\RUN.BAT\n";
    return text.str();
}

std::optional<DosboxPlan> planDosboxRun(const DosProgramCall& call, const DriveTable& drives,
                                        const DosboxHost& host, std::ostream& messages) {
    const std::string name = upperCase(fs::path(call.hostPath).filename().string());
    // Tells a BRINDLE_DOSBOX that led to no program from a host where none was named and none was
    // found.
    if (host.program.empty() && !host.named.empty()) {
        messages << name << " is a DOS program, and BRINDLE_DOSBOX names no DOSBox here: "
                 << visibleText(host.named) << " was not found\r\n";
        return std::nullopt;
    }
    if (host.program.empty()) {
        messages << name
                 << " is a DOS program: install DOSBox to run it (Debian package dosbox)\r\n";
        return std::nullopt;
    }
    if (!host.hasDisplay) {
        messages << name << " needs a graphical display: DOS programs run in a DOSBox window\r\n";
        return std::nullopt;
    }
    const fs::path programFolder = fs::path(call.hostPath).parent_path();
    const DosLocation home = drives.locate(programFolder.string());
    SpareLetters spare(drives);
    const std::optional<char> rootLetter = spare.take();
    const std::optional<char> runLetter = spare.take();
    if (!rootLetter || !runLetter) {
        messages << name << " cannot run: DOSBox needs two drive letters that no drive uses\r\n";
        return std::nullopt;
    }
    const auto letterOf = [&](char drive) { return drive == 'Z' ? *rootLetter : drive; };

    DosboxPlan plan;
    plan.programName = name;
    plan.runLetter = *runLetter;
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        const std::optional<std::string> root = drives.hostRoot(drive);
        if (!root) continue;
        std::error_code error;
        if (!fs::is_directory(*root, error)) {
            messages << "Drive " << drive << ": is left out of DOSBox: its folder " << *root
                     << " does not exist\r\n";
            // A missing folder costs no more than its own drive, unless the run starts on that
            // drive or the program lies there; then there is nothing to run.
            if (drive == call.current.drive || drive == home.drive) return std::nullopt;
            continue;
        }
        plan.mounts.push_back({letterOf(drive), *root});
    }
    // No host folder is given, because the run's folder does not exist yet while planning;
    // runDosProgram puts its path in.
    plan.mounts.push_back({*runLetter, std::nullopt});

    // A folder that DOSBox would only know under a short name of its own is mounted whole, so
    // that the program still works in it.
    const auto place = [&](const DosLocation& location, const std::string& hostFolder) {
        if (reachableByName(location.directory))
            return DosLocation{letterOf(location.drive), location.directory};
        const std::optional<char> letter = spare.take();
        if (!letter) throw DosError(dos_text::PathNotFound);
        plan.mounts.push_back({*letter, hostFolder});
        return DosLocation{*letter, "\\"};
    };
    const DosLocation current =
        place(call.current, drives.hostPath(dosPathText(call.current), call.current));
    const DosLocation program = place(home, programFolder.string());
    plan.batch = runBatch(current, program, name, call.arguments, *runLetter);
    return plan;
}

std::string settingsWithoutAutoexec(const std::string& settings) {
    std::istringstream file(settings);
    std::string line, kept;
    bool inAutoexec = false;
    while (std::getline(file, line)) {
        std::string probe = line;
        while (!probe.empty() && (probe.back() == '\r' || probe.back() == ' ')) probe.pop_back();
        // A line that starts with "[" opens a section, so lines are kept again from the next
        // heading after [autoexec]. The probe has lost its trailing blanks and CR, so a CR LF file
        // matches too, while the kept text has the line as it was.
        if (!probe.empty() && probe.front() == '[') inAutoexec = upperCase(probe) == "[AUTOEXEC]";
        if (!inAutoexec) kept += line + "\n";
    }
    return kept;
}

}  // namespace brindle::dos
