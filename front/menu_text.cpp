#include "front/menu_text.hpp"

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "dos/foldgate.hpp"
#include "front/menu_document.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_files.hpp"
#include "platform/session_lock.hpp"
#include "setup/initial_data.hpp"
#include "shared/configuration_save.hpp"
#include "shared/terminal_program.hpp"

namespace brindle::front_door {

namespace fs = std::filesystem;

namespace {

constexpr const char* Name = "brindlemoore";
const DosLocation DriveCRoot{'C', "\\"};

fs::path installationFolder(const DriveTable& drives) {
    return drives.hostPath(foldgate::InstallationFolder, DriveCRoot);
}

std::string dosName(const char* file) {
    return std::string(foldgate::InstallationFolder) + "\\" + file;
}

// The data file that holds what a fault of the document names.
std::string dataFileOf(const menu_text::Fault& fault) {
    if (fault.table == "settings") return dosName(ConfigurationFileName);
    // "selection.B.entry.C": the entry lies in SUBMENU.B.
    const std::string_view selection = "selection.";
    if (fault.table.find(".entry") != std::string::npos) {
        return dosName(submenuFileName(fault.table[selection.size()]).c_str());
    }
    return dosName(MainMenuFileName);
}

int notInstalled(std::ostream& messages) {
    messages << Name << ": drive C: holds no installation (" << dosName(ConfigurationFileName)
             << " or C:\\MENU.BAT is missing); run brindlemoore to install, or import a menu "
             << "with brindlemoore --import FILE\n";
    return 1;
}

// The document's text, or std::nullopt after the line that says why it cannot be read.
std::optional<std::string> documentOf(const std::string& file, std::ostream& messages) {
    try {
        const std::vector<std::uint8_t> bytes = readHostFile(file);
        return std::string(bytes.begin(), bytes.end());
    } catch (const DosError& error) {
        messages << Name << ": cannot read " << file << ": " << error.what() << "\n";
        return std::nullopt;
    }
}

// The checked document, or std::nullopt after its errors.
std::optional<menu_text::MenuFiles> checkedDocument(const std::string& file,
                                                    std::ostream& messages) {
    const std::optional<std::string> text = documentOf(file, messages);
    if (!text) return std::nullopt;
    const menu_text::DocumentReading reading = menu_text::readDocument(*text, file);
    for (const std::string& error : reading.errors) messages << error << "\n";
    if (!reading.errors.empty()) return std::nullopt;
    return reading.files;
}

// A C: without an installation gets one as the first run makes it, without its screens: the
// programs in place, then the installer's file work.
fs::path installationFor(const Places& places, bool installed) {
    if (installed) return installationFolder(places.drives);
    return foldgate::placePrograms(places.drives, places.programs).installation;
}

}  // namespace

bool asksForMenuText(const Invocation& run) {
    return run.has(ExportOption) || run.has(CheckOption) || run.has(ImportOption);
}

int runMenuText(const Invocation& run, const Places& places, std::ostream& output,
                std::ostream& messages) {
    const int asked = run.has(ExportOption) + run.has(CheckOption) + run.has(ImportOption);
    const bool exporting = run.has(ExportOption);
    const std::size_t files = run.operands.size();
    if (asked > 1 || run.options.size() > 1 || files > 1 || (!exporting && files != 1)) {
        messages << Name << ": --export [FILE], --check FILE and --import FILE go alone, each "
                 << "with its one file (" << Name << " --help tells more)\n";
        return UsageStatus;
    }
    const std::string file = files == 1 ? run.operands.front() : "";
    if (exporting) return exportMenu(places.drives, file, output, messages);
    if (run.has(CheckOption)) return checkMenu(file, messages);
    return importMenu(places, file, messages);
}

int exportMenu(const DriveTable& drives, const std::string& file, std::ostream& output,
               std::ostream& messages) {
    if (!isInstalled(drives)) return notInstalled(messages);
    // Named before the folder changes, so that a relative FILE is where the user means.
    const fs::path target = file.empty() || file == "-" ? fs::path() : fs::absolute(file);
    // Files the menu cannot start from are told of as after a run of the menu.
    if (const std::optional<std::string> advice = startupAdvice(drives)) {
        messages << *advice << "\n";
        return 1;
    }
    menu_text::MenuFiles files;
    {
        const InFolder here(installationFolder(drives));
        if (!here.entered())
            throw std::runtime_error("cannot enter " + installationFolder(drives).string());
        files = menu_text::readMenuFiles();
    }
    const std::vector<menu_text::Fault> refusals = menu_text::menuRefusals(files);
    for (const menu_text::Fault& fault : refusals)
        messages << Name << ": " << dataFileOf(fault) << ": " << fault.text << "\n";
    if (!refusals.empty()) return 1;

    const std::string text = menu_text::documentText(files);
    if (target.empty()) {
        output << text << std::flush;
        return output ? 0 : 1;
    }
    // The document holds the passwords in the clear, as the data files do.
    writeHostFile(target.string(), std::vector<std::uint8_t>(text.begin(), text.end()),
                  /*ownerOnly=*/true);
    return 0;
}

int checkMenu(const std::string& file, std::ostream& messages) {
    return checkedDocument(file, messages) ? 0 : 1;
}

int importMenu(const Places& places, const std::string& file, std::ostream& messages) {
    const std::optional<menu_text::MenuFiles> files = checkedDocument(file, messages);
    if (!files) return 1;
    const bool installed = isInstalled(places.drives);
    const fs::path folder = installationFor(places, installed);
    // Written as the editor writes: never while another session runs on this drive C:.
    const std::optional<SessionLock> session = claimSession(folder, messages);
    if (!session) return 1;
    const InFolder here(folder);
    if (!here.entered()) throw std::runtime_error("cannot enter " + folder.string());
    useSystemInterpreter(places.drives);
    return runRedirected({}, [&](Console& console) {
        if (!installed) {
            for (const DataSetStep& step : InitialDataSetSteps(console))
                for (const DataSetWork& work : step.work) work.work();
        }
        saveConfigurationFiles(console, files->settings, menu_text::selectionFiles(*files));
        return 0;
    });
}

}  // namespace brindle::front_door
