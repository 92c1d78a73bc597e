#pragma once
// The files an installation starts with: the deletion of an earlier installation's data files,
// the configuration record, the empty main menu, the 26 submenu files with their template, and
// the start batch file. Every file is written by its bare name into the current directory.
#include <string_view>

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

}  // namespace brindle
