// What a batch line costs in COMMAND.COM, and how the cost grows with the size of the job:
//  - a batch of ECHO, SET, IF and GOTO lines, output to NUL, of 1 000 and of 10 000 lines;
//  - a FOR over 1 000 and over 10 000 files;
//  - 1 000 and 10 000 lines piped through FIND (a program: one process start each run).
// Each is the median of several runs. A line past the first 1 000 should cost what the first
// ones did (linear growth), and a built-in line under 20 us; a program adds one process start.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "dos/command/interpreter.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace brindle;
using namespace brindle::dos;

namespace {

using brindle::bench::median;

constexpr int Runs = 7;
constexpr double BudgetMicroseconds = 20.0;

// A folder of its own as drive C:, current while the bench runs.
class BenchDrive {
  public:
    BenchDrive() : root_(fs::temp_directory_path() / "brindle-batch-bench") {
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::current_path(root_);
    }
    ~BenchDrive() {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(root_, ignored);
    }
    const fs::path& root() const { return root_; }
    DriveTable drives() const {
        DriveTable table;
        table.map('C', root_.string());
        return table;
    }

  private:
    fs::path root_;
};

// Microseconds for one run of the batch text in a fresh interpreter; its output is kept.
double timeBatch(const BenchDrive& drive, const std::string& text, std::string* output) {
    DosState state(drive.drives(), DosLocation{'C', "\\"});
    DosEnvironment environment;
    environment.set("PATH", "C:\\");
    std::ostringstream out;
    std::istringstream in;
    Interpreter interpreter(state, environment, out, in);
    const auto start = Clock::now();
    interpreter.runBatch(BatchText::fromBytes(text), {"BENCH.BAT"});
    const std::chrono::duration<double, std::micro> took = Clock::now() - start;
    if (output) *output = out.str();
    return took.count();
}

double medianOfRuns(const BenchDrive& drive, const std::string& text, std::string* output) {
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) times.push_back(timeBatch(drive, text, output));
    return median(times);
}

// Groups of five lines: an ECHO to NUL, a SET, an IF that holds, a GOTO and its label.
std::string builtInBatch(int lines) {
    std::string text = "@echo off\r\n";
    for (int i = 0; i < lines / 5; ++i) {
        const std::string n = std::to_string(i);
        text += "echo line " + n + " of the batch > nul\r\n";
        text += "set COUNT=" + n + "\r\n";
        text += "if %COUNT%==" + n + " set SEEN=yes\r\n";
        text += "goto step" + n + "\r\n";
        text += ":step" + n + "\r\n";
    }
    return text;
}

void makeFiles(const BenchDrive& drive, int count) {
    for (int i = 0; i < count; ++i)
        std::ofstream(drive.root() / ("F" + std::to_string(i) + ".TXT")) << "x";
}

// Runs a job of 1 000 and of 10 000 lines and prints both, the cost of each line past the first
// 1 000, and the fixed part (a process start, say) that does not grow with the job. Returns the
// cost per line of the larger job.
double measureGrowth(const char* what, const std::function<double(int lines)>& job) {
    double total[2];
    int index = 0;
    for (int lines : {1000, 10000}) {
        const double micros = job(lines);
        total[index++] = micros;
        std::printf("%-28s %6d lines %10.0f us %8.2f us/line\n", what, lines, micros,
                    micros / lines);
    }
    const double further = (total[1] - total[0]) / 9000;
    std::printf("%-28s each line past 1 000: %.2f us; fixed part %.0f us\n", "", further,
                total[0] - 1000 * further);
    return total[1] / 10000;
}

void builtInLines(const BenchDrive& drive) {
    const double perLine = measureGrowth("ECHO, SET, IF, GOTO to NUL", [&](int lines) {
        return medianOfRuns(drive, builtInBatch(lines), nullptr);
    });
    std::printf("%-28s budget %.0f us per built-in line: %s\n", "", BudgetMicroseconds,
                perLine < BudgetMicroseconds ? "within" : "OVER");
}

void forOverFiles(const BenchDrive& drive) {
    measureGrowth("FOR over files, ECHO each", [&](int files) {
        makeFiles(drive, files);
        std::string output;
        const double micros =
            medianOfRuns(drive, "@echo off\r\nfor %%f in (*.txt) do echo %%f\r\n", &output);
        const long lines = std::count(output.begin(), output.end(), '\n');
        if (lines != files) std::printf("FOR printed %ld lines for %d files\n", lines, files);
        return micros;
    });
}

void pipeThroughFind(const BenchDrive& drive) {
    const fs::path find = fs::path(BRINDLE_BIN_DIR) / "dos_find";
    if (!fs::exists(find)) {
        std::puts("FIND is not built: no pipe to measure");
        return;
    }
    fs::copy_file(find, drive.root() / "FIND.EXE", fs::copy_options::overwrite_existing);
    measureGrowth("TYPE | FIND /C", [&](int lines) {
        std::ofstream text(drive.root() / "LINES.TXT", std::ios::binary | std::ios::trunc);
        for (int i = 0; i < lines; ++i) text << "line " << i << " of the text\r\n";
        text.close();
        const double micros = medianOfRuns(
            drive, "@echo off\r\ntype lines.txt | find /c \"line\" > count.txt\r\n", nullptr);
        std::ifstream count(drive.root() / "COUNT.TXT");
        const std::string counted((std::istreambuf_iterator<char>(count)),
                                  std::istreambuf_iterator<char>());
        if (counted.find(std::to_string(lines)) == std::string::npos)
            std::printf("the pipe did not count %d lines: %s\n", lines, counted.c_str());
        return micros;
    });
}

}  // namespace

int main() {
    BenchDrive drive;
    builtInLines(drive);
    forOverFiles(drive);
    pipeThroughFind(drive);
    return 0;
}
