#pragma once
// The administrator's template: a folder laid out as a drive C:, copied into a user's C: at the
// user's first run, so that the menu starts at once, without the installer or the editor.
#include <filesystem>
#include <optional>
#include <string>

namespace brindle::front_door {

// The DOS path of the first file that a template must hold and lacks (C:\MENU.BAT, and
// MENU.CFG, MENU.MNU, SUBMENU.A to SUBMENU.Z and submenu.vsp in C:\BRINDLE); nothing when it
// holds them all. Names are found by the DOS name rules.
std::optional<std::string> missingTemplateFile(const std::filesystem::path& templateFolder);

// Copies the template into the folder of drive C: (made when missing), every file with its
// bytes and owned by the user who runs this, MENU.CFG and MENU.MNU readable by that user only.
// Not copied: the system's programs (they are placed as for any installation), symbolic
// links, the batch and marker files a session leaves (Shell.bat, CONFIG.XXX, EXIT2DOS.XXX,
// EXIT2DOS.BAT), an older release's session lock and temporary files. MENU.CFG comes last, so
// that a copy cut short leaves no installation that looks whole. Throws std::runtime_error
// naming what could not be copied.
void copyTemplate(const std::filesystem::path& templateFolder, const std::filesystem::path& driveC);

// When drive C: is the template itself (the administrator making it with the programs as they
// are), the files the programs wrote for their owner alone are made readable as the template's
// folder is: 0644 in a folder of 0755, 0640 in one of 0750. Returns true when every local user
// can read them, the passwords included.
bool shareTemplateFiles(const std::filesystem::path& templateFolder);

}  // namespace brindle::front_door
