#include "platform/renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/utf8.hpp"

namespace brindle {
namespace {

// A small terminal that understands the sequences a terminal of today does, so the tests can
// see what the user would see. Anything else it is sent is recorded as a fault.
class Terminal {
  public:
    struct Shown {
        std::string glyph = "x";  // what the terminal showed before the program started
        int foreground = -1;      // -1: the terminal's default
        int background = -1;
        bool blink = false;
    };

    Terminal(int rows, int columns)
        : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

    void feed(std::string_view bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            if (bytes[at] == '\x1b') {
                at = sequence(bytes, at);
            } else {
                const Utf8Step step = decodeUtf8(bytes.substr(at));
                if (step.status != Utf8Step::Status::Complete) {
                    faults.push_back("bad UTF-8");
                    return;
                }
                put(std::string(bytes.substr(at, step.length)));
                at += step.length;
            }
        }
    }

    const Shown& at(int row, int column) const {
        return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    }
    std::string rowText(int row) const {
        std::string text;
        for (int column = 1; column <= columns_; ++column) text += at(row, column).glyph;
        return text;
    }

    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = true;
    int cursorShape = 0;
    std::vector<std::string> faults;

  private:
    Shown& cell(int row, int column) {
        return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    }

    void put(std::string glyph) {
        if (pendingWrap_) {
            faults.push_back("relied on the line wrapping");
            return;
        }
        if (glyph == "\a") return;
        Shown& target = cell(cursorRow, cursorColumn);
        target = {glyph, foreground_, background_, blink_};
        if (cursorColumn == columns_) {
            pendingWrap_ = true;
        } else {
            ++cursorColumn;
        }
    }

    std::size_t sequence(std::string_view bytes, std::size_t at) {
        if (at + 1 >= bytes.size() || bytes[at + 1] != '[') {
            faults.push_back("not a CSI sequence");
            return bytes.size();
        }
        std::size_t end = at + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        if (end == bytes.size()) {
            faults.push_back("unfinished sequence");
            return end;
        }
        apply(std::string(bytes.substr(at + 2, end - at - 2)), bytes[end]);
        return end + 1;
    }

    static std::vector<int> numbers(const std::string& text) {
        std::vector<int> values{0};
        for (const char c : text) {
            if (c == ';') {
                values.push_back(0);
            } else {
                values.back() = values.back() * 10 + (c - '0');
            }
        }
        return values;
    }

    void apply(const std::string& parameters, char final) {
        if (parameters == "?25" && (final == 'l' || final == 'h')) {
            cursorVisible = final == 'h';
            return;
        }
        if (!parameters.empty() && parameters.back() == ' ' && final == 'q') {
            cursorShape = numbers(parameters.substr(0, parameters.size() - 1))[0];
            return;
        }
        const std::vector<int> values = numbers(parameters);
        switch (final) {
            case 'H': {
                const int row = values[0] == 0 ? 1 : values[0];
                const int column = values.size() < 2 || values[1] == 0 ? 1 : values[1];
                if (row > rows_ || column > columns_) faults.push_back("cursor off the terminal");
                cursorRow = std::min(row, rows_);
                cursorColumn = std::min(column, columns_);
                pendingWrap_ = false;
                return;
            }
            case 'C': {
                const int distance = values[0] == 0 ? 1 : values[0];
                if (pendingWrap_) faults.push_back("moved right while waiting to wrap");
                if (cursorColumn + distance > columns_) faults.push_back("moved off the line");
                cursorColumn = std::min(cursorColumn + distance, columns_);
                return;
            }
            case 'J':
                if (values[0] != 2) faults.push_back("partial erase");
                for (Shown& shown : cells_) shown = {" ", foreground_, background_, false};
                return;
            case 'm':
                for (const int value : values) colour(value);
                return;
            default:
                faults.push_back(std::string("unknown sequence ") + final);
        }
    }

    void colour(int value) {
        if (value == 0) {
            foreground_ = background_ = -1;
            blink_ = false;
        } else if (value >= 30 && value <= 37) {
            foreground_ = value - 30;
        } else if (value >= 90 && value <= 97) {
            foreground_ = value - 90 + 8;
        } else if (value >= 40 && value <= 47) {
            background_ = value - 40;
        } else if (value == 5 || value == 25) {
            blink_ = value == 5;
        } else {
            faults.push_back("unknown colour " + std::to_string(value));
        }
    }

