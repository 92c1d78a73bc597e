// The round trip of one selection on a pseudo terminal: the key press, Shell.bat through the
// interpreter, a program that does nothing, and the menu's next complete frame. Prints the
// median and the spread over many runs against the budget of 20 ms.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/figures.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using brindle::bench::median;

constexpr int Runs = 60;
constexpr double BudgetMs = 20.0;
constexpr const char* Title = "Round Trip Menu";

std::string field(const std::string& text, std::size_t width) {
    std::string padded = text.substr(0, width);
    padded.resize(width, ' ');
    return padded;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// An installation with one selection A that runs C:\TOOLS\NOTHING.COM.
void prepareInstallation(const fs::path& driveC) {
    const fs::path home = driveC / "BRINDLE";
    fs::create_directories(home);
    fs::create_directories(driveC / "TOOLS");
    const std::string bin = BRINDLE_BIN_DIR;
    fs::copy_file(bin + "/menu", home / "MENU.EXE");
    fs::copy_file(bin + "/command_com", driveC / "COMMAND.COM");
    fs::copy_file("/bin/true", driveC / "TOOLS" / "NOTHING.COM");
    std::string colours = {1, 0, 15, 0, 14, 0, 7, 0};
    writeBytes(home / "MENU.CFG", field("Brindlemoore", 15) + field("1.00", 5) + field("", 33) +
                                      field("01-01-1992", 10) + field("", 45) + colours +
                                      field("", 25) + "N" + field(Title, 40) +
                                      field("Choose one", 30) + field("\\BRINDLE", 25) + "C");
    std::string records;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (letter == 'A')
            records += "A" + field("Nothing", 25) + "C" + field("\\TOOLS", 40) +
                       field("NOTHING", 25) + field("", 15);
        else
            records += std::string(1, letter) + field("", 106);
    }
    writeBytes(home / "MENU.MNU", records);
}

// Reads the terminal until the text has appeared in what was read since the last call.
bool readUntil(int terminal, const std::string& text, std::string& seen, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (seen.find(text) == std::string::npos) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd ready{terminal, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[65536];
        ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace

int main() {
    char pattern[] = "/tmp/brindle-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const fs::path work = pattern;
    const fs::path driveC = work / "C";
    prepareInstallation(driveC);

    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int terminal = -1;
    pid_t launcher = forkpty(&terminal, nullptr, nullptr, &size);
    if (launcher < 0) return 1;
    if (launcher == 0) {
        setenv("BRINDLE_DRIVE_C", driveC.c_str(), 1);
        setenv("COMSPEC", "C:\\COMMAND.COM", 1);
        setenv("TERM", "xterm", 1);
        if (chdir((driveC / "BRINDLE").c_str()) != 0) _exit(127);
        const std::string program = std::string(BRINDLE_BIN_DIR) + "/zk_start";
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    std::string seen;
    bool ok = readUntil(terminal, Title, seen, 5000);
    std::vector<double> timings;
    for (int run = 0; ok && run < Runs; ++run) {
        seen.clear();
        const auto start = Clock::now();
        ok = write(terminal, "a", 1) == 1 && readUntil(terminal, Title, seen, 5000);
        const auto end = Clock::now();
        timings.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    if (write(terminal, "\x18", 1) != 1) ok = false;  // Ctrl-X: leave the menu
    int status = 0;
    waitpid(launcher, &status, 0);
    close(terminal);
    std::error_code ignored;
    fs::remove_all(work, ignored);

    if (!ok || timings.empty()) {
        std::printf("selection round trip: the menu did not come back\n");
        return 1;
    }
    std::printf(
        "selection round trip over %zu runs: median %.2f ms, min %.2f ms, max %.2f ms "
        "(budget %.0f ms: %s)\n",
        timings.size(), median(timings), *std::min_element(timings.begin(), timings.end()),
        *std::max_element(timings.begin(), timings.end()), BudgetMs,
        median(timings) < BudgetMs ? "within" : "over");
    return 0;
}
