#pragma once
// The menu program: start-up, the main menu and its submenus, the password gates and the files
// left for the launcher. Every way out returns here; the program then ends with status 0.
#include "shared/console.hpp"

namespace brindle {

struct MenuOptions {
    // A front-door session (BRINDLE_FRONT_DOOR=1): Ctrl-S without a configuration password
    // opens nothing there; the short alarm sounds.
    bool frontDoor = false;
};

// One whole run over the console (its command tail may hold the re-entry token). Returns when
// the program ends; the lock-out never returns; the idle logout (BRINDLE_IDLE_LOGOUT) throws
// IdleLogout.
void RunMenuProgram(Console& console, const MenuOptions& options = {});

}  // namespace brindle