    int rows_;
    int columns_;
    std::vector<Shown> cells_;
    int foreground_ = -1;
    int background_ = -1;
    bool blink_ = false;
    bool pendingWrap_ = false;
};

// ANSI colour numbers of the DOS colours: black, blue, green, cyan, red, magenta, brown, white.
constexpr int AnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int ansiForeground(int dosColour) {
    return AnsiOf[dosColour % 8] + (dosColour >= 8 ? 8 : 0);
}

void write(ScreenModel& screen, int row, int column, std::string_view text, int foreground,
           int background) {
    for (const char c : text) {
        screen.at(row, column++) = {static_cast<std::uint8_t>(c),
                                    makeAttribute(foreground, background), true};
    }
}

// A screen like the main menu: a frame, a title, 26 entries, colours.
ScreenModel menuLikeScreen() {
    ScreenModel screen;
    for (Cell& cell : screen.cells) cell = {' ', makeAttribute(15, 1), true};
    write(screen, 1, 1, "\xC9", 15, 1);
    for (int column = 2; column < 80; ++column) write(screen, 1, column, "\xCD", 15, 1);
    write(screen, 1, 80, "\xBB", 15, 1);
    for (int row = 2; row < 24; ++row) {
        write(screen, row, 1, "\xBA", 15, 1);
        write(screen, row, 80, "\xBA", 15, 1);
    }
    write(screen, 24, 1, "\xC8", 15, 1);
    for (int column = 2; column < 80; ++column) write(screen, 24, column, "\xCD", 15, 1);
    write(screen, 24, 80, "\xBC", 15, 1);
    write(screen, 2, 30, "MAIN MENU", 14, 1);
    for (int entry = 0; entry < 26; ++entry) {
        const int row = 4 + entry % 13;
        const int column = entry < 13 ? 5 : 42;
        const std::string label = std::string(1, static_cast<char>('A' + entry)) + " - Entry";
        write(screen, row, column, label, 11, 1);
    }
    write(screen, 1, 60, "12-23-1992 09:05:00", 14, 1);
    return screen;
}

void expectShows(const Terminal& terminal, const ScreenModel& screen, int rows, int columns) {
    EXPECT_EQ(terminal.faults, std::vector<std::string>{});
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const Cell& cell = screen.at(row, column);
            if (!cell.written) continue;
            const Terminal::Shown& shown = terminal.at(row, column);
            ASSERT_EQ(shown.glyph, cp437ToUtf8(cell.character)) << row << "," << column;
            ASSERT_EQ(shown.foreground, ansiForeground(attributeForeground(cell.attribute)));
            ASSERT_EQ(shown.background, AnsiOf[attributeBackground(cell.attribute)]);
            ASSERT_EQ(shown.blink, attributeBlinks(cell.attribute));
        }
    }
}

TEST(Renderer, AFullFramePaintsEveryWrittenCellInItsColours) {
    const ScreenModel screen = menuLikeScreen();
    Renderer renderer;
    Terminal terminal(25, 80);
    terminal.feed(renderer.render(screen, {}));
    expectShows(terminal, screen, 25, 80);
    EXPECT_EQ(terminal.rowText(2).substr(0, 3 + 28 + 4), "║" + std::string(28, ' ') + "MAIN");
    EXPECT_FALSE(terminal.cursorVisible);
}

TEST(Renderer, AnUnchangedScreenWritesNothing) {
    const ScreenModel screen = menuLikeScreen();
    Renderer renderer;
    renderer.render(screen, {});
    EXPECT_EQ(renderer.render(screen, {}), "");
}

TEST(Renderer, WritesOnlyTheChangedCells) {
    ScreenModel screen = menuLikeScreen();
    Renderer renderer;
    Terminal terminal(25, 80);
    terminal.feed(renderer.render(screen, {}));
    write(screen, 1, 78, "1", 14, 1);  // the clock's last seconds digit
    write(screen, 10, 5, "Q", 12, 4);  // and an entry letter in another colour
    const std::string update = renderer.render(screen, {});
    EXPECT_EQ(update, "\x1b[1;78H\x1b[93m1\x1b[10;5H\x1b[91;41mQ");
    terminal.feed(update);
    expectShows(terminal, screen, 25, 80);
}

