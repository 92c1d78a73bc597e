#pragma once
// brindlemoore, the one command a user types: installs Brindlemoore into the user's drive C:
// the first time (through the install launcher), brings the installed programs up to date on
// every later run and starts C:\MENU.BAT through the command interpreter; or opens the
// configuration editor.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.hpp"
#include "shared/console.hpp"

namespace brindle::front_door {

enum class Request {
    Menu,       // install when needed, then the menu
    Configure,  // the configuration editor of the installation
};

// Runs screens on a console and returns their status: on the terminal (runOnTerminal), or in
// the tests on a scripted device.
using ScreenRun = std::function<int(const std::function<int(Console&)>& screens)>;
ScreenRun onTerminal();

struct Places {
    DriveTable drives;
    std::filesystem::path programs;  // the folder of foldgate and the other built programs
    // A front-door session (a login shell, an sshd ForceCommand) never shows the installer or
    // the editor to a user without an installation.
    bool frontDoor = false;
    std::filesystem::path templateFolder;  // the administrator's template; empty: none
    // Where the password gates before the editor are shown; opened only when one is set.
    ScreenRun screens = onTerminal();
};

// Set for the programs that a front-door session starts.
inline constexpr const char* FrontDoorVariable = "BRINDLE_FRONT_DOOR";

// The one line of a front-door session for an account without an installation or template.
inline constexpr const char* NoMenuYet =
    "brindlemoore: this account has no menu yet; the system administrator sets one up (see "
    "brindlemoore(1), TEMPLATE)";

// How brindlemoore was called. As a login shell (chsh), login and sshd start it with a "-"
// before its name, or with -l; sshd passes a command that the client asked for with -c (its
// own call of a shell), and with a ForceCommand in SSH_ORIGINAL_COMMAND. Such a command is
// never run: the menu comes up instead, and a file copy is refused.
struct ShellCall {
    bool login = false;                    // a front-door session
    std::optional<std::string> requested;  // the command asked for, never run
    std::vector<std::string> arguments;    // the rest, brindlemoore's own command line
};

inline constexpr const char* FrontDoorOption = "--front-door";

ShellCall readShellCall(std::string_view name, const std::vector<std::string>& arguments,
                        std::string_view sshOriginalCommand);

// Whether a requested command is a file copy: the server side of scp, sftp or rsync.
bool asksForFileCopy(std::string_view command);

// The one line that refuses a file copy.
std::string fileCopyRefusal();

// The folder of the system's programs for a brindlemoore that lies in commandFolder: that
// folder itself in a build tree (foldgate beside it), else ../libexec/brindlemoore, where
// the installation puts them.
std::filesystem::path programFolderFor(const std::filesystem::path& commandFolder);

// Enters a folder for the life of the object, since the menu's start-up and the data file
// routines work in the current one; the folder before comes back at the end.
class InFolder {
  public:
    explicit InFolder(const std::filesystem::path& folder);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    bool entered() const { return entered_; }

  private:
    std::filesystem::path previous_;
    bool entered_ = false;
};

// Whether drive C: holds an installation: C:\BRINDLE\MENU.CFG is there.
bool isInstalled(const DriveTable& drives);

// Makes the programs run their commands as DOS does, through C:\COMMAND.COM (COMSPEC).
void useSystemInterpreter(const DriveTable& drives);

// When the menu program cannot get past its start-up on this installation (its fatal errors
// #01 for a missing file, #02, #03), the one line that tells the user what to do.
std::optional<std::string> startupAdvice(const DriveTable& drives);

// The same as run, for a drive C: that is not the template itself.
int runOn(const Places& places, Request request, std::istream& keyboard, std::ostream& screen,
          std::ostream& messages);

// Does what the request asks and returns the exit status. keyboard and screen carry the
// "Press Enter" after a first installation; messages get the lines of brindlemoore itself.
int run(const Places& places, Request request, std::istream& keyboard, std::ostream& screen,
        std::ostream& messages);

}  // namespace brindle::front_door
