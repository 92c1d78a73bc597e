#pragma once
// The configuration editor zk_conf as a library entry, so that tests can drive it through a
// scripted device and the program's main only wires up the terminal.
#include "shared/console.hpp"

namespace brindle {

// Runs the editor from its start-up to its end: the choice screen and the screens behind it.
// Any error ends it through the fatal error screen; it returns normally but for the idle
// logout (BRINDLE_IDLE_LOGOUT), which throws IdleLogout.
void StartEditor(Console& console);

// Whether the start-up finds MENU.CFG and MENU.MNU in the current folder, by the checks it
// makes itself; without them it only shows fatal error #01.
bool editorFilesPresent();

// The editor's fatal error screen: #01 any error, #02 a MENU.CFG of another format version.
// Draws the screen and returns; the caller then ends the program.
void ShowEditorFatalError(Console& console, int number);

}  // namespace brindle
