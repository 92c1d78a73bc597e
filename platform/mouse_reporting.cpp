#include "platform/mouse_reporting.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/terminal_guard.hpp"
#include "platform/terminfo.hpp"

namespace brindle {

bool mouseReportingWanted() {
    const char* setting = std::getenv("BRINDLE_MOUSE");
    return setting == nullptr || std::string_view(setting) != "0";
}

void turnMouseReportingOff(int terminalFd) {
    if (terminalFd < 0 || ::isatty(terminalFd) == 0) return;
    if (!terminalReportsMouse(std::getenv("TERM"))) return;
    writeAllBytes(terminalFd, MouseReportingOff);
}

}  // namespace brindle
