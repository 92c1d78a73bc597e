#pragma once
// The files an installation starts with: the deletion of an earlier installation's data files,
// the configuration record, the empty main menu, the 26 submenu files with their template, and
// the start batch file. Every file is written by its bare name into the current directory.
#include <functional>
#include <string_view>
#include <vector>

#include "shared/configuration.hpp"
#include "shared/console.hpp"

namespace brindle {

// Every installation is for C:\BRINDLE; the first build of the record still carries the
// directory of the old layout, which the batch step then replaces.
inline constexpr const char* InstallationDrive = "C";
inline constexpr const char* InstallationDirectory = "\\BRINDLE";
inline constexpr const char* FirstBuildDirectory = "\\menu";

// Removes MENU.CFG, every *.MNU and every SUBMENU.* file through the command interpreter.
void DeletePreviousInstallation(Console& console);
// The default settings with that home directory, dated with today's date.
ConfigurationValues InitialConfiguration(std::string_view homeDirectory);
ConfigurationRecord BuildInitialConfiguration(Console& console, std::string_view homeDirectory);
// MENU.CFG holds exactly this record afterwards.
void WriteInitialConfiguration(const ConfigurationRecord& record);
// MENU.MNU: 26 records A to Z, every other field blank.
void CreateMainMenuFile();
// SUBMENU.A with 12 blank entries A to L, then its copies SUBMENU.B to SUBMENU.Z and
// submenu.vsp through the command interpreter.
void CreateSubmenuFiles(Console& console);
// Menu.BAT, and its copy at the root of drive C:.
void WriteStartBatchFile(Console& console);
// "del menu.cfg", then the record written afresh.
void ReplaceConfiguration(Console& console, const ConfigurationRecord& record);

// One routine of the installer's file work, named for its error report.
struct DataSetWork {
    const char* place;
    std::function<void()> work;
};

// One step of the file work: the progress message that announces it (with the blanks that
// erase a longer one before it), its routines in order, and whether the installer pauses a
// second after it.
struct DataSetStep {
    std::string_view message;
    int trailingBlanks;
    std::vector<DataSetWork> work;
    bool pauseAfter;
};

// The whole file work of an installation in the current directory, in its order: the
// installer shows each step's message and runs its work; a C: filled without screens only
// runs the work.
std::vector<DataSetStep> InitialDataSetSteps(Console& console);

}  // namespace brindle
