#pragma once
// What the benchmarks share to run the menu program on a pseudo-terminal of 80 x 25: an
// installation's data files, the start under forkpty, reading what it shows, and its memory.
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "setup/initial_data.hpp"
#include "shared/configuration.hpp"
#include "shared/selection.hpp"

namespace brindle::bench {

// The menu program: $BRINDLE_BIN_DIR/menu, else the build's one.
inline std::string menuProgram() {
    const char* folder = std::getenv("BRINDLE_BIN_DIR");
    return std::string(folder != nullptr ? folder : BRINDLE_BIN_DIR) + "/menu";
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A full installation's data files in folder: 26 selections "Program A" to "Program Z", so
// the first frame is the largest one; the clock line shown or not.
inline void writeDataFiles(const std::filesystem::path& folder, const std::string& title,
                           bool clockShown = false) {
    ConfigurationValues values = InitialConfiguration(InstallationDirectory);
    values.MenuTitle = title;
    values.MenuGreeting = "Welcome";
    values.ShowDateTime = clockShown ? "Y" : "N";
    const ConfigurationRecord record = EncodeConfiguration(values, "01-01-1992");
    writeBytes(folder / "MENU.CFG", std::string(record.begin(), record.end()));

    std::string menu;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        SelectionRecord selection = blankSelection(letter);
        setFieldText(selection, SelectionField::Description, std::string("Program ") + letter);
        setFieldText(selection, SelectionField::Drive, "C");
        menu.append(selection.bytes.begin(), selection.bytes.end());
    }
    writeBytes(folder / "MENU.MNU", menu);
}

inline long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Appends what the terminal shows within the time; false when nothing came.
inline bool readSome(int master, std::string& output, int timeoutMs) {
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) return false;
    char buffer[8192];
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) return false;
    output.append(buffer, static_cast<std::size_t>(got));
    return true;
}

struct MenuOnTerminal {
    pid_t pid = -1;
    int master = -1;
};

// Starts the menu program in folder on a new pseudo-terminal of that type, in that locale.
inline MenuOnTerminal startMenu(const std::string& program, const std::filesystem::path& folder,
                                const char* term = "xterm-256color",
                                const char* locale = "C.UTF-8") {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    MenuOnTerminal menu;
    menu.pid = ::forkpty(&menu.master, nullptr, nullptr, &size);
    if (menu.pid < 0) {
        std::perror("forkpty");
        std::exit(1);
    }
    if (menu.pid == 0) {
        if (::chdir(folder.c_str()) != 0) _exit(126);
        // The menu reads this terminal's abilities from terminfo, as on any start.
        ::setenv("TERM", term, 1);
        ::setenv("LC_ALL", locale, 1);
        ::execl(program.c_str(), "menu", static_cast<char*>(nullptr));
        _exit(127);
    }
    return menu;
}

}  // namespace brindle::bench
