#include "front/brindlemoore.hpp"

#include <iostream>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "dos/foldgate.hpp"
#include "front/template.hpp"
#include "menu/editor_gates.hpp"
#include "menu/startup_verdict.hpp"
#include "platform/dos_error.hpp"
#include "platform/process.hpp"
#include "platform/terminal_keys.hpp"
#include "shared/configuration.hpp"
#include "shared/terminal_program.hpp"

namespace brindle::front_door {

namespace fs = std::filesystem;

namespace {

constexpr const char* Name = "brindlemoore";
constexpr const char* InstallLauncher = "foldgate";
constexpr const char* StartBatch = "C:\\MENU.BAT";
constexpr const char* Interpreter = "C:\\COMMAND.COM";
constexpr const char* Editor = "C:\\BRINDLE\\ZK_CONF.EXE";
constexpr const char* Configuration = "C:\\BRINDLE\\MENU.CFG";
constexpr const char* MainMenu = "C:\\BRINDLE\\MENU.MNU";

const DosLocation DriveCRoot{'C', "\\"};

fs::path hostPath(const DriveTable& drives, const char* dosPath) {
    return drives.hostPath(dosPath, DriveCRoot);
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string anew(const fs::path& configuration) {
    return "; to install anew, remove " + configuration.string() + " and run brindlemoore";
}

int start(const fs::path& program, const std::vector<std::string>& arguments,
          const fs::path& folder = {}) {
    SpawnOptions options;
    options.workingDirectory = folder.string();
    try {
        return spawnAndWait(program.string(), arguments, options);
    } catch (const DosError& error) {
        throw std::runtime_error("cannot start " + program.string() + ": " + error.what());
    }
}

// One key, as every screen of the system reads it: from the terminal without echo, so that no
// key shows on the installer's last screen; one byte from any other input.
void waitForOneKey(std::istream& keyboard) {
    if (&keyboard == &std::cin) {
        if (const std::unique_ptr<TerminalKeys> keys = TerminalKeys::open()) {
            keys->next();
            return;
        }
    }
    keyboard.get();
}

// The first run: the install launcher, its installer and the editor. True when drive C: holds
// an installation afterwards; otherwise status is what to end with.
bool install(const Places& places, std::istream& keyboard, std::ostream& screen,
             std::ostream& messages, int& status) {
    status = start(places.programs / InstallLauncher, {});
    if (status != 0) return false;  // the install launcher or the installer told why
    if (!isInstalled(places.drives)) {
        messages << Name << ": the installation was left before its end; nothing is installed "
                 << "(run brindlemoore to install)\n";
        status = 1;
        return false;
    }
    // The installer's success message stays on the screen until the user is ready.
    screen << "Press Enter to start the menu... " << std::flush;
    waitForOneKey(keyboard);
    return true;
}

// The first run with the administrator's template: its files into drive C:, the programs
// placed after; no installer and no editor. False (a line said why) when the template lacks a
// file the menu needs.
bool installFromTemplate(const Places& places, std::ostream& messages) {
    if (const std::optional<std::string> missing = missingTemplateFile(places.templateFolder)) {
        messages << Name << ": the template " << places.templateFolder.string() << " has no "
                 << *missing << "\n"
                 << std::flush;
        return false;
    }
    const std::optional<std::string> driveC = places.drives.hostRoot('C');
    if (!driveC) throw std::runtime_error("drive C: is not mapped to a host folder");
    copyTemplate(places.templateFolder, *driveC);
    return true;
}

bool isTemplateItself(const Places& places) {
    const std::optional<std::string> driveC = places.drives.hostRoot('C');
    std::error_code error;
    return driveC && !places.templateFolder.empty() &&
           fs::equivalent(*driveC, places.templateFolder, error);
}

// The passwords of the installation that guard the editor, asked as the menu's gates ask
// them. Nothing when the editor may open; else the status to end with (a line said why).
std::optional<int> refusedEditor(const Places& places, std::ostream& messages) {
    std::optional<ConfigurationValues> values;
    if (const InFolder home(hostPath(places.drives, foldgate::InstallationFolder));
        home.entered()) {
        try {
            values = LoadConfiguration();
        } catch (const std::exception&) {
            // The editor reads the same file first and shows its own fatal error screen for
            // it; it cannot open a configuration that is not read.
        }
    }
    if (!values || !menu::editorIsGuarded(*values)) return std::nullopt;
    std::optional<menu::EditorGate> refused;
    const int status = places.screens([&](Console& console) {
        refused = menu::AskEditorPasswords(console, *values);
        return 0;
    });
    if (status != 0) return status;  // the idle logout
    if (!refused) return std::nullopt;
    messages << Name << ": " << menu::attemptsAt(*refused) << " wrong "
             << (*refused == menu::EditorGate::Startup ? "start-up" : "configuration")
             << " passwords; the editor stays closed\n"
             << std::flush;
    return 1;
}

// The programs that a client's scp, sftp and rsync start on the server.
constexpr std::string_view FileCopyPrograms[] = {"scp", "sftp-server", "internal-sftp", "rsync",
                                                 "sftp"};

}  // namespace

ScreenRun onTerminal() {
    return [](const std::function<int(Console&)>& screens) {
        return runOnTerminal(Name, {}, screens);
    };
}

ShellCall readShellCall(std::string_view name, const std::vector<std::string>& arguments,
                        std::string_view sshOriginalCommand) {
    ShellCall call;
    call.login = name.substr(0, 1) == "-";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "-l") {
            call.login = true;
        } else if (word == FrontDoorOption) {
            call.login = true;
            call.arguments.push_back(word);
        } else if (word == "-c") {
            // sshd calls the login shell as "shell -c command": a session all the same.
            call.login = true;
            if (i + 1 < arguments.size()) call.requested = arguments[++i];
        } else {
            call.arguments.push_back(word);
        }
    }
    if (!sshOriginalCommand.empty()) call.requested = std::string(sshOriginalCommand);
    return call;
}

