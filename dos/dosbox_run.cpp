#include "dos/dosbox_run.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/dos_error.hpp"
#include "platform/dos_names.hpp"
#include "platform/process.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

constexpr int CannotRun = 1;
constexpr const char* ErrorLevelFile = "ERRLEVEL.TXT";
constexpr const char* ErrorLevelVariable = "BRINDLE_EL";

// A folder of its own for one run: the configuration, the drive links, the errorlevel file.
class RunFolder {
  public:
    RunFolder() {
        std::error_code error;
        fs::path base = fs::temp_directory_path(error);
        if (error || base.string().find('"') != std::string::npos) base = "/tmp";
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path candidate = base / ("brindle-dosbox-" + std::to_string(random()));
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
                return;
            }
        }
        throw DosError(dos_text::PathFileAccess);
    }
    ~RunFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

bool usedByADrive(char letter, const DriveTable& drives) {
    return letter != 'Z' && drives.hostRoot(letter).has_value();
}

// Letters that no drive uses, handed out from Y: down: the host root's first.
class SpareLetters {
  public:
    explicit SpareLetters(const DriveTable& drives) : drives_(drives) {}
    std::optional<char> take() {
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
    std::size_t start = 1;
    while (start < dosDirectory.size()) {
        std::size_t end = dosDirectory.find('\\', start);
        if (end == std::string::npos) end = dosDirectory.size();
        if (!fitsEightThree(dosDirectory.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) throw DosError(dos_text::PathFileAccess);
}

// The user's settings without their [autoexec] section: what runs is ours to say.
std::string settingsWithoutAutoexec(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string line, kept;
    bool inAutoexec = false;
    while (std::getline(file, line)) {
        std::string probe = line;
        while (!probe.empty() && (probe.back() == '\r' || probe.back() == ' ')) probe.pop_back();
        if (!probe.empty() && probe.front() == '[') inAutoexec = upperCase(probe) == "[AUTOEXEC]";
        if (!inAutoexec) kept += line + "\n";
    }
    return kept;
}

// A batch line keeps its percent signs: DOSBox would expand them.
std::string batchLiteral(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '%' ? std::string("%%") : std::string(1, c);
    return out;
}

std::string dosPath(char letter, const std::string& directory) {
    return std::string(1, letter) + ":" + directory;
}

std::optional<int> readErrorLevel(const fs::path& path) {
    std::ifstream file(path);
    int level = -1;
    if (!(file >> level) || level < 0 || level > 255) return std::nullopt;
    return level;
}

}  // namespace

DosboxHost DosboxHost::fromEnvironment(const DriveTable& drives) {
    DosboxHost host;
    const std::string named = environmentValue("BRINDLE_DOSBOX");
    host.program = findHostProgram(named.empty() ? "dosbox" : named).value_or("");
    host.hasDisplay = !environmentValue("DISPLAY").empty() ||
                      !environmentValue("WAYLAND_DISPLAY").empty() ||
                      !environmentValue("SDL_VIDEODRIVER").empty();
    const std::optional<std::string> settings =
        drives.tryHostPath("C:\\BRINDLE\\DOSBOX.CONF", {'C', "\\"});
    std::error_code error;
    if (settings && fs::is_regular_file(*settings, error)) host.userSettings = *settings;
    return host;
}

std::optional<char> dosboxLetter(char drive, const DriveTable& drives) {
    if (drive != 'Z') return drive;
    return SpareLetters(drives).take();
}

int runDosProgram(const DosProgramCall& call, const DriveTable& drives, const DosboxHost& host,
                  std::ostream& messages) {
    const std::string name = upperCase(fs::path(call.hostPath).filename().string());
    if (host.program.empty()) {
        messages << name
                 << " is a DOS program: install DOSBox to run it (Debian package dosbox)\r\n";
        return CannotRun;
    }
    if (!host.hasDisplay) {
        messages << name << " needs a graphical display: DOS programs run in a DOSBox window\r\n";
        return CannotRun;
    }
    const fs::path programFolder = fs::path(call.hostPath).parent_path();
    const DosLocation home = drives.locate(programFolder.string());
    SpareLetters spare(drives);
    const std::optional<char> rootLetter = spare.take();
    const std::optional<char> runLetter = spare.take();
    if (!rootLetter || !runLetter) {
        messages << name << " cannot run: DOSBox needs two drive letters that no drive uses\r\n";
        return CannotRun;
    }
    const auto letterOf = [&](char drive) { return drive == 'Z' ? *rootLetter : drive; };

    RunFolder folder;
    std::ostringstream autoexec;
    autoexec << "[autoexec]\n@echo off\n";
    // Mounted through links of plain names, so that no host path is ever quoted.
    const auto mount = [&](char letter, const std::string& hostFolder) {
        const fs::path link = folder.path() / (std::string("drive-") + letter);
        std::error_code error;
        fs::create_directory_symlink(hostFolder, link, error);
        if (error) throw DosError(dos_text::PathFileAccess);
        autoexec << "mount " << letter << " \"" << link.string() << "\"\n";
    };
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        const std::optional<std::string> root = drives.hostRoot(drive);
        if (!root) continue;
        std::error_code error;
        if (!fs::is_directory(*root, error)) {
            messages << "Drive " << drive << ": is left out of DOSBox: its folder " << *root
                     << " does not exist\r\n";
            if (drive == call.current.drive || drive == home.drive) return CannotRun;
            continue;
        }
        mount(letterOf(drive), *root);
    }
    mount(*runLetter, folder.path().string());

    // A folder that DOSBox would only know under a short name of its own is mounted whole, so
    // that the program still works in it.
    const auto place = [&](const DosLocation& location, const std::string& hostFolder) {
        if (reachableByName(location.directory))
            return DosLocation{letterOf(location.drive), location.directory};
        const std::optional<char> letter = spare.take();
        if (!letter) throw DosError(dos_text::PathNotFound);
        mount(*letter, hostFolder);
        return DosLocation{*letter, "\\"};
    };
    const DosLocation current =
        place(call.current, drives.hostPath(dosPathText(call.current), call.current));
    const DosLocation program = place(home, programFolder.string());
    autoexec << *runLetter << ":\\RUN.BAT\n";

    std::ostringstream batch;
    batch << "@echo off\r\n" << current.drive << ":\r\ncd " << current.directory << "\r\n";
    const std::string directory = program.directory == "\\" ? "" : program.directory;
    batch << dosPath(program.drive, directory) << "\\" << name;
    batch << batchLiteral(call.arguments) << "\r\n";
    // IF ERRORLEVEL n holds for every level from n up: the last one that holds is the level.
    for (int level = 0; level <= 255; ++level)
        batch << "if errorlevel " << level << " set " << ErrorLevelVariable << "=" << level
              << "\r\n";
    batch << "echo %" << ErrorLevelVariable << "%>" << *runLetter << ":\\" << ErrorLevelFile
          << "\r\nexit\r\n";

    writeText(folder.path() / "RUN.BAT", batch.str());
    writeText(folder.path() / "run.conf", autoexec.str());
    std::vector<std::string> arguments;
    if (!host.userSettings.empty()) {
        writeText(folder.path() / "user.conf", settingsWithoutAutoexec(host.userSettings));
        arguments.insert(arguments.end(), {"-conf", (folder.path() / "user.conf").string()});
    }
    arguments.insert(arguments.end(), {"-conf", (folder.path() / "run.conf").string()});

    SpawnOptions options;
    options.outputFile = (folder.path() / "dosbox.log").string();
    options.errorFile = options.outputFile;
    options.appendOutput = true;
    const int status = spawnAndWait(host.program, arguments, options);
    if (std::optional<int> level = readErrorLevel(folder.path() / ErrorLevelFile)) return *level;
    messages << name << " was stopped before it ended";
    if (status != 0) messages << " (DOSBox status " << status << ")";
    messages << "\r\n";
    return CannotRun;
}

}  // namespace brindle::dos
