// The processor time and memory of many idle menus: menu programs (100 by default), each on a
// pseudo-terminal of its own and with a folder (drive C:) of its own, wait on their main menu
// for 10 s; once with the clock line shown and once without. Their processor time together is
// given as a share of one core, also scaled to 300 sessions, the figure the budgets are for.
//
// Usage: sessions_bench [sessions] [seconds]   (the program: $BRINDLE_BIN_DIR/menu, else the
// build's bin)
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/menu_on_terminal.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using brindle::bench::MenuOnTerminal;

constexpr int BudgetSessions = 300;
constexpr double BudgetPercentWithClock = 0.5;
constexpr double BudgetPercentWithoutClock = 0.05;
// Idle with the clock: at most this many times the floor, the least any program needs to keep
// a clock on its terminal.
constexpr double BudgetTimesFloor = 1.2;

// Processor time of the process so far, in seconds: the scheduler's nanoseconds when the
// kernel keeps them, else the clock ticks of /proc/<pid>/stat.
double processorSeconds(pid_t pid) {
    const std::string folder = "/proc/" + std::to_string(pid);
    std::ifstream schedule(folder + "/schedstat");
    double nanoseconds = 0;
    if (schedule >> nanoseconds) return nanoseconds / 1e9;
    std::ifstream stat(folder + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // state is field 3 of the line; utime and stime are fields 14 and 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

bool mainMenuShown(const std::string& output) {
    return output.find("CTRL-X Exit") != std::string::npos &&
           output.find("Program Z") != std::string::npos;
}

struct Round {
    int started = 0;
    double percentOfOneCore = 0;
    long kilobytes = 0;
};

// Leaves each menu the user's way (Ctrl-X, no exit password) and collects it.
void endMenus(std::vector<MenuOnTerminal>& menus) {
    const char ctrlX = 0x18;
    for (const MenuOnTerminal& menu : menus) {
        if (::write(menu.master, &ctrlX, 1) != 1) ::kill(menu.pid, SIGTERM);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (const MenuOnTerminal& menu : menus) {
        int status = 0;
        std::string ignored;
        while (::waitpid(menu.pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                ::kill(menu.pid, SIGKILL);
                ::waitpid(menu.pid, &status, 0);
                break;
            }
            brindle::bench::readSome(menu.master, ignored, 10);
        }
        ::close(menu.master);
    }
}

// The processor time that the processes take together over the seconds, after half a second
// to settle, as a share of one core.
double percentOfOneCore(const std::vector<MenuOnTerminal>& processes, int seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<double> before;
    for (const MenuOnTerminal& process : processes) before.push_back(processorSeconds(process.pid));
    const auto from = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    double used = 0;
    for (std::size_t i = 0; i < processes.size(); ++i)
        used += processorSeconds(processes[i].pid) - before[i];
    const double elapsed = std::chrono::duration<double>(Clock::now() - from).count();
    return 100.0 * used / elapsed;
}

Round runRound(const std::string& program, const std::filesystem::path& root, int sessions,
               int seconds, bool clockShown) {
    std::vector<MenuOnTerminal> menus;
    Round round;
    for (int i = 0; i < sessions; ++i) {
        const std::filesystem::path folder =
            root / ((clockShown ? "clock-" : "plain-") + std::to_string(i));
        std::filesystem::create_directories(folder);
        brindle::bench::writeDataFiles(folder, "Session Menu", clockShown);
        menus.push_back(brindle::bench::startMenu(program, folder));
    }
    for (const MenuOnTerminal& menu : menus) {
        std::string output;
        while (!mainMenuShown(output) && brindle::bench::readSome(menu.master, output, 10000)) {
        }
        if (mainMenuShown(output)) ++round.started;
    }
    // Idle from here on: only the clock line, when shown, changes.
    round.percentOfOneCore = percentOfOneCore(menus, seconds);
    for (const MenuOnTerminal& menu : menus)
        round.kilobytes += brindle::bench::residentKilobytes(menu.pid);
    endMenus(menus);
    return round;
}

// The least that any program can use to keep a clock going on its terminal while it waits for
// a key: processes that only wait on their terminal until the next whole second, all of them
// to the same instant as the menus do, and write the new figure, over and over. The menus' figure
// with the clock is to be read beside it: on a virtual machine the wake-ups alone may be over the
// budget.
double floorPercentOfOneCore(int sessions, int seconds) {
    std::vector<MenuOnTerminal> sleepers;
    for (int i = 0; i < sessions; ++i) {
        int master = -1;
        int slave = -1;
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(master);
            for (;;) {
                timespec now{};
                ::clock_gettime(CLOCK_REALTIME, &now);
                const long left = 1'000'000'000 - now.tv_nsec;
                const timespec untilNextSecond{left / 1'000'000'000, left % 1'000'000'000};
                pollfd keyboard{slave, POLLIN, 0};
                ::ppoll(&keyboard, 1, &untilNextSecond, nullptr);
                if (::write(slave, "\x1b[1;68H5", 8) != 8) ::_exit(1);
            }
        }
        ::close(slave);
        sleepers.push_back({pid, master});
    }
    const double percent = percentOfOneCore(sleepers, seconds);
    for (const MenuOnTerminal& sleeper : sleepers) {
        ::kill(sleeper.pid, SIGKILL);
        ::waitpid(sleeper.pid, nullptr, 0);
        ::close(sleeper.master);
    }
    return percent;
}

void report(const char* what, const Round& round, int sessions, double budget) {
    const double scaled = round.percentOfOneCore * BudgetSessions / std::max(1, sessions);
    std::printf(
        "  %s: %d of %d menus up; %.4f %% of one core together, %.4f %% for %d "
        "(budget %.2f %%: %s); resident %ld kB together, %ld kB each\n",
        what, round.started, sessions, round.percentOfOneCore, scaled, BudgetSessions, budget,
        scaled <= budget ? "within" : "OVER", round.kilobytes,
        round.kilobytes / std::max(1, sessions));
}

}  // namespace

int main(int argc, char** argv) {
    const int sessions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const std::string program = brindle::bench::menuProgram();
    if (::access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "sessions_bench: no program at %s\n", program.c_str());
        return 1;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brindle-sessions-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path root = pattern;
    std::printf("%d idle main menus for %d s each round (%s)\n", sessions, seconds,
                program.c_str());
    const Round withClock = runRound(program, root, sessions, seconds, true);
    report("clock line shown", withClock, sessions, BudgetPercentWithClock);
    const Round withoutClock = runRound(program, root, sessions, seconds, false);
    report("no clock line", withoutClock, sessions, BudgetPercentWithoutClock);
    const double floor = floorPercentOfOneCore(sessions, seconds);
    std::printf(
        "  floor on this machine: %d bare processes that wait on their terminal, wake each second "
        "and write to it: %.4f %% of one core, %.4f %% for %d\n",
        sessions, floor, floor * BudgetSessions / sessions, BudgetSessions);
    if (floor > 0) {
        const double ratio = withClock.percentOfOneCore / floor;
        std::printf("  clock line against the floor: %.2f times (budget %.1f: %s)\n", ratio,
                    BudgetTimesFloor, ratio <= BudgetTimesFloor ? "within" : "OVER");
    }
    std::filesystem::remove_all(root);
    return withClock.started == sessions && withoutClock.started == sessions ? 0 : 1;
}
