#include "shared/run_command.hpp"

#include <filesystem>
#include <system_error>

#include "platform/dos_error.hpp"
#include "platform/drives.hpp"
#include "platform/process.hpp"

namespace brindle {

namespace {

constexpr const char* DefaultInterpreter = "\\COMMAND.COM";

// The drive and directory to read a DOS path from: the current ones, or for a path that names
// its drive, that drive's root even when the current folder is on no drive.
DosLocation startingPoint(const DriveTable& drives, const std::string& dosPath) {
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    try {
        if (!error) return drives.locate(here.string());
    } catch (const DosError&) {
    }
    if (hasDrivePrefix(dosPath)) return {driveOfPath(dosPath, 'C'), "\\"};
    throw DosError(dos_text::IllegalFunctionCall);
}

}  // namespace

std::string interpreterProgram() {
    std::string named = environmentValue("COMSPEC");
    if (!named.empty() && named.front() == '/') return named;
    const std::string dosPath = named.empty() ? DefaultInterpreter : named;
    DriveTable drives = DriveTable::fromEnvironment();
    try {
        return drives.hostPath(dosPath, startingPoint(drives, dosPath));
    } catch (const DosError&) {
        throw DosError(dos_text::IllegalFunctionCall);
    }
}

void runCommand(Console& console, std::string_view commandLine) {
    if (commandLine.size() > MaxCommandLine) throw DosError(dos_text::IllegalFunctionCall);
    console.runProcess(interpreterProgram(), {"/C", std::string(commandLine)});
}

}  // namespace brindle
