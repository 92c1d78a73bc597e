#pragma once
// Click reporting on terminals that can report the mouse: normal tracking (mode 1000) with the
// SGR encoding (mode 1006). A terminal without SGR reports in the X10 encoding of mode 1000.
#include <string_view>

namespace brindle {

inline constexpr std::string_view MouseReportingOn = "\x1b[?1000h\x1b[?1006h";
inline constexpr std::string_view MouseReportingOff = "\x1b[?1006l\x1b[?1000l";

// Whether the screens are to ask for clicks: BRINDLE_MOUSE=0 turns them off.
bool mouseReportingWanted();

// Turns click reporting off on the terminal at terminalFd, when its type (TERM) can report the
// mouse: a program ended by a signal may have left it on, and a shell would then read the
// clicks as typed text.
void turnMouseReportingOff(int terminalFd);

}  // namespace brindle
