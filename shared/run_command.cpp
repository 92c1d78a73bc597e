#include "shared/run_command.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/dos_error.hpp"
#include "platform/drives.hpp"
#include "platform/process.hpp"

namespace brindle {

namespace {

constexpr const char* DefaultInterpreter = "\\COMMAND.COM";

// The drive and directory to read a DOS path from: the current ones, or for a path that names
// its drive, that drive's root even when the current folder is on no drive.
std::optional<DosLocation> startingPoint(const DriveTable& drives, const std::string& dosPath) {
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    if (!error)
        if (std::optional<DosLocation> location = drives.tryLocate(here.string())) return location;
    if (hasDrivePrefix(dosPath)) return DosLocation{driveOfPath(dosPath, 'C'), "\\"};
    return std::nullopt;
}

}  // namespace

std::optional<std::string> findInterpreterProgram() {
    std::string named = environmentValue("COMSPEC");
    if (!named.empty() && named.front() == '/') return named;
    const std::string dosPath = named.empty() ? DefaultInterpreter : named;
    DriveTable drives = DriveTable::fromEnvironment();
    const std::optional<DosLocation> start = startingPoint(drives, dosPath);
    if (!start) return std::nullopt;
    return drives.tryHostPath(dosPath, *start);
}

std::string interpreterProgram() {
    if (std::optional<std::string> program = findInterpreterProgram()) return *program;
    throw DosError(dos_text::IllegalFunctionCall);
}

void runCommand(Console& console, std::string_view commandLine) {
    if (commandLine.size() > MaxCommandLine) throw DosError(dos_text::IllegalFunctionCall);
    console.runProcess(interpreterProgram(), {"/C", std::string(commandLine)});
}

}  // namespace brindle
