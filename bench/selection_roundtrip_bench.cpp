// The round trip of one selection on a pseudo terminal: the key press, Shell.bat through the
// interpreter, a program that does nothing, and the menu's next complete frame. Prints the
// median and the spread over many runs; where dialog is installed, the same round trip of its
// peer beside it, a dash loop around dialog --menu running the same program, and the ratio of
// the two medians against the budget: no slower than the peer.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/figures.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using brindle::bench::median;

constexpr int Runs = 60;
constexpr double BudgetRatio = 1.0;
constexpr const char* Title = "Round Trip Menu";

std::string field(const std::string& text, std::size_t width) {
    std::string padded = text.substr(0, width);
    padded.resize(width, ' ');
    return padded;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// An installation with one selection A that runs C:\TOOLS\NOTHING.COM; its programs are links
// to the built ones, as brindlemoore places them.
void prepareInstallation(const fs::path& driveC) {
    const fs::path home = driveC / "BRINDLE";
    fs::create_directories(home);
    fs::create_directories(driveC / "TOOLS");
    const std::string bin = BRINDLE_BIN_DIR;
    fs::create_symlink(bin + "/menu", home / "MENU.EXE");
    fs::create_symlink(bin + "/command_com", driveC / "COMMAND.COM");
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

// Starts the program on a new pseudo terminal of 80 x 25 in the folder, with the variables set.
pid_t startOnTerminal(int& terminal, const fs::path& folder,
                      const std::vector<std::string>& command,
                      const std::vector<std::pair<std::string, std::string>>& variables) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
    if (child != 0) return child;
    for (const auto& [name, value] : variables) setenv(name.c_str(), value.c_str(), 1);
    setenv("TERM", "xterm", 1);
    if (chdir(folder.c_str()) != 0) _exit(127);
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    execv(arguments[0], arguments.data());
    _exit(127);
}

// A menu on its pseudo terminal, with the key that runs the selection and the one that leaves.
struct Session {
    int terminal = -1;
    pid_t child = -1;
    std::string key;
    std::string leave;
    bool ok = false;
    std::vector<double> timings;
};

// Waits for the first frame.
void startTiming(Session& session) {
    std::string seen;
    session.ok = session.child > 0 && readUntil(session.terminal, Title, seen, 5000);
}

// Presses the key and times until the title is shown anew.
void timeOneRoundTrip(Session& session) {
    if (!session.ok) return;
    std::string seen;
    const auto start = Clock::now();
    session.ok = write(session.terminal, session.key.data(), session.key.size()) ==
                     static_cast<ssize_t>(session.key.size()) &&
                 readUntil(session.terminal, Title, seen, 5000);
    const auto end = Clock::now();
    if (session.ok)
        session.timings.push_back(std::chrono::duration<double, std::milli>(end - start).count());
}

// Leaves the menu and collects its process; the timings stay only when every round trip came
// back.
void finish(Session& session) {
    if (session.child <= 0) return;
    if (write(session.terminal, session.leave.data(), session.leave.size()) !=
        static_cast<ssize_t>(session.leave.size()))
        kill(session.child, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    std::string drained;
    while (waitpid(session.child, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(session.child, SIGKILL);
            waitpid(session.child, &status, 0);
            break;
        }
        readUntil(session.terminal, "\x01", drained, 10);  // keeps the terminal drained
    }
    close(session.terminal);
    if (!session.ok) session.timings.clear();
}

void report(const char* what, const std::vector<double>& timings) {
    std::printf("%s over %zu runs: median %.2f ms, min %.2f ms, max %.2f ms\n", what,
                timings.size(), median(timings), *std::min_element(timings.begin(), timings.end()),
                *std::max_element(timings.begin(), timings.end()));
}

// The peer: dash runs dialog --menu with one entry, and the same program when it is chosen
// (Enter), until dialog is left (Esc).
Session startPeer(const fs::path& work, const std::string& dialog) {
    const fs::path script = work / "peer.sh";
    writeBytes(script,
               "while :; do\n"
               "  choice=$(" +
                   dialog + " --title '" + Title +
                   "' --menu Choose 10 40 1 a Nothing 3>&1 1>&2 2>&3) || exit 0\n"
                   "  /bin/true\n"
                   "done\n");
    Session peer;
    peer.key = "\r";
    peer.leave = "\x1b";
    peer.child =
        startOnTerminal(peer.terminal, work, {"/bin/dash", script.string()}, {{"ESCDELAY", "25"}});
    return peer;
}

std::string programOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return "";
}

}  // namespace

int main() {
    char pattern[] = "/tmp/brindle-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const fs::path work = pattern;
    const fs::path driveC = work / "C";
    prepareInstallation(driveC);

    Session ours;
    ours.key = "a";
    ours.leave = "\x18";  // Ctrl-X
    const std::string launcher = std::string(BRINDLE_BIN_DIR) + "/zk_start";
    ours.child =
        startOnTerminal(ours.terminal, driveC / "BRINDLE", {launcher},
                        {{"BRINDLE_DRIVE_C", driveC.string()}, {"COMSPEC", "C:\\COMMAND.COM"}});
    const std::string dialog = programOnPath("dialog");
    const bool withPeer = !dialog.empty() && access("/bin/dash", X_OK) == 0;
    Session peer = withPeer ? startPeer(work, dialog) : Session{};
    startTiming(ours);
    if (withPeer) startTiming(peer);
    // Side by side, one round trip of each in turn, so that both meet the same load.
    for (int run = 0; run < Runs; ++run) {
        timeOneRoundTrip(ours);
        if (withPeer) timeOneRoundTrip(peer);
    }
    finish(ours);
    finish(peer);
    const std::vector<double>& timings = ours.timings;
    std::error_code ignored;
    fs::remove_all(work, ignored);

    if (timings.empty()) {
        std::printf("selection round trip: the menu did not come back\n");
        return 1;
    }
    report("selection round trip", timings);
    if (peer.timings.empty()) {
        std::printf("peer (dash loop around dialog --menu): %s\n",
                    dialog.empty() ? "dialog is not installed" : "did not come back");
        return 0;
    }
    report("peer, a dash loop around dialog --menu", peer.timings);
    const double ratio = median(timings) / median(peer.timings);
    std::printf("ratio of the medians: %.2f (budget %.1f: %s)\n", ratio, BudgetRatio,
                ratio <= BudgetRatio ? "within" : "OVER");
    return 0;
}
