#pragma once
// The menu program: start-up, the main menu and its submenus, the password gates and the files
// left for the launcher. Every way out returns here; the program then ends with status 0.
#include "shared/console.hpp"

namespace brindle {

// One whole run over the console (its command tail may hold the re-entry token). Returns when
// the program ends; the lock-out never returns; the idle logout (BRINDLE_IDLE_LOGOUT) throws
// IdleLogout.
void RunMenuProgram(Console& console);

}  // namespace brindle
