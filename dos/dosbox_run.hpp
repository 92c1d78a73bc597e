#pragma once
// DOS programs (a .COM, or an .EXE with an "MZ" header) run in DOSBox: every mapped drive
// mounted on its host folder, the interpreter's current drive and folder set, the program run
// with its command tail, and its exit code brought back as the errorlevel.
#include <optional>
#include <ostream>
#include <string>

#include "platform/drives.hpp"

namespace brindle::dos {

// What the host offers for a DOSBox run.
struct DosboxHost {
    std::string program;       // the DOSBox executable; "" when none is installed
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

// Runs the program and returns its exit code as the errorlevel; 1 with one line on `messages`
// when it cannot run (no DOSBox, no display, a drive that DOSBox cannot reach).
int runDosProgram(const DosProgramCall& call, const DriveTable& drives, const DosboxHost& host,
                  std::ostream& messages);

}  // namespace brindle::dos
