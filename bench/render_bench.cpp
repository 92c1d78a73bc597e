// What the terminal renderer writes and how long it takes: a full menu frame, one clock-line
// update, and the processor use of an idle key loop on a pseudo terminal.
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/renderer.hpp"
#include "platform/terminal_device.hpp"
#include "platform/terminfo.hpp"

using namespace brindle;
using Clock = std::chrono::steady_clock;

namespace {

// Rows and columns count from 1, as the callers use them. Nothing is clipped here, so the text
// must fit in the row from its start column. The cast keeps box bytes such as 0xCD from turning
// negative where char is signed.
void put(ScreenModel& screen, int row, int column, std::string_view text, int foreground,
         int background) {
    for (const char c : text) {
        screen.at(row, column++) = {static_cast<std::uint8_t>(c),
                                    makeAttribute(foreground, background), true};
    }
}

// The reading holds hundredths of a second since midnight: 3 270 000 becomes 32 700 seconds, shown
// as 09:05:00. The 19 characters fill columns 58 to 76, clear of the frame at column 80.
void putClock(ScreenModel& screen, const ClockReading& reading) {
    const std::int64_t seconds = reading.hundredths / 100;
    char text[32];
    // A 12-hour clock without AM or PM: hours 0 and 12 both show as 12, and 13 shows as 01.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d:%02d", reading.month, reading.day,
                  reading.year,
                  static_cast<int>(seconds / 3600 % 12 == 0 ? 12 : seconds / 3600 % 12),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    put(screen, 1, 58, text, 14, 1);
}

// A screen like the main menu: a double frame, a title, 26 entries, the clock line.
ScreenModel menuScreen() {
    ScreenModel screen;
    for (Cell& cell : screen.cells) cell = {' ', makeAttribute(15, 1), true};
    put(screen, 1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", 15, 1);
    for (int row = 2; row < 24; ++row) {
        put(screen, row, 1, "\xBA", 15, 1);
        put(screen, row, 80, "\xBA", 15, 1);
    }
    put(screen, 24, 1, "\xC8" + std::string(78, '\xCD') + "\xBC", 15, 1);
    put(screen, 2, 31, "B R I N D L E M O O R E", 14, 1);
    for (int entry = 0; entry < 26; ++entry) {
        const std::string line = std::string(1, static_cast<char>('A' + entry)) +
                                 "  Selection number " + std::to_string(entry + 1);
        // Two columns of 13 entries in rows 4 to 16: entry 12 (M) ends the left one at row 16,
        // entry 13 (N) starts the right one at row 4, column 42.
        put(screen, 4 + entry % 13, entry < 13 ? 4 : 42, line, 11, 1);
    }
    put(screen, 18, 4, "Press the letter of a selection", 10, 1);
    putClock(screen, {1992, 12, 23, 9 * 360000 + 5 * 6000});
    return screen;
}

// The terminal of today: xterm's 256-colour entry with Unicode box characters.
const TerminalCapabilities& xterm() {
    // Looked up once, on the first call; later calls return the same object, so the timed loops
    // don't pay for the lookup.
    static const TerminalCapabilities capabilities = [] {
        TerminalDescription description =
            describeTerminal("xterm-256color", "utf8", LocaleEncoding::plain());
        if (!description.capabilities) {
            std::fprintf(stderr, "render_bench: %s\n", description.refusal.c_str());
            std::exit(1);
        }
        return *description.capabilities;
    }();
    return capabilities;
}

// The mean over all rounds, with the loop's own cost in it. The work gets the round number, from
// 0, and rounds must be above 0.
template <typename Work>
double microsecondsEach(int rounds, Work work) {
    const auto start = Clock::now();
    for (int round = 0; round < rounds; ++round) work(round);
    const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
    return spent.count() / rounds;
}

void fullFrame() {
    const ScreenModel screen = menuScreen();
    // This untimed render gives the byte count and also makes the first xterm() call before the
    // clock starts.
    const std::size_t bytes = Renderer(xterm()).render(screen, {}).size();
    std::size_t sink = 0;
    const double each = microsecondsEach(2000, [&](int) {
        // A new renderer each round, so that no frame drawn earlier is carried over; its
        // construction is part of the time.
        Renderer renderer(xterm());
        sink += renderer.render(screen, {}).size();
    });
    std::printf("full frame:        %6zu bytes  %8.2f us per render\n", bytes, each);
    if (sink == 0) std::printf("(nothing rendered)\n");
}

void clockUpdate() {
    ScreenModel screen = menuScreen();
    Renderer renderer(xterm());
    // Draws the whole frame before timing, so its bytes don't count towards the largest update.
    renderer.render(screen, {});
    std::size_t largest = 0;
    const double each = microsecondsEach(20000, [&](int round) {
        // One second later each round, starting at 09:05:01 because 09:05:00 is already drawn. The
        // 20 000 rounds pass 09:59:59 to 10:00:00, where all six digits change, and the budget is
        // held against the largest update.
        putClock(screen, {1992, 12, 23, 9 * 360000 + 5 * 6000 + (round + 1) * 100});
        largest = std::max(largest, renderer.render(screen, {}).size());
    });
    std::printf("clock-line update: %6zu bytes  %8.2f us per render  (budget 40 bytes: %s)\n",
                largest, each, largest <= 40 ? "kept" : "EXCEEDED");
}

// The child: an idle key loop with the clock line redrawn on every pass, as the menu runs it.
[[noreturn]] void idleLoop(double seconds) {
    {
        // The inner block destroys the device before _exit, which runs no destructors.
        auto device = TerminalDevice::open("render_bench");
        ScreenModel screen = menuScreen();
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            putClock(screen, device->now());
            device->present(screen);
            device->pollKey();
        }
    }
    // Unlike exit, this doesn't flush stdio buffers copied from the parent at the fork, which
    // would repeat its output on the pseudo terminal.
    _exit(0);
}

void idleProcessorUse() {
    constexpr double Seconds = 3.0;
    int master = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        std::printf("idle key loop: no pseudo terminal available\n");
        return;
    }
    if (child == 0) idleLoop(Seconds);
    std::size_t written = 0;
    bool reaped = false;
    // Reading keeps the terminal's buffer from filling and blocking the child, which would lower
    // its measured use. The 200 ms limit lets waitpid run even when nothing arrives.
    while (!reaped) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 200) > 0) {
            char buffer[4096];
            const ssize_t count = read(master, buffer, sizeof buffer);
            if (count <= 0) break;
            written += static_cast<std::size_t>(count);
        }
        reaped = waitpid(child, nullptr, WNOHANG) == child;
    }
    // A read that ends the loop leaves the child uncollected, so wait for it here.
    if (!reaped) waitpid(child, nullptr, 0);
    close(master);
    rusage usage{};
    // Counts only children already waited for, so it must follow the waitpid calls. The child's
    // start-up is included.
    getrusage(RUSAGE_CHILDREN, &usage);
    const double busy = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const double percent = 100.0 * busy / Seconds;
    std::printf(
        "idle key loop:     %6.3f %% of one core over %.0f s, %zu bytes to the terminal "
        "(budget below 1 %%: %s)\n",
        percent, Seconds, written, percent < 1.0 ? "kept" : "EXCEEDED");
}

}  // namespace

// An exceeded budget is only printed; the exit status stays 0.
int main() {
    fullFrame();
    clockUpdate();
    idleProcessorUse();
    return 0;
}