TEST(Renderer, AClockLineUpdateStaysWithinItsBudget) {
    ScreenModel screen = menuLikeScreen();
    Renderer renderer;
    renderer.render(screen, {});
    write(screen, 1, 78, "9", 14, 1);  // 09:05:09, the update a second before
    renderer.render(screen, {});
    write(screen, 1, 77, "10", 14, 1);  // 09:05:10
    const std::string update = renderer.render(screen, {});
    EXPECT_LE(update.size(), 40u);
    EXPECT_EQ(update, "\x1b[1;77H10");
}

TEST(Renderer, NeighbouringChangesOnARowSkipAheadInsteadOfRepositioning) {
    ScreenModel screen = menuLikeScreen();
    Renderer renderer;
    renderer.render(screen, {});
    write(screen, 5, 10, "a", 15, 1);
    write(screen, 5, 14, "b", 15, 1);
    EXPECT_EQ(renderer.render(screen, {}), "\x1b[5;10Ha\x1b[3Cb");
}

struct ColourCase {
    int foreground;
    int background;
    const char* sequence;
};

class Colours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(Colours, MapDosColoursToTheAnsiOrder) {
    ScreenModel screen;
    write(screen, 1, 1, "A", GetParam().foreground, GetParam().background);
    Renderer renderer;
    EXPECT_EQ(renderer.render(screen, {}),
              std::string("\x1b[H") + GetParam().sequence + "A" + "\x1b[?25l");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Colours,
    ::testing::Values(ColourCase{7, 0, "\x1b[0;37;40m"}, ColourCase{1, 0, "\x1b[0;34;40m"},
                      ColourCase{4, 1, "\x1b[0;31;44m"}, ColourCase{6, 3, "\x1b[0;33;46m"},
                      ColourCase{3, 6, "\x1b[0;36;43m"}, ColourCase{2, 5, "\x1b[0;32;45m"},
                      ColourCase{8, 7, "\x1b[0;90;47m"}, ColourCase{9, 0, "\x1b[0;94;40m"},
                      ColourCase{12, 0, "\x1b[0;91;40m"}, ColourCase{14, 2, "\x1b[0;93;42m"},
                      ColourCase{15, 4, "\x1b[0;97;41m"}, ColourCase{31, 4, "\x1b[0;97;41;5m"},
                      ColourCase{17, 0, "\x1b[0;34;40;5m"}, ColourCase{7, 9, "\x1b[0;37;44m"},
                      ColourCase{0, 15, "\x1b[0;30;47m"}));

TEST(Renderer, ChangesOnlyThePartOfTheColourThatDiffers) {
    ScreenModel screen;
    write(screen, 1, 1, "A", 7, 0);
    write(screen, 1, 2, "B", 7, 4);   // background only
    write(screen, 1, 3, "C", 14, 4);  // foreground only
    write(screen, 1, 4, "D", 30, 4);  // blink on
    write(screen, 1, 5, "E", 14, 4);  // blink off
    write(screen, 1, 6, "F", 14, 4);  // same colour
    Renderer renderer;
    EXPECT_EQ(renderer.render(screen, {}),
              "\x1b[H\x1b[0;37;40mA\x1b[41mB\x1b[93mC\x1b[5mD\x1b[25mEF\x1b[?25l");
}

TEST(Renderer, CellsTheProgramNeverWroteKeepWhatTheTerminalShowed) {
    ScreenModel screen;
    write(screen, 3, 10, "menu", 15, 1);
    Renderer renderer;
    Terminal terminal(25, 80);
    terminal.feed(renderer.render(screen, {}));
    expectShows(terminal, screen, 25, 80);
    EXPECT_EQ(terminal.rowText(3), std::string(9, 'x') + "menu" + std::string(67, 'x'));
    EXPECT_EQ(terminal.rowText(4), std::string(80, 'x'));
}

TEST(Renderer, AfterForgettingItPaintsEveryWrittenCellAgainButNoOther) {
    ScreenModel screen = menuLikeScreen();
    Renderer renderer;
    renderer.render(screen, {});
    renderer.forget();
    for (int column = 1; column <= 80; ++column) screen.at(25, column).written = false;
    Terminal terminal(25, 80);  // showing what a child process left
    terminal.feed(renderer.render(screen, {}));
    expectShows(terminal, screen, 24, 80);
    EXPECT_EQ(terminal.rowText(25), std::string(80, 'x'));
}

