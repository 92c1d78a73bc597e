#pragma once
// ZK_START.COM (also m.com): runs the menu program again and again in the installation folder
// and acts on the batch and marker file that each run leaves.
#include <functional>
#include <iostream>
#include <string>

#include "platform/audit_log.hpp"

namespace brindle::dos {

// How the launcher waits between runs of the menu program that left no file: the seconds.
using LauncherPause = std::function<void(int seconds)>;
// Sleeps that many seconds.
void sleepSeconds(int seconds);
// How the launcher waits for a key after a selection that could not start: false when the
// idle logout's time passed first.
using LauncherKeyWait = std::function<bool()>;
// One key typed at the terminal, within BRINDLE_IDLE_LOGOUT's seconds when it is set; at once
// when standard input is no terminal.
bool waitForAnyKey();
// Where the launcher's audit lines go (the selections run): the system log.
using LauncherAudit = std::function<void(AuditFacility facility, const std::string& line)>;

// The pause before the next try after that many runs in a row that left no file (1, 2, 4 ...
// seconds, at most 30).
int pauseAfterCrashes(int crashes);

// The current folder is the installation folder. The menu program is MENU.EXE there (any
// case), else `menu` beside the launcher; the editor zk_conf.exe there, else `zk_conf` beside
// it; the interpreter the one COMSPEC names, else \COMMAND.COM of the current drive, else
// `command_com` beside it. Keyboard signals are ignored for the whole loop, so that no key
// ends it, and the menu, the editor and the interpreter start with them ignored too (the
// programs that a selection runs get them back). A run that leaves no file is tried again
// after a growing pause: only the exit marker ends the loop. It holds the session lock of the
// installation folder for its whole life; a second session on the same drive C: is told so in
// one line (and waits when BRINDLE_WAIT=1). After each selection an audit line says what ran,
// from the SHELL.XXX the menu left, with its status and seconds. A selection whose program
// could not be started (the interpreter's SHELL.ERR beside it) leaves its message on the
// screen with "Press any key to return to the menu" until waitForKey has had a key (the idle
// logout counts there too, and ends the session with 129). Messages
// go to `messages`. Returns 0 when a run asked to leave, 1 when the installation folder cannot
// be written, the menu program cannot be started at all, or another session holds the drive;
// 129 when the menu or the editor ended on the idle logout, without the exit command.
int runLauncher(std::ostream& messages = std::cerr, const LauncherPause& pause = sleepSeconds,
                const LauncherAudit& audit = sendToSystemLog,
                const LauncherKeyWait& waitForKey = waitForAnyKey);

}  // namespace brindle::dos
