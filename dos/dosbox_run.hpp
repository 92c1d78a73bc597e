#pragma once
// DOS programs (a .COM, or an .EXE with an "MZ" header) run in DOSBox: every mapped drive
// mounted on its host folder, the interpreter's current drive and folder set, the program run
// with its command tail, and its exit code brought back as the errorlevel. What runs is worked
// out first (dosbox_plan.hpp); this carries it out in a folder of its own.
#include <ostream>

#include "dos/dosbox_plan.hpp"
#include "platform/drives.hpp"

namespace brindle::dos {

// Runs the program and returns its exit code as the errorlevel; 1 with one line on `messages`
// when it cannot run (no DOSBox, no display, a drive that DOSBox cannot reach).
int runDosProgram(const DosProgramCall& call, const DriveTable& drives, const DosboxHost& host,
                  std::ostream& messages);

}  // namespace brindle::dos
