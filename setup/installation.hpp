#pragma once
// zk_setup: the notice screen, the installation steps with their progress screen, the
// configuration editor and the success message.
#include "shared/console.hpp"

namespace brindle {

enum class InstallationEnd {
    Refused,   // started without the launch token
    Aborted,   // Esc on the notice screen
    Finished,  // every step done and the editor left
    Failed,    // stopped by a file or command error, reported on the screen
};

struct InstallationOptions {
    // Whether the error report waits for a key ("Hit any key to return to system"): only
    // when the keyboard and the screen are a terminal, not when they are redirected.
    bool interactive = true;
};

InstallationEnd RunInstallation(Console& console, const InstallationOptions& options = {});

}  // namespace brindle
