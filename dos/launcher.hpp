#pragma once
// ZK_START.COM (also m.com): runs the menu program again and again in the installation folder
// and acts on the batch and marker file that each run leaves.
#include <iostream>

namespace brindle::dos {

// Runs of the menu program in a row that leave no file before the launcher gives up.
inline constexpr int CrashesBeforeStop = 3;

// The current folder is the installation folder. The menu program is MENU.EXE there (any
// case), else `menu` beside the launcher; the editor zk_conf.exe there, else `zk_conf` beside
// it; the interpreter the one COMSPEC names, else \COMMAND.COM of the current drive, else
// `command_com` beside it. Keyboard signals are ignored for the whole loop, so that no key
// ends it. It holds the session lock of the installation folder for its whole life; a second
// session on the same drive C: is told so in one line (and waits when BRINDLE_WAIT=1).
// Messages go to `messages`. Returns 0 when a run asked to leave, 1 when it gave up or another
// session holds the drive.
int runLauncher(std::ostream& messages = std::cerr);

}  // namespace brindle::dos
