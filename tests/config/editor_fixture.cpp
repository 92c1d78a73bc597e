/*
 * Gives each editor test a throwaway drive C: with BRINDLE as the current folder, and a scripted
 * device whose process calls are answered by an interpreter inside the test process. A test
 * installs the data files, then queues keys, and only runEditor consumes them. The result is read
 * from the device's last screen, the files on disk and the recorded process calls. Device and
 * folder last for the whole test, so a second run starts from what the first one left.
 */
#include "tests/config/editor_fixture.hpp"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "config/editor_program.hpp"
#include "dos/command/interpreter.hpp"
#include "platform/dos_files.hpp"
#include "setup/initial_data.hpp"
#include "shared/console.hpp"

namespace brindle::testing {

namespace {

// The command line of one interpreter call: its tail without the "/C " switch.
std::string commandLineOf(const ScriptedDevice::ProcessCall& call) {
    std::string line;
    for (const std::string& argument : call.arguments) line += (line.empty() ? "" : " ") + argument;
    // The switch is cut only at the very start: the arguments "/C" and "del x" join to "/C del x"
    // and give "del x".
    if (line.rfind("/C ", 0) == 0) line.erase(0, 3);
    return line;
}

}  // namespace

ConfigurationValues installedValues() {
    return InitialConfiguration(InstallationDirectory);
}

// home_ is built from driveC_, so the header has to keep declaring driveC_ first.
EditorTest::EditorTest()
    : driveC_(directory_.path()),
      home_(driveC_ / "BRINDLE"),
      driveVariable_("BRINDLE_DRIVE_C", driveC_.string()) {
    std::filesystem::create_directory(home_);
    std::filesystem::current_path(home_);
    // 23 December 1992, 14:03:22.
    device_.setClock({1992, 12, 23, (14 * 3600 + 3 * 60 + 22) * 100});
    // beforeCommand_ is looked up at each call, so a test may set it after construction; if it
    // throws, the interpreter is not reached. What the command prints is dropped.
    device_.onProcess([this](const ScriptedDevice::ProcessCall& call) {
        if (beforeCommand_) beforeCommand_(commandLineOf(call));
        std::ostringstream output;
        return dos::runInterpreter(call.arguments, output);
    });
}

// The fixed date differs from the device clock's 12-23-1992, so a record rewritten by the editor
// shows by its date.
void EditorTest::writeConfiguration(const ConfigurationValues& values) {
    const ConfigurationRecord record = EncodeConfiguration(values, "12-01-1992");
    putFile(home_ / "MENU.CFG", std::string(record.begin(), record.end()));
}

void EditorTest::install(const ConfigurationValues& values, int mainMenuRecords) {
    writeConfiguration(values);
    std::string mainMenu;
    for (int n = 1; n <= mainMenuRecords; ++n) {
        const SelectionRecord record = blankSelection(static_cast<char>('A' + n - 1));
        mainMenu.append(record.bytes.begin(), record.bytes.end());
    }
    putFile(home_ / "MENU.MNU", mainMenu);
    std::string submenu;
    for (int n = 1; n <= SubmenuEntries; ++n) {
        const SelectionRecord record = blankSelection(static_cast<char>('A' + n - 1));
        submenu.append(record.bytes.begin(), record.bytes.end());
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        putFile(home_ / submenuFileName(letter), submenu);
    // The template gets the same bytes as the 26 submenus, so a reset is visible only where a test
    // has changed the submenu first.
    putFile(home_ / SubmenuTemplateName, submenu);
}

// Only the end of the key script is caught here; other exceptions, such as IdleLogout, reach the
// test.
bool EditorTest::runEditor() {
    Console console(device_, {});
    try {
        StartEditor(console);
        return true;
    } catch (const ScriptStop&) {
        return false;
    }
}

std::string EditorTest::rowBytes(int row) const {
    std::string bytes;
    for (int column = 1; column <= ScreenColumns; ++column)
        bytes.push_back(static_cast<char>(device_.screen().at(row, column).character));
    return bytes;
}

std::string EditorTest::textAt(int row, int column, std::size_t length) const {
    return rowBytes(row).substr(static_cast<std::size_t>(column - 1), length);
}

std::uint8_t EditorTest::attributeAt(int row, int column) const {
    return device_.screen().at(row, column).attribute;
}

bool EditorTest::screenShows(const std::string& cp437Text) const {
    for (int row = 1; row <= ScreenRows; ++row)
        if (rowBytes(row).find(cp437Text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> EditorTest::commandLines() const {
    std::vector<std::string> lines;
    for (const auto& call : device_.processes()) lines.push_back(commandLineOf(call));
    return lines;
}

// A missing file and an empty one both give ""; exists tells them apart.
std::string EditorTest::fileText(const std::string& name) const {
    if (!fileExists(name)) return "";
    const std::vector<std::uint8_t> bytes = readWholeFile(name);
    return std::string(bytes.begin(), bytes.end());
}

bool EditorTest::exists(const std::string& name) const {
    return fileExists(name);
}

SelectionRecord EditorTest::storedSelection(const std::string& file, long n) const {
    RecordFile records = RecordFile::openForReading(file);
    return readSelection(records, n);
}

std::uint16_t EditorTest::storedColour(std::size_t offset) const {
    const std::string bytes = fileText("MENU.CFG");
    // Low byte first: the bytes 0E 00 give 14. The inner casts keep bytes from 80 hex upwards from
    // being sign-extended.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes.at(offset)) |
                                      static_cast<std::uint8_t>(bytes.at(offset + 1)) << 8);
}

std::vector<std::string> EditorTest::folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home_))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order; after the sort upper-case names come before lower-case
    // ones.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace brindle::testing
