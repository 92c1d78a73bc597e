// Big files through COMMAND.COM, beside the host tools on the same file:
//  - TYPE BIG.TXT | FIND "needle" against grep: time and the most memory any one process held,
//    for two sizes, so that a memory that grows with the input shows;
//  - COPY BIG.TXT against cp.
// Each time is the median of several runs, measured on files already in the page cache.
// Budget: the pipe within 2 times grep, and within 16 MB of memory whatever the size.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "dos/foldgate.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using brindle::bench::median;

constexpr int Runs = 5;
constexpr double BudgetRatio = 2.0;
constexpr long BudgetKilobytes = 16 * 1024;

// Drive C: of its own with the DOS tools in C:\DOS, as an installation places them.
class BenchDrive {
  public:
    BenchDrive() : root_(fs::temp_directory_path() / "brindle-big-file-bench") {
        fs::remove_all(root_);
        fs::create_directories(root_ / "DOS");
        for (const brindle::foldgate::PlacedProgram& program :
             brindle::foldgate::placedPrograms()) {
            const std::string dosPath = program.dosPath;
            if (dosPath.rfind("C:\\DOS\\", 0) != 0) continue;
            fs::copy_file(fs::path(BRINDLE_BIN_DIR) / program.builtName,
                          root_ / "DOS" / dosPath.substr(7));
        }
        brindle::setEnvironmentValue("BRINDLE_DRIVE_C", root_.string());
    }
    ~BenchDrive() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

// Lines of about 60 bytes, one in 1 000 holding the needle.
void writeBigFile(const fs::path& path, long megabytes) {
    std::ofstream out(path, std::ios::binary);
    const long bytes = megabytes * 1024 * 1024;
    std::string line;
    for (long written = 0, n = 0; written < bytes; written += static_cast<long>(line.size()), ++n) {
        line = "line " + std::to_string(n) + (n % 1000 == 0 ? " needle" : " hay") +
               " and some filler to make up the width of a line\r\n";
        out << line;
    }
}

struct Figures {
    double milliseconds = 0;
    long peakKilobytes = 0;
    bool failed = false;
};

// The median time of the runs and the most memory one process of them held.
Figures measure(const BenchDrive& drive, const std::string& program,
                const std::vector<std::string>& arguments, const std::string& output) {
    Figures figures;
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        brindle::SpawnOptions options;
        options.workingDirectory = drive.root().string();
        if (!output.empty()) options.outputFile = (drive.root() / output).string();
        long peak = 0;
        options.peakKilobytes = &peak;
        const auto start = Clock::now();
        const int status = brindle::spawnAndWait(program, arguments, options);
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        figures.failed = figures.failed || status != 0;
        figures.peakKilobytes = std::max(figures.peakKilobytes, peak);
        times.push_back(took.count());
    }
    figures.milliseconds = median(times);
    return figures;
}

void show(const char* what, const Figures& figures) {
    std::printf("  %-34s %9.1f ms %9ld KiB%s\n", what, figures.milliseconds, figures.peakKilobytes,
                figures.failed ? "  (failed)" : "");
}

std::string interpreter() {
    return std::string(BRINDLE_BIN_DIR) + "/command_com";
}

void pipeThroughFind(const BenchDrive& drive, long megabytes) {
    writeBigFile(drive.root() / "BIG.TXT", megabytes);
    std::printf("TYPE | FIND on %ld MB\n", megabytes);
    const Figures ours =
        measure(drive, interpreter(), {"/C", "TYPE BIG.TXT | FIND \"needle\" > FOUND.TXT"}, "");
    const Figures grep = measure(drive, "grep", {"needle", "BIG.TXT"}, "GREP.TXT");
    show("COMMAND /C TYPE BIG.TXT | FIND", ours);
    show("grep needle BIG.TXT", grep);
    const double ratio = ours.milliseconds / grep.milliseconds;
    std::printf("  ratio %.2f (budget %.1f): %s; memory budget %ld KiB: %s\n", ratio, BudgetRatio,
                ratio <= BudgetRatio ? "within" : "OVER", BudgetKilobytes,
                ours.peakKilobytes <= BudgetKilobytes ? "within" : "OVER");
}

void copyBigFile(const BenchDrive& drive, long megabytes) {
    writeBigFile(drive.root() / "BIG.TXT", megabytes);
    std::printf("COPY of %ld MB\n", megabytes);
    const Figures ours = measure(drive, interpreter(), {"/C", "COPY BIG.TXT COPY.TXT > NUL"}, "");
    const Figures cp = measure(drive, "cp", {"BIG.TXT", "CP.TXT"}, "");
    show("COMMAND /C COPY BIG.TXT COPY.TXT", ours);
    show("cp BIG.TXT CP.TXT", cp);
    std::printf("  ratio %.2f\n", ours.milliseconds / cp.milliseconds);
}

}  // namespace

int main() {
    if (!brindle::findHostProgram("grep") || !brindle::findHostProgram("cp")) {
        std::puts("grep or cp is missing: nothing to measure against");
        return 0;
    }
    BenchDrive drive;
    for (long megabytes : {16L, 128L}) pipeThroughFind(drive, megabytes);
    copyBigFile(drive, 200);
    return 0;
}
