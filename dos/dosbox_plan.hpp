#pragma once
// A DOSBox run worked out before anything is written or started: the drives DOSBox mounts, the
// [autoexec] that mounts them and the batch file that runs the program and keeps its exit code.
// Working it out reads the drive folders but changes nothing; dosbox_run.hpp carries it out.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/drives.hpp"

namespace brindle::dos {

// What the host offers for a DOSBox run.
struct DosboxHost {
    std::string program;       // the DOSBox executable; "" when none is installed
    std::string named;         // the BRINDLE_DOSBOX that named it, "" when none did
    bool hasDisplay = false;   // DISPLAY, WAYLAND_DISPLAY or an explicit SDL_VIDEODRIVER
    std::string userSettings;  // host path of C:\BRINDLE\DOSBOX.CONF, "" when there is none

    // BRINDLE_DOSBOX (a path or a name on the host PATH), else "dosbox" on the host PATH.
    static DosboxHost fromEnvironment(const DriveTable& drives);
};

struct DosProgramCall {
    std::string hostPath;   // the program file
    std::string arguments;  // the command tail as typed after the name, its blank included
    DosLocation current;    // the interpreter's current drive and folder
};

// The letter a drive has inside DOSBox: its own, but for Z:, which is DOSBox's own drive; the
// host root takes the highest letter from Y: down that no drive uses.
std::optional<char> dosboxLetter(char drive, const DriveTable& drives);

// The file in the run's own folder that RUN.BAT leaves the errorlevel in.
inline constexpr const char* DosboxErrorLevelFile = "ERRLEVEL.TXT";

// One DOSBox drive and the host folder behind it; none for the run's own folder, which holds
// RUN.BAT and the errorlevel file.
struct DosboxMount {
    char letter = 0;
    std::optional<std::string> hostFolder;

    bool operator==(const DosboxMount&) const = default;
};

struct DosboxPlan {
    std::string programName;          // the program's file name as DOS shows it
    std::vector<DosboxMount> mounts;  // in the order DOSBox mounts them
    char runLetter = 0;               // the drive of the run's own folder
    std::string batch;                // RUN.BAT, in CR LF lines

    // DOSBox's [autoexec] for a run whose own folder is runFolder: each drive mounted through
    // its link there (mountLink) without a word, the screen cleared of DOSBox's banner, then
    // RUN.BAT started, so that the window shows only the program's own output.
    std::string autoexec(const std::string& runFolder) const;
};

// The link in the run's folder that a drive is mounted through, a name of our own, so that no
// host path is ever quoted to DOSBox.
std::string mountLink(const std::string& runFolder, char letter);

// The run of call's program, or nothing when it cannot run; each problem (no DOSBox, no
// display, no free drive letters, a drive folder that is not there) is one line on messages.
// Throws DosError when a folder that needs a letter of its own finds none left.
std::optional<DosboxPlan> planDosboxRun(const DosProgramCall& call, const DriveTable& drives,
                                        const DosboxHost& host, std::ostream& messages);

// The text of a settings file without its [autoexec] section: what runs is ours to say.
std::string settingsWithoutAutoexec(const std::string& settings);

}  // namespace brindle::dos
