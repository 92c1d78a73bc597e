#include "dos/tools/more.hpp"

#include <iostream>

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
    return columns == 0 ? 1 : (columns + ScreenColumns - 1) / ScreenColumns;
}

class Pager {
  public:
    explicit Pager(const ToolStreams& io) : io_(io) {}

    void show(std::string_view bytes) {
        for (const std::string& line : textLines(bytes)) {
            const std::size_t rows = rowsOf(line);
            if (io_.keys != nullptr && rowsShown_ > 0 && rowsShown_ + rows > PageRows) pause();
            writeLine(io_.out, line);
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
    for (const std::string& word : tailWords(tail)) {
        if (isSwitch(word)) {
            writeLine(io.err, "Invalid switch - " + word);
            return 1;
        }
        names.push_back(word);
    }
    Pager pager(io);
    if (names.empty()) {
        pager.show(readAll(io.in));
        return 0;
    }
    for (const std::string& name : names) {
        std::optional<std::string> bytes = files.readFile(name);
        if (!bytes) {
            io.out.flush();
            writeLine(io.err, "File not found - " + upperCase(name));
            return 1;
        }
        pager.show(*bytes);
    }
    return 0;
}

}  // namespace brindle::tools
