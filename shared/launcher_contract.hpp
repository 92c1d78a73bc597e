#pragma once
// The batch and marker files through which the programs meet the launcher, and their lines.
// The launcher takes the names from here too, so that each is written once.
#include <string>
#include <string_view>
#include <vector>

#include "shared/configuration.hpp"
#include "shared/selection.hpp"

namespace brindle::contract {

inline constexpr const char* ShellBatch = "Shell.bat";
inline constexpr const char* ExitMarker = "EXIT2DOS.XXX";
inline constexpr const char* ExitBatch = "EXIT2DOS.BAT";
inline constexpr const char* ConfigMarker = "CONFIG.XXX";
// Written just before Shell.bat: which selection it runs, for the launcher's audit line.
inline constexpr const char* SelectionNote = "SHELL.XXX";
inline constexpr const char* MainMenuName = "main";
inline constexpr const char* StartBatch = "Menu.BAT";
inline constexpr const char* EditorStartBatch = "m.bat";
inline constexpr const char* ReentryToken = "KWQ";
inline constexpr const char* LaunchToken = "ZTRM";
inline constexpr const char* NormalExitMark = "XX";
inline constexpr const char* FatalExitMark = "XXX";
inline constexpr const char* ConfigMark = "XXX";
// What the interpreter leaves beside SHELL.BAT when the selection's program could not be
// started (or the drive or CD before it failed): the launcher then keeps the message on the
// screen until a key is pressed. A file, not an exit status, as the status is the program's
// own, whatever it is.
inline constexpr const char* NotStartedMarker = "SHELL.ERR";
// The programs as the launcher and the installer start them.
inline constexpr const char* MenuProgram = "MENU.EXE";
inline constexpr const char* EditorProgram = "zk_conf.exe";

// Shell.bat for one chosen selection.
std::vector<std::string> shellBatchLines(const SelectionRecord& selection,
                                         const ConfigurationValues& values);
// SHELL.XXX: the menu ("main", or the letter of the submenu), the letter the entry was chosen
// by, and its description, drive, directory and command, each trimmed.
std::vector<std::string> selectionNoteLines(std::string_view menu, char entry,
                                            const SelectionRecord& selection);
// Menu.BAT, the installer's start batch file (51 bytes).
std::vector<std::string> startBatchLines();
// m.bat, from the editor's values as held.
std::vector<std::string> editorStartBatchLines(const ConfigurationValues& values);

}  // namespace brindle::contract
