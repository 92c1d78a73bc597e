// The time from the interpreter's start to a DOS program's exit and back: COMMAND.COM /C runs a
// .COM that exits at once, through DOSBox (headless), as a median over 20 runs, printed beside
// the same for a host program. DOSBox's own start-up is most of it; there is no budget.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "platform/process.hpp"
#include "tests/support/dos_programs.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using brindle::bench::median;

constexpr int Runs = 20;

// Milliseconds of each run of COMMAND.COM /C <command> in drive C:; empty when one fails.
std::vector<double> timeCommand(const fs::path& driveC, const std::string& command) {
    const std::string interpreter = std::string(BRINDLE_BIN_DIR) + "/command_com";
    brindle::SpawnOptions options;
    options.workingDirectory = driveC.string();
    options.outputFile = (driveC / "OUTPUT.TXT").string();
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        const auto start = Clock::now();
        const int status = brindle::spawnAndWait(interpreter, {"/C", command}, options);
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        if (status != 0) return {};
        times.push_back(took.count());
    }
    return times;
}

void report(const char* what, const std::vector<double>& times) {
    if (times.empty())
        std::printf("%-40s failed (see OUTPUT.TXT)\n", what);
    else
        std::printf("%-40s median %8.1f ms  (min %.1f, max %.1f, %d runs)\n", what, median(times),
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()), Runs);
}

}  // namespace

int main() {
    if (!brindle::findHostProgram("dosbox")) {
        std::puts("DOSBox is not installed (Debian package dosbox): nothing to measure");
        return 0;
    }
    const fs::path driveC = fs::temp_directory_path() / "brindle-dos-program-bench";
    fs::remove_all(driveC);
    fs::create_directories(driveC);
    std::ofstream(driveC / "QUICK.COM", std::ios::binary)
        << brindle::testing::tailWriterCom(0, "QUICK.TXT");
    fs::copy_file("/bin/true", driveC / "HOST");
    brindle::setEnvironmentValue("BRINDLE_DRIVE_C", driveC.string());
    brindle::setEnvironmentValue("SDL_VIDEODRIVER", "dummy");
    brindle::setEnvironmentValue("SDL_AUDIODRIVER", "dummy");

    report("DOS program (.COM in DOSBox)", timeCommand(driveC, "QUICK"));
    report("host program", timeCommand(driveC, "HOST"));
    fs::remove_all(driveC);
    return 0;
}
