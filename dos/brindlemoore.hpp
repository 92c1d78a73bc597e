#pragma once
// brindlemoore, the one command a user types: installs Brindlemoore into the user's drive C:
// the first time (through the install launcher), brings the installed programs up to date on
// every later run and starts C:\MENU.BAT through the command interpreter; or opens the
// configuration editor.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/drives.hpp"

namespace brindle::front_door {

enum class Request {
    Menu,       // install when needed, then the menu
    Configure,  // the configuration editor of the installation
};

struct Places {
    DriveTable drives;
    std::filesystem::path programs;  // the folder of foldgate and the other built programs
};

// The folder of the system's programs for a brindlemoore that lies in commandFolder: that
// folder itself in a build tree (foldgate beside it), else ../libexec/brindlemoore, where
// the installation puts them.
std::filesystem::path programFolderFor(const std::filesystem::path& commandFolder);

// Whether drive C: holds an installation: C:\BRINDLE\MENU.CFG is there.
bool isInstalled(const DriveTable& drives);

// When the menu program cannot get past its start-up on this installation (its fatal errors
// #01 for a missing file, #02, #03), the one line that tells the user what to do.
std::optional<std::string> startupAdvice(const DriveTable& drives);

// Does what the request asks and returns the exit status. keyboard and screen carry the
// "Press Enter" after a first installation; messages get the lines of brindlemoore itself.
int run(const Places& places, Request request, std::istream& keyboard, std::ostream& screen,
        std::ostream& messages);

}  // namespace brindle::front_door
