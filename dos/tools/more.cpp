/*
 * Writes text to the output and, with a console, stops for a key when the next line would overflow
 * the page. The tail is checked as a whole before anything is shown; then one Pager takes standard
 * input or the named files in turn, its row count carrying over from file to file.
 */
#include "dos/tools/more.hpp"

#include <iostream>

#include "platform/dos_error.hpp"
#include "shared/text.hpp"

namespace brindle::tools {

namespace {

constexpr std::size_t ScreenColumns = 80;
// The 25th row holds the prompt.
constexpr std::size_t PageRows = 24;
constexpr std::size_t TabWidth = 8;
constexpr const char* Prompt = "-- More --";

// The screen rows a line takes: its tabs widened to the next multiple of 8, wrapped at 80.
std::size_t rowsOf(std::string_view line) {
    std::size_t columns = 0;
    for (char c : line) columns = c == '\t' ? (columns / TabWidth + 1) * TabWidth : columns + 1;
    // An empty line still takes a row; 80 columns give 159 / 80 = 1 row and 81 give 160 / 80 = 2.
    return columns == 0 ? 1 : (columns + ScreenColumns - 1) / ScreenColumns;
}

class Pager {
  public:
    explicit Pager(const ToolStreams& io) : io_(io) {}

    void show(dos::ByteSource& text) {
        dos::LineReader lines(text);
        while (std::optional<std::string> line = lines.next()) {
            const std::size_t rows = rowsOf(*line);
            // After 23 rows a one-row line still fits, while a two-row line pauses first. A fresh
            // page never pauses, so a line taller than 24 rows brings no needless prompt before
            // it.
            if (io_.keys != nullptr && rowsShown_ > 0 && rowsShown_ + rows > PageRows) pause();
            writeLine(io_.out, *line);
            rowsShown_ += rows;
        }
    }

  private:
    void pause() {
        io_.out << Prompt << std::flush;
        io_.keys->readKey();
        io_.out << "\r\n";
        rowsShown_ = 0;
    }

    const ToolStreams& io_;
    std::size_t rowsShown_ = 0;
};

}  // namespace

int runMore(std::string_view tail, const ToolFiles& files, const ToolStreams& io) {
    std::vector<std::string> names;
    for (const dos::TailWord& word : dos::scanTail(tail)) {
        if (word.isSwitch()) {
            writeLine(io.err, dos::invalidSwitch(word.text));
            return 1;
        }
        names.push_back(word.text);
    }
    Pager pager(io);
    if (names.empty()) {
        dos::StreamSource input(io.in);
        pager.show(input);
        return 0;
    }
    for (const std::string& name : names) {
        std::optional<dos::FileSource> file = files.openFile(name);
        if (!file) {
            // Sends out the files shown so far before the error message; files named after the
            // missing one are not shown.
            io.out.flush();
            writeLine(io.err, dos_text::named(dos_text::FileNotFound, upperCase(name)));
            return 1;
        }
        pager.show(*file);
    }
    return 0;
}

}  // namespace brindle::tools
