// What a batch line costs in COMMAND.COM, and how the cost grows with the size of the job:
//  - a batch of ECHO, SET, IF and GOTO lines, output to NUL, of 1 000 and of 10 000 lines;
//  - a FOR over 1 000 and over 10 000 files;
//  - 1 000 and 10 000 lines piped through FIND (a program: one process start each run).
// Each is the median of several runs; the cost per line should stay the same from 1 000 to
// 10 000 (linear growth), and a built-in line should cost under 20 us.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dos/interpreter.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace brindle;
using namespace brindle::dos;

namespace {

constexpr int Runs = 7;
constexpr double BudgetMicroseconds = 20.0;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

void printRow(const char* what, int lines, double micros, double unitMicros) {
    std::printf("%-34s %6d lines %10.0f us  %8.2f us/line\n", what, lines, micros, unitMicros);
}

void printGrowth(double small, double large) {
    std::printf("%-34s per-line cost at 10 000 is %.2f times that at 1 000 (1.00 is linear)\n", "",
                large / small);
}

void builtInLines(const BenchDrive& drive) {
    double perLine[2];
    int index = 0;
    for (int lines : {1000, 10000}) {
        double micros = medianOfRuns(drive, builtInBatch(lines), nullptr);
        perLine[index++] = micros / lines;
        printRow("ECHO, SET, IF, GOTO to NUL", lines, micros, micros / lines);
    }
    printGrowth(perLine[0], perLine[1]);
    std::printf("%-34s budget %.0f us per built-in line: %s\n", "", BudgetMicroseconds,
                perLine[1] < BudgetMicroseconds ? "within" : "OVER");
}

void forOverFiles(const BenchDrive& drive) {
    double perFile[2];
    int index = 0;
    int made = 0;
    for (int files : {1000, 10000}) {
        makeFiles(drive, files);
        made = files;
        std::string output;
        double micros =
            medianOfRuns(drive, "@echo off\r\nfor %%f in (*.txt) do echo %%f\r\n", &output);
        const long lines = std::count(output.begin(), output.end(), '\n');
        if (lines != made) std::printf("FOR printed %ld lines for %d files\n", lines, made);
        perFile[index++] = micros / files;
        printRow("FOR over files, ECHO each", files, micros, micros / files);
    }
    printGrowth(perFile[0], perFile[1]);
}

void pipeThroughFind(const BenchDrive& drive) {
    const fs::path find = fs::path(BRINDLE_BIN_DIR) / "dos_find";
    if (!fs::exists(find)) {
        std::puts("FIND is not built: no pipe to measure");
        return;
    }
    fs::copy_file(find, drive.root() / "FIND.EXE", fs::copy_options::overwrite_existing);
    double perLine[2];
    int index = 0;
    for (int lines : {1000, 10000}) {
        std::ofstream text(drive.root() / "LINES.TXT", std::ios::binary | std::ios::trunc);
        for (int i = 0; i < lines; ++i) text << "line " << i << " of the text\r\n";
        text.close();
        std::string output;
        double micros =
            medianOfRuns(drive, "@echo off\r\ntype lines.txt | find /c \"line\"\r\n", &output);
        if (output.find(std::to_string(lines)) == std::string::npos)
            std::printf("the pipe did not count %d lines: %s\n", lines, output.c_str());
        perLine[index++] = micros / lines;
        printRow("TYPE | FIND /C", lines, micros, micros / lines);
    }
    printGrowth(perLine[0], perLine[1]);
}

}  // namespace

int main() {
    BenchDrive drive;
    builtInLines(drive);
    forOverFiles(drive);
    pipeThroughFind(drive);
    return 0;
}
