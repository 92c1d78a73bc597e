/*
 * Produces the data files of a fresh installation, partly by writing them directly and partly by
 * commands run through the console. InitialDataSetSteps only builds the list of work; nothing is
 * touched until the caller runs it. The order matters: old files go first, the configuration
 * record is built in one step and written in the next, and the last step replaces it with one that
 * has the final home directory.
 */
#include "setup/initial_data.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos_files.hpp"
#include "shared/launcher_contract.hpp"
#include "shared/run_command.hpp"
#include "shared/selection.hpp"

namespace brindle {

namespace {

// The bytes of a record file holding one blank record for each letter from 'A' to `last`.
std::vector<std::uint8_t> blankRecords(char last) {
    std::vector<std::uint8_t> bytes;
    // With last = 'C' the result is the records of A, B and C, one after the other with nothing
    // between them.
    for (char letter = 'A'; letter <= last; ++letter) {
        const SelectionRecord record = blankSelection(letter);
        bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
    }
    return bytes;
}

}  // namespace

void DeletePreviousInstallation(Console& console) {
    // The "if exist" guard keeps del from running on a first installation, when nothing matches.
    runCommand(console, "if exist *.mnu del *.mnu >NUL");
    runCommand(console, "if exist menu.cfg del menu.cfg >NUL");
    runCommand(console, "if exist submenu.* del submenu.* >NUL");
}

ConfigurationValues InitialConfiguration(std::string_view homeDirectory) {
    ConfigurationValues values;
    values.ProductName = "Brindlemoore";
    // decodeConfiguration throws for any other version, so this has to be the very value it
    // compares with.
    values.FormatVersion = ExpectedFormatVersion;
    values.Background = 1;
    values.Foreground1 = 15;
    values.Foreground2 = 7;
    values.Foreground3 = 7;
    values.ExitCommand = "cd\\";
    values.ShowDateTime = "Y";
    values.MenuTitle = "Welcome To The Main Menu";
    values.MenuGreeting = "Please Enter Your Selection";
    values.HomeDirectory = std::string(homeDirectory);
    values.HomeDrive = InstallationDrive;
    return values;
}

ConfigurationRecord BuildInitialConfiguration(Console& console, std::string_view homeDirectory) {
    return EncodeConfiguration(InitialConfiguration(homeDirectory), console.dateText());
}

// Written whole rather than appended: should a deletion before it have failed unnoticed, an
// append would leave the old record in front, where every reader would find it.
void WriteInitialConfiguration(const ConfigurationRecord& record) {
    writeWholeFile(ConfigurationFileName, record, /*ownerOnly=*/true);
}

void CreateMainMenuFile() {
    // 'A' + 26 - 1 is 'Z': blankRecords takes the last letter itself, not the one after it.
    writeWholeFile(MainMenuFileName, blankRecords('A' + MainMenuSelections - 1),
                   /*ownerOnly=*/true);
}

void CreateSubmenuFiles(Console& console) {
    // The copies below read this file, so it has to be written before the first command runs.
    writeWholeFile(submenuFileName('A'), blankRecords('A' + SubmenuEntries - 1));
    for (char letter = 'b'; letter <= 'z'; ++letter) {
        runCommand(console, std::string("copy submenu.a submenu.") + letter + " >NUL");
    }
    runCommand(console, std::string("copy submenu.a ") + SubmenuTemplateName + " >NUL");
}

void WriteStartBatchFile(Console& console) {
    writeTextFile(contract::StartBatch, contract::startBatchLines());
    runCommand(console, "copy menu.bat c:\\menu.bat > nul");
}

void ReplaceConfiguration(Console& console, const ConfigurationRecord& record) {
    runCommand(console, "del menu.cfg");
    WriteInitialConfiguration(record);
}

// The steps hold a reference to console, which must outlive the returned list. The record is
// shared between the step that builds it and the step that writes it, and lives on in their work
// after this function has returned.
std::vector<DataSetStep> InitialDataSetSteps(Console& console) {
    // Built when its step comes, so that each carries the date of that moment.
    auto record = std::make_shared<ConfigurationRecord>();
    return {
        {"Deleting Previous Information",
         0,
         {{"RemoveLeftOverTemporaries", [] { removeLeftOverTemporaries(); }},
          {"DeletePreviousInstallation", [&console] { DeletePreviousInstallation(console); }}},
         true},
        {"Creating The Menu Config File (MENU.CFG)",
         0,
         {{"BuildInitialConfiguration",
           [&console, record] {
               *record = BuildInitialConfiguration(console, FirstBuildDirectory);
           }}},
         true},
        {"Creating The Main Menu File (MENU.MNU)",
         8,
         {{"WriteInitialConfiguration", [record] { WriteInitialConfiguration(*record); }},
          {"CreateMainMenuFile", [] { CreateMainMenuFile(); }}},
         true},
        {"Creating The Sub Menu Files (SUBMENU.*)",
         6,
         {{"CreateSubmenuFiles", [&console] { CreateSubmenuFiles(console); }}},
         false},
        {"Creating BATCH files (*.BAT)",
         18,
         {{"WriteStartBatchFile", [&console] { WriteStartBatchFile(console); }},
          {"ReplaceConfiguration",
           [&console] {
               // Arguments are evaluated before the call, so the new record is complete before the
               // old file is deleted.
               ReplaceConfiguration(console,
                                    BuildInitialConfiguration(console, InstallationDirectory));
           }}},
         false},
    };
}

}  // namespace brindle
