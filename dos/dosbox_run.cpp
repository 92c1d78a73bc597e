/*
 * Carries out a planned run inside a temporary folder. The plan comes first, so a run that is
 * refused creates nothing. Then the drive links, RUN.BAT and the configuration files are written,
 * DOSBox is started and waited for, and the errorlevel is read from the file the batch left. The
 * folder object spans all of this and clears up at the end, also when an exception is thrown on
 * the way.
 */
#include "dos/dosbox_run.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/dos_error.hpp"
#include "platform/process.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

constexpr int CannotRun = 1;

// A folder of its own for one run: the configuration, the drive links, the errorlevel file.
class RunFolder {
  public:
    RunFolder() {
        std::error_code error;
        fs::path base = fs::temp_directory_path(error);
        // The folder's path ends up between double quotes in the mount lines, so a base path with
        // a quote in it would break them; /tmp stands in.
        if (error || base.string().find('"') != std::string::npos) base = "/tmp";
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path candidate = base / ("brindle-dosbox-" + std::to_string(random()));
            // create_directory gives false for a name that already exists, so a folder left by
            // another run is never taken over; the next number is tried instead.
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
                return;
            }
        }
        throw DosError(dos_text::PathFileAccess);
    }
    ~RunFolder() {
        std::error_code error;
        // remove_all deletes symbolic links without following them, so the drive links go and the
        // host folders behind them stay as they are.
        fs::remove_all(path_, error);
    }
    // A copy would delete the same folder a second time, perhaps while the other object still
    // needs it.
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) throw DosError(dos_text::PathFileAccess);
}

// The whole of a text file; what cannot be read is left out, as if the file were empty.
std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<int> readErrorLevel(const fs::path& path) {
    std::ifstream file(path);
    int level = -1;
    // A missing or empty file, text that is not a number and a number outside 0 to 255 all count
    // as no level at all.
    if (!(file >> level) || level < 0 || level > 255) return std::nullopt;
    return level;
}

}  // namespace

DosboxHost DosboxHost::fromEnvironment(const DriveTable& drives) {
    DosboxHost host;
    host.named = environmentValue("BRINDLE_DOSBOX");
    // A name that is set but not found leaves program empty and named filled, the pair that
    // planDosboxRun answers with its own message.
    host.program = findHostProgram(host.named.empty() ? "dosbox" : host.named).value_or("");
    host.hasDisplay = !environmentValue("DISPLAY").empty() ||
                      !environmentValue("WAYLAND_DISPLAY").empty() ||
                      !environmentValue("SDL_VIDEODRIVER").empty();
    const std::optional<std::string> settings =
        drives.tryHostPath("C:\\BRINDLE\\DOSBOX.CONF", {'C', "\\"});
    std::error_code error;
    if (settings && fs::is_regular_file(*settings, error)) host.userSettings = *settings;
    return host;
}

int runDosProgram(const DosProgramCall& call, const DriveTable& drives, const DosboxHost& host,
                  std::ostream& messages) {
    const std::optional<DosboxPlan> plan = planDosboxRun(call, drives, host, messages);
    if (!plan) return CannotRun;
    RunFolder folder;
    const std::string runFolder = folder.path().string();
    for (const DosboxMount& mount : plan->mounts) {
        std::error_code error;
        // The run's own drive has no host folder in the plan, so its link points back to the
        // folder that holds it; RUN.BAT and the errorlevel file are reached that way.
        fs::create_directory_symlink(mount.hostFolder.value_or(runFolder),
                                     mountLink(runFolder, mount.letter), error);
        if (error) throw DosError(dos_text::PathFileAccess);
    }
    writeText(folder.path() / "RUN.BAT", plan->batch);
    writeText(folder.path() / "run.conf", plan->autoexec(runFolder));
    std::vector<std::string> arguments;
    if (!host.userSettings.empty()) {
        // DOSBox gets a copy without [autoexec], so the startup lines come from run.conf alone and
        // the user's own file is not touched.
        writeText(folder.path() / "user.conf",
                  settingsWithoutAutoexec(readText(host.userSettings)));
        arguments.insert(arguments.end(), {"-conf", (folder.path() / "user.conf").string()});
    }
    arguments.insert(arguments.end(), {"-conf", (folder.path() / "run.conf").string()});

    SpawnOptions options;
    // DOSBox's own output and errors go to one log in the run's folder, away from the
    // interpreter's output, and vanish with that folder.
    options.outputFile = (folder.path() / "dosbox.log").string();
    options.errorFile = options.outputFile;
    options.appendOutput = true;
    const int status = spawnAndWait(host.program, arguments, options);
    // A level in the file decides the result whatever status DOSBox itself ended with; that status
    // is used only in the message for a run that left none.
    if (std::optional<int> level = readErrorLevel(folder.path() / DosboxErrorLevelFile))
        return *level;
    messages << plan->programName << " was stopped before it ended";
    if (status != 0) messages << " (DOSBox status " << status << ")";
    messages << "\r\n";
    return CannotRun;
}

}  // namespace brindle::dos