TEST(Renderer, ALargerTerminalShowsTheScreenAtTheTopLeft) {
    const ScreenModel screen = menuLikeScreen();
    Renderer renderer;
    Terminal terminal(40, 120);
    terminal.feed(renderer.render(screen, {40, 120}));
    expectShows(terminal, screen, 25, 80);
    EXPECT_EQ(terminal.rowText(1).substr(terminal.rowText(1).size() - 40), std::string(40, 'x'));
    EXPECT_EQ(terminal.rowText(26), std::string(120, 'x'));
}

struct SmallCase {
    int rows;
    int columns;
    int shownRows;
    int messageRow;
};

class SmallTerminals : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallTerminals, ShowWhatFitsAndSayThatTheScreenNeeds80By25) {
    const SmallCase& c = GetParam();
    const ScreenModel screen = menuLikeScreen();
    Renderer renderer;
    Terminal terminal(c.rows, c.columns);
    terminal.feed(renderer.render(screen, {c.rows, c.columns}));
    expectShows(terminal, screen, c.shownRows, std::min(c.columns, 80));
    const std::string_view message = c.columns >= 39 ? TooSmallMessage : TooSmallShortMessage;
    EXPECT_EQ(terminal.rowText(c.messageRow).substr(0, message.size()), message);
    EXPECT_NE(message.find("80 x 25"), std::string_view::npos);
    EXPECT_EQ(renderer.render(screen, {c.rows, c.columns}), "") << "message painted once";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminals,
                         ::testing::Values(SmallCase{20, 60, 19, 20}, SmallCase{24, 80, 23, 24},
                                           SmallCase{25, 79, 24, 25}, SmallCase{30, 70, 25, 26},
                                           SmallCase{10, 20, 9, 10}));

TEST(Renderer, AResizeClearsAndRepaintsEverything) {
    const ScreenModel screen = menuLikeScreen();
    Renderer renderer;
    renderer.render(screen, {20, 60});
    const std::string repaint = renderer.render(screen, {30, 100});
    EXPECT_EQ(repaint.rfind("\x1b[0m\x1b[2J", 0), 0u);
    Terminal terminal(30, 100);
    terminal.feed(repaint);
    expectShows(terminal, screen, 25, 80);
    EXPECT_EQ(terminal.rowText(26), std::string(100, ' '));  // cleared, no message left
}

TEST(Renderer, ShowsTheCursorOnlyWhenTheModelDoesInTheShapeOfItsMode) {
    ScreenModel screen = menuLikeScreen();
    Renderer renderer;
    Terminal terminal(25, 80);
    terminal.feed(renderer.render(screen, {}));
    EXPECT_FALSE(terminal.cursorVisible);

    screen.cursorVisible = true;
    screen.cursorRow = 12;
    screen.cursorColumn = 33;
    terminal.feed(renderer.render(screen, {}));
    EXPECT_TRUE(terminal.cursorVisible);
    EXPECT_EQ(terminal.cursorRow, 12);
    EXPECT_EQ(terminal.cursorColumn, 33);
    EXPECT_EQ(terminal.cursorShape, 3);

    screen.insertCursor = true;
    screen.cursorColumn = 81;  // just past the last column: shown on it
    terminal.feed(renderer.render(screen, {}));
    EXPECT_EQ(terminal.cursorColumn, 80);
    EXPECT_EQ(terminal.cursorShape, 1);

    screen.cursorVisible = false;
    terminal.feed(renderer.render(screen, {}));
    EXPECT_FALSE(terminal.cursorVisible);
    EXPECT_EQ(terminal.faults, std::vector<std::string>{});
}

TEST(Renderer, HandingBackShowsTheCursorWhereTheProgramLeftIt) {
    ScreenModel screen = menuLikeScreen();
    screen.cursorRow = 25;
    screen.cursorColumn = 1;
    Terminal terminal(25, 80);
    terminal.feed(Renderer().render(screen, {}));
    terminal.feed(Renderer::leaveSequence(screen, {}));
    EXPECT_TRUE(terminal.cursorVisible);
    EXPECT_EQ(terminal.cursorShape, 0);
    EXPECT_EQ(terminal.cursorRow, 25);
    EXPECT_EQ(terminal.cursorColumn, 1);
    EXPECT_EQ(terminal.faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace brindle
