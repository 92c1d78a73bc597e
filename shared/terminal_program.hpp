#pragma once
// The start of the programs that own the screen: the terminal is opened inside the caller's
// error handling (programMain), so that a terminal that cannot be used ends in one line.
#include <functional>
#include <string>
#include <vector>

#include "shared/console.hpp"

namespace brindle {

// Throws the one line saying why, when standard input and output cannot show the screens: the
// programs that write to drive C: before they open the terminal ask first, so that a terminal
// they cannot use leaves the drive as it was.
void requireUsableTerminal();

// Opens the terminal as the PC screen, runs screens on a console with the command tail and
// gives the terminal back before returning or throwing. A run ended by the idle logout
// returns IdleLogoutStatus.
int runOnTerminal(const std::string& programName, const std::vector<std::string>& commandTail,
                  const std::function<int(Console&)>& screens);

// The same for a run whose keyboard input or screen output is redirected: no terminal is
// taken over, and the screen that the program leaves is written to standard output as text.
int runRedirected(const std::vector<std::string>& commandTail,
                  const std::function<int(Console&)>& screens);

}  // namespace brindle
