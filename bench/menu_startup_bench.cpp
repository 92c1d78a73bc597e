// How long the menu program takes from the start of its process to its complete first main
// menu on a pseudo-terminal, and how much memory it holds while it waits there: for terminals
// of each kind, whose abilities the menu reads from terminfo and the locale.
//
// Usage: menu_startup_bench [runs]   (the program: $BRINDLE_BIN_DIR/menu, else the build's bin)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/menu_on_terminal.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using brindle::bench::MenuOnTerminal;
using brindle::bench::menuProgram;
using brindle::bench::readSome;
using brindle::bench::residentKilobytes;
using brindle::bench::startMenu;
using brindle::bench::writeDataFiles;

constexpr double BudgetMilliseconds = 5.0;
// The peak memory at the first frame: the terminal's abilities, the locale and the settings
// (read by brindlemoore, not here) may not raise it past this.
constexpr long BudgetKilobytes = 2560;
constexpr const char* Title = "Benchmark Menu";

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A terminal the menu starts on, and what the bottom right corner of a box looks like there.
struct TerminalKind {
    const char* term;
    const char* locale;
    const char* corner;
};
constexpr TerminalKind Kinds[] = {
    {"xterm-256color", "C.UTF-8", "═╝"},  // 16 colours, Unicode boxes
    {"linux", "C", "qj"},                 // 8 colours, the line-drawing set
    {"vt220", "C", "qj"},                 // no colours, the line-drawing set
};

// The whole first frame is there once the greeting, the control lines, the last selection and
// both bottom right corners (the frame's and the list box's) have arrived. (With 26 selections
// the box's top line covers the title.)
bool frameComplete(const std::string& output, const TerminalKind& kind) {
    return output.find("Welcome.....") != std::string::npos &&
           output.find("CTRL-X Exit") != std::string::npos &&
           output.find("Program Z") != std::string::npos && occurrences(output, kind.corner) >= 2;
}

struct Sample {
    double milliseconds = -1;
    long kilobytes = -1;
};

Sample runOnce(const std::string& program, const std::filesystem::path& folder,
               const TerminalKind& kind) {
    const auto started = Clock::now();
    const MenuOnTerminal menu = startMenu(program, folder, kind.term, kind.locale);
    const int master = menu.master;
    const pid_t child = menu.pid;

    Sample sample;
    std::string output;
    while (!frameComplete(output, kind)) {
        if (!readSome(master, output, 5000)) break;
    }
    if (frameComplete(output, kind)) {
        sample.milliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        sample.kilobytes = residentKilobytes(child);
    }

    // Leave the menu the user's way (Ctrl-X, no exit password), then collect the child.
    const char ctrlX = 0x18;
    if (::write(master, &ctrlX, 1) != 1) ::kill(child, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        readSome(master, output, 10);
    }
    ::close(master);
    std::error_code ignored;
    std::filesystem::remove(folder / "EXIT2DOS.XXX", ignored);
    std::filesystem::remove(folder / "EXIT2DOS.BAT", ignored);
    return sample;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

// Runs the menu on the kind of terminal and prints the figures; false when no run finished
// its frame.
bool measure(const std::string& program, const std::filesystem::path& folder,
             const TerminalKind& kind, int runs) {
    std::vector<double> times;
    std::vector<double> resident;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        const Sample sample = runOnce(program, folder, kind);
        if (sample.milliseconds < 0) {
            ++failures;
            continue;
        }
        times.push_back(sample.milliseconds);
        if (sample.kilobytes >= 0) resident.push_back(static_cast<double>(sample.kilobytes));
    }
    std::printf("TERM=%s LC_ALL=%s\n", kind.term, kind.locale);
    std::printf("  runs: %d, without a complete frame: %d\n", runs, failures);
    if (times.empty()) return false;
    const double median = percentile(times, 0.5);
    std::printf(
        "  time: median %.3f ms, min %.3f ms, p90 %.3f ms, max %.3f ms (budget %.1f ms: %s)\n",
        median, percentile(times, 0.0), percentile(times, 0.9), percentile(times, 1.0),
        BudgetMilliseconds, median < BudgetMilliseconds ? "within" : "OVER");
    if (!resident.empty()) {
        const double rss = percentile(resident, 0.5);
        std::printf("  resident while waiting: median %.0f kB, max %.0f kB (budget %ld kB: %s)\n",
                    rss, percentile(resident, 1.0), BudgetKilobytes,
                    rss <= static_cast<double>(BudgetKilobytes) ? "within" : "OVER");
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const std::string program = menuProgram();
    if (::access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "menu_startup_bench: no program at %s\n", program.c_str());
        return 1;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brindle-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    writeDataFiles(folder, Title, true);

    std::printf("menu start-up to first full main menu frame (%s)\n", program.c_str());
    bool framed = true;
    for (const TerminalKind& kind : Kinds) {
        framed = measure(program, folder, kind, runs) && framed;
    }
    std::filesystem::remove_all(folder);
    return framed ? 0 : 1;
}