bool asksForFileCopy(std::string_view command) {
    const std::size_t start = command.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    std::string_view program = command.substr(start);
    program = program.substr(0, program.find_first_of(" \t"));
    program = program.substr(program.find_last_of('/') + 1);
    for (std::string_view copy : FileCopyPrograms)
        if (program == copy) return true;
    return false;
}

std::string fileCopyRefusal() {
    return std::string(Name) +
           ": file copying (scp, sftp, rsync) is not offered on this host; log in with a "
           "terminal for the menu";
}

fs::path programFolderFor(const fs::path& commandFolder) {
    if (isFile(commandFolder / InstallLauncher)) return commandFolder;
    return (commandFolder / ".." / "libexec" / "brindlemoore").lexically_normal();
}

InFolder::InFolder(const fs::path& folder) {
    std::error_code error;
    previous_ = fs::current_path(error);
    if (!error) fs::current_path(folder, error);
    entered_ = !error;
}

InFolder::~InFolder() {
    std::error_code error;
    if (entered_) fs::current_path(previous_, error);
}

bool isInstalled(const DriveTable& drives) {
    return isFile(hostPath(drives, Configuration)) && isFile(hostPath(drives, StartBatch));
}

void useSystemInterpreter(const DriveTable& drives) {
    // The programs run a command as DOS does, through the interpreter that COMSPEC names.
    setEnvironmentValue("COMSPEC", hostPath(drives, Interpreter).string());
}

std::optional<std::string> startupAdvice(const DriveTable& drives) {
    std::optional<menu::StartupFault> fault = menu::StartupFault::ConfigurationMissing;
    if (const InFolder home(hostPath(drives, foldgate::InstallationFolder)); home.entered())
        fault = menu::startupVerdict();
    if (!fault) return std::nullopt;
    const fs::path configuration = hostPath(drives, Configuration);
    const std::string prefix = std::string(Name) + ": ";
    const std::string number =
        " (fatal error #0" + std::to_string(menu::fatalErrorNumber(*fault)) + ")";
    switch (*fault) {
        case menu::StartupFault::ConfigurationMissing:
            return prefix + Configuration + " is missing" + number +
                   "; run brindlemoore to install anew";
        case menu::StartupFault::ConfigurationUnreadable:
            return prefix + Configuration + " cannot be read" + number;
        case menu::StartupFault::WrongFormatVersion:
            return prefix + Configuration + " is not of format version " + ExpectedFormatVersion +
                   number + anew(configuration);
        case menu::StartupFault::MainMenuMissing:
            return prefix + MainMenu + " is missing" + number + anew(configuration);
        case menu::StartupFault::EmptyMainMenu:
            break;
    }
    return prefix + "the menu is empty; add a selection with brindlemoore --configure";
}

int run(const Places& given, Request request, std::istream& keyboard, std::ostream& screen,
        std::ostream& messages) {
    // The administrator making the template with the programs as they are: drive C: is the
    // template itself, installed and edited as any drive C:, then made readable for the users.
    const bool makingTemplate = isTemplateItself(given);
    Places places = given;
    if (makingTemplate) places.templateFolder.clear();
    const int status = runOn(places, request, keyboard, screen, messages);
    if (makingTemplate && shareTemplateFiles(given.templateFolder)) {
        messages << Name << ": every local user can read the template "
                 << given.templateFolder.string()
                 << ", its passwords included (see brindlemoore(1), TEMPLATE)\n"
                 << std::flush;
    }
    return status;
}

int runOn(const Places& places, Request request, std::istream& keyboard, std::ostream& screen,
          std::ostream& messages) {
    const DriveTable& drives = places.drives;
    const bool installed = isInstalled(drives);
    if (!installed && request == Request::Configure) {
        messages << Name << ": Brindlemoore is not installed yet; run brindlemoore to install it\n";
        return 1;
    }
    if (!installed && !places.templateFolder.empty()) {
        if (!installFromTemplate(places, messages)) return 1;
    } else if (!installed && places.frontDoor) {
        messages << NoMenuYet << "\n" << std::flush;
        return 1;
    } else if (!installed) {
        if (int status = 0; !install(places, keyboard, screen, messages, status)) return status;
    }
    if (installed || !places.templateFolder.empty()) {
        const int placed = start(places.programs / InstallLauncher, {"--programs-only"});
        if (placed != 0) return placed;  // the install launcher told why
    }

    useSystemInterpreter(drives);
    if (request == Request::Configure) {
        if (const std::optional<int> refused = refusedEditor(places, messages)) return *refused;
        return start(hostPath(drives, Editor), {}, hostPath(drives, foldgate::InstallationFolder));
    }
    const int status = start(hostPath(drives, Interpreter), {StartBatch}, hostPath(drives, "C:\\"));
    // The menu's fatal error screen stays as it is; the way out is told below it.
    if (std::optional<std::string> advice = startupAdvice(drives)) {
        messages << *advice << "\n" << std::flush;
        return 1;
    }
    return status;
}

}  // namespace brindle::front_door
