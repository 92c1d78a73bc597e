#include "tests/setup/setup_fixture.hpp"

#include "dos/command/interpreter.hpp"
#include "shared/launcher_contract.hpp"

namespace brindle::testing {

namespace fs = std::filesystem;

InstallationFolder::InstallationFolder()
    : driveC_(directory_.path() / "C"),
      home_(driveC_ / "BRINDLE"),
      driveVariable_("BRINDLE_DRIVE_C", driveC_.string()),
      comspec_("COMSPEC", "C:\\COMMAND.COM") {
    fs::create_directories(home_);
    fs::current_path(home_);
    device_.setClock({1992, 12, 23, 10 * 360000});
    device_.onProcess([this](const ScriptedDevice::ProcessCall& call) {
        const std::string line = commandLine(call);
        // Recorded before the command is carried out, so screen and clock are those at its start,
        // even if it then throws.
        seen_.push_back({line, screenRows(), device_.clock()});
        if (line == contract::EditorProgram) {
            ++editorRuns_;
            if (editor_) editor_();
            return 0;
        }
        return dos::runInterpreter(call.arguments);
    });
}

std::string InstallationFolder::commandLine(const ScriptedDevice::ProcessCall& call) {
    // Any other argument shape becomes a text that matches no expected command, so a comparison
    // fails and shows the arguments.
    if (call.arguments.size() == 2 && call.arguments[0] == "/C") return call.arguments[1];
    std::string joined;
    for (const std::string& argument : call.arguments) joined += argument + "|";
    return "unexpected arguments: " + joined;
}

std::vector<std::string> InstallationFolder::commandLines() const {
    std::vector<std::string> lines;
    for (const CommandSeen& seen : seen_) lines.push_back(seen.line);
    return lines;
}

std::string InstallationFolder::rowBytes(int row) const {
    std::string bytes;
    for (int column = 1; column <= ScreenColumns; ++column) {
        bytes += static_cast<char>(device_.screen().at(row, column).character);
    }
    return bytes;
}

std::vector<std::string> InstallationFolder::screenRows() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= ScreenRows; ++row) rows.push_back(rowBytes(row));
    return rows;
}

std::uint8_t InstallationFolder::attributeAt(int row, int column) const {
    return device_.screen().at(row, column).attribute;
}

}  // namespace brindle::testing
