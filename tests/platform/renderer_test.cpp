/*
 * Checks the bytes Renderer writes for a ScreenModel, both literally and by what they would make a
 * user see. Most tests build a model, render it with the capabilities of one kind of terminal,
 * feed the result to the small Terminal emulator and compare its cells with the model through
 * expectShows. The renderer remembers what it has painted, its colours and its cursor between
 * calls, so the order of render, forget and feed matters: an expected update is right only after
 * the frames before it. Terminal likewise keeps its state between feeds and collects faults, which
 * the tests expect to stay empty.
 */
#include "platform/renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/charset.hpp"
#include "platform/cp437.hpp"
#include "platform/terminfo.hpp"
#include "platform/utf8.hpp"

namespace brindle {
namespace {

// The kinds of terminal, described as their terminfo entries describe them.
enum class Kind { Xterm, XtermAscii, Screen, Linux, Vt220 };

// Pairs in the form of terminfo's acsc: first the VT100 name of a line-drawing character, then the
// character to send for it. Here both halves are the same.
const char* const VtLineDrawing = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
const char* const PcLineDrawing =
    "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

// Starts from an 8-colour terminal that reaches its line-drawing set through shift-out and
// shift-in, then changes what differs for the kind. A capability left empty means the terminal
// lacks it, as with the cursor style of Screen, Linux and Vt220. Xterm and XtermAscii differ only
// in the character set their glyph table is built for.
TerminalCapabilities describe(Kind kind) {
    TerminalCapabilities caps;
    caps.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
    caps.cursorForward = "\x1b[%p1%dC";
    caps.home = "\x1b[H";
    caps.clear = "\x1b[H\x1b[J";
    caps.hideCursor = "\x1b[?25l";
    caps.showCursor = "\x1b[?25h";
    caps.resetAttributes = "\x1b[m\x0f";
    caps.bold = "\x1b[1m";
    caps.underline = "\x1b[4m";
    caps.reverse = "\x1b[7m";
    caps.blink = "\x1b[5m";
    caps.foreground = "\x1b[3%p1%dm";
    caps.background = "\x1b[4%p1%dm";
    caps.colours = 8;
    caps.enableLineDrawing = "\x1b)0";
    caps.enterLineDrawing = "\x0e";
    caps.leaveLineDrawing = "\x0f";
    std::string acsc = PcLineDrawing;
    Charset charset = Charset::LineDrawing;
    switch (kind) {
        case Kind::Xterm:
        case Kind::XtermAscii:
            caps.clear = "\x1b[H\x1b[2J";
            caps.showCursor = "\x1b[?12l\x1b[?25h";
            caps.cursorStyle = "\x1b[%p1%d q";
            caps.defaultCursorStyle = "\x1b[2 q";
            caps.colours = 16;
            // A terminfo condition with three ranges: below 8 gives 3n, below 16 gives 9 followed
            // by n - 8, and the rest the 256-colour form. Colour 3 becomes 33 and colour 11
            // becomes 93.
            caps.foreground = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
            caps.background = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
            caps.resetAttributes = "\x1b(B\x1b[m";
            caps.enableLineDrawing = "";
            caps.enterLineDrawing = "\x1b(0";
            caps.leaveLineDrawing = "\x1b(B";
            acsc = VtLineDrawing;
            charset = kind == Kind::Xterm ? Charset::Unicode : Charset::Ascii;
            break;
        case Kind::Screen:
            caps.showCursor = "\x1b[34h\x1b[?25h";
            caps.enableLineDrawing = "\x1b(B\x1b)0";
            charset = Charset::Unicode;
            break;
        case Kind::Linux:
            caps.hideCursor = "\x1b[?25l\x1b[?1c";
            caps.showCursor = "\x1b[?25h\x1b[?0c";
            break;
        case Kind::Vt220:
            // No colours at all: the renderer has to express them through bold, underline and
            // reverse. The base value of enableLineDrawing stays in force here.
            caps.colours = 0;
            caps.foreground = caps.background = "";
            caps.resetAttributes = "\x1b[m\x1b(B";
            caps.enterLineDrawing = "\x1b(0";
            caps.leaveLineDrawing = "\x1b(B";
            acsc = VtLineDrawing;
            break;
    }
    caps.glyphs = glyphTable(charset, acsc, LocaleEncoding::plain());
    return caps;
}

// What a line-drawing set shows for the VT100 characters the tests use.
const std::map<char, std::string> LineDrawingShows = {
    {'l', "┌"}, {'q', "─"}, {'k', "┐"}, {'x', "│"}, {'m', "└"}, {'j', "┘"},
    {'t', "├"}, {'u', "┤"}, {'n', "┼"}, {'~', "·"}, {'a', "▒"}, {'0', "█"},
};

// A small terminal that understands the sequences the described terminals do, so the tests can
// see what the user would see. Anything else it is sent is recorded as a fault.
class Terminal {
  public:
    // A cell as the user sees it, and also the pen that new characters take their attributes from.
    // The default glyph marks cells nothing has touched, which lets tests tell an unwritten cell
    // from one painted with a space.
    struct Shown {
        std::string glyph = "x";  // what the terminal showed before the program started
        int foreground = -1;      // -1: the terminal's default
        int background = -1;
        bool bold = false;
        bool underline = false;
        bool reverse = false;
        bool blink = false;
    };

    Terminal(int rows, int columns)
        : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

    // Works through the bytes one sequence or character at a time. Cursor, pen and character sets
    // carry over to the next call, but an unfinished sequence does not, so a frame must be passed
    // whole. After bad UTF-8 the rest of the bytes is dropped, since there is no telling where the
    // next character starts.
    void feed(std::string_view bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            if (bytes[at] == '\x1b') {
                at = escape(bytes, at);
            } else if (bytes[at] == '\x0e' || bytes[at] == '\x0f') {
                // Shift-out selects G1 and shift-in selects G0 for the characters that follow.
                shifted_ = bytes[at++] == '\x0e';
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

    // Rows and columns count from 1, as in the cursor sequences. On 80 columns, row 2 column 30 is
    // index 80 + 29 = 109. Callers must stay within the terminal, as nothing is checked here.
    const Shown& at(int row, int column) const {
        return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    }
    // The result is UTF-8, so its length in bytes can exceed the number of columns: a box
    // character takes three bytes and a middle dot two. Tests that cut pieces out of it count
    // bytes.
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

    // Filling the last column leaves the cursor there and notes a pending wrap. Another character
    // before the cursor is addressed again is a fault, because the renderer must not depend on how
    // a terminal wraps.
    void put(std::string glyph) {
        if (pendingWrap_) {
            faults.push_back("relied on the line wrapping");
            return;
        }
        if (glyph == "\a") return;
        // Only single bytes are translated while the active set is line drawing; a UTF-8 box
        // character passes through as it is. An unknown byte is recorded and still put on the
        // screen.
        if ((shifted_ ? g1_ : g0_) == '0' && glyph.size() == 1) {
            const auto drawn = LineDrawingShows.find(glyph[0]);
            if (drawn == LineDrawingShows.end()) {
                faults.push_back("no line-drawing character for " + glyph);
            } else {
                glyph = drawn->second;
            }
        }
        Shown& target = cell(cursorRow, cursorColumn);
        // The pen goes in first because it carries a glyph of its own, which the next line
        // replaces.
        target = pen_;
        target.glyph = glyph;
        if (cursorColumn == columns_) {
            pendingWrap_ = true;
        } else {
            ++cursorColumn;
        }
    }

    // Handles the sequence starting at the given position and returns the position after it. A
    // character set choice takes three bytes. In a CSI sequence everything up to the first byte
    // from 0x40 to 0x7E is parameters: ESC[1;78H gives "1;78" and H. On malformed input it returns
    // the end of the bytes, which stops feed.
    std::size_t escape(std::string_view bytes, std::size_t at) {
        if (at + 2 < bytes.size() && (bytes[at + 1] == '(' || bytes[at + 1] == ')')) {
            (bytes[at + 1] == '(' ? g0_ : g1_) = bytes[at + 2];
            return at + 3;
        }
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
        // Starting with a single 0 makes an omitted parameter count as 0: empty text gives {0},
        // "1;78" gives {1, 78}. The text may hold only digits and semicolons, so apply must deal
        // with question marks and spaces before calling this.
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

    // The special forms come first, since their question mark or space would spoil the plain
    // number parsing. Among the private modes only 25, the cursor's visibility, has an effect, and
    // the others pass without a fault.
    void apply(const std::string& parameters, char final) {
        if (!parameters.empty() && parameters[0] == '?') {
            for (const int mode : numbers(parameters.substr(1))) {
                if (mode == 25 && (final == 'l' || final == 'h')) cursorVisible = final == 'h';
            }
            return;  // ?12 (cursor blinking) and ?Nc (the Linux console's shapes) change nothing
        }
        if (parameters == "34" && (final == 'h' || final == 'l')) return;  // screen's cursor
        if (!parameters.empty() && parameters.back() == ' ' && final == 'q') {
            // The space before q belongs to the sequence, not to the number: "3 " is cut to "3"
            // and gives shape 3.
            cursorShape = numbers(parameters.substr(0, parameters.size() - 1))[0];
            return;
        }
        const std::vector<int> values = numbers(parameters);
        switch (final) {
            case 'H': {
                const int row = values[0] == 0 ? 1 : values[0];
                const int column = values.size() < 2 || values[1] == 0 ? 1 : values[1];
                if (row > rows_ || column > columns_) faults.push_back("cursor off the terminal");
                // Clamped even after a fault, so that later characters still land inside cells_
                // and the test can report its faults instead of writing out of bounds.
                cursorRow = std::min(row, rows_);
                cursorColumn = std::min(column, columns_);
                // Addressing the cursor is the one thing that ends a pending wrap here. After
                // painting the last column the renderer therefore has to address the cursor before
                // it writes on.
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
            case 'J': {
                // Two ways of clearing everything are accepted: 2J from anywhere, and plain J with
                // the cursor at the top left, which is how the base description clears.
                const bool all = values[0] == 2 || (cursorRow == 1 && cursorColumn == 1);
                if (!all) faults.push_back("partial erase");
                // Cleared cells take the pen's current colours, as on terminals that erase with
                // the background colour. A clear sent while a colour is active would leave the
                // terminal coloured.
                Shown blank = pen_;
                blank.glyph = " ";
                for (Shown& shown : cells_) shown = blank;
                return;
            }
            case 'm':
                // ESC[m without a number arrives as {0} and so resets the pen.
                for (const int value : values) colour(value);
                return;
            default:
                faults.push_back(std::string("unknown sequence ") + final);
        }
    }

    // Takes just the codes the described terminals should need; the rest are faults. Bright
    // backgrounds and the codes that switch off a single attribute are among those, so 0 is the
    // only way to get rid of bold, underline, reverse or blink.
    void colour(int value) {
        if (value == 0) {
            pen_ = Shown{};
        } else if (value >= 30 && value <= 37) {
            pen_.foreground = value - 30;
        } else if (value >= 90 && value <= 97) {
            pen_.foreground = value - 90 + 8;
        } else if (value >= 40 && value <= 47) {
            pen_.background = value - 40;
        } else if (value == 1) {
            pen_.bold = true;
        } else if (value == 4) {
            pen_.underline = true;
        } else if (value == 7) {
            pen_.reverse = true;
        } else if (value == 5) {
            pen_.blink = true;
        } else {
            faults.push_back("unknown colour " + std::to_string(value));
        }
    }

    int rows_;
    int columns_;
    std::vector<Shown> cells_;
    Shown pen_;
    // The sets designated as G0 and G1: 'B' is ASCII and '0' line drawing. A terminal starts in
    // ASCII with G0 active.
    char g0_ = 'B';
    char g1_ = 'B';
    bool shifted_ = false;
    bool pendingWrap_ = false;
};

// ANSI colour numbers of the DOS colours: black, blue, green, cyan, red, magenta, brown, white.
constexpr int AnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Maps the low three bits of the colour and keeps brightness as 8 on top. Yellow, 14, is 14 % 8 =
// 6, which maps to 3, plus 8 gives 11, sent to an xterm as 93.
int ansiForeground(int dosColour) {
    return AnsiOf[dosColour % 8] + (dosColour >= 8 ? 8 : 0);
}

// Puts one CP437 byte in each cell and marks it written. There is no wrapping, so the text must
// fit in the row. A foreground from 16 to 31 is the colour 16 lower, blinking: 31 is blinking
// bright white.
void write(ScreenModel& screen, int row, int column, std::string_view text, int foreground,
           int background) {
    for (const char c : text) {
        screen.at(row, column++) = {static_cast<std::uint8_t>(c),
                                    makeAttribute(foreground, background), true};
    }
}

// A screen like the main menu: a frame, a title, 26 entries, a password field, colours.
ScreenModel menuLikeScreen() {
    ScreenModel screen;
    // Every cell counts as written, row 25 below the frame included. That row is also the last one
    // painted, so after a full frame the renderer's pen stands at white on blue, which several
    // exact byte strings below build on.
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
        // Two columns of 13 entries in rows 4 to 16. Entry 12, M, is in row 16 of the left column;
        // entry 13, N, starts the right one at row 4, column 42.
        const int row = 4 + entry % 13;
        const int column = entry < 13 ? 5 : 42;
        const std::string label = std::string(1, static_cast<char>('A' + entry)) + " - Entry";
        write(screen, row, column, label, 11, 1);
    }
    write(screen, 20, 28, "Password [\xFA\xFA\xFA\xFA\xFA]", 31, 4);
    // The 19 characters fill columns 60 to 78, so the last digit of the seconds is at column 78.
    // The clock tests overwrite exactly that place.
    write(screen, 1, 60, "12-23-1992 09:05:00", 14, 1);
    return screen;
}

// What each kind of terminal shows for the characters outside ASCII on menuLikeScreen.
std::string expectedGlyph(Kind kind, std::uint8_t byte) {
    if (byte < 0x80) return std::string(1, static_cast<char>(byte));
    static const std::map<std::uint8_t, std::string> lineDrawing = {
        {0xC9, "┌"}, {0xCD, "─"}, {0xBB, "┐"}, {0xBA, "│"}, {0xC8, "└"}, {0xBC, "┘"}, {0xFA, "·"}};
    static const std::map<std::uint8_t, std::string> ascii = {
        {0xC9, "+"}, {0xCD, "-"}, {0xBB, "+"}, {0xBA, "|"}, {0xC8, "+"}, {0xBC, "+"}, {0xFA, "."}};
    switch (kind) {
        case Kind::Xterm:
        case Kind::Screen:
            return std::string(cp437ToUtf8(byte));
        case Kind::XtermAscii:
            return ascii.at(byte);
        case Kind::Linux:
        case Kind::Vt220:
            return lineDrawing.at(byte);
    }
    return "?";
}

// Compares the top left part of the terminal with the model, leaving out cells not marked written.
// How colours are judged depends on the kind, so it must match the one the renderer was made for.
// A failing ASSERT leaves only this function; a caller that should stop as well has to ask
// HasFatalFailure.
void expectShows(const Terminal& terminal, const ScreenModel& screen, int rows, int columns,
                 Kind kind = Kind::Xterm) {
    EXPECT_EQ(terminal.faults, std::vector<std::string>{});
    const int colours = describe(kind).colours;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const Cell& cell = screen.at(row, column);
            if (!cell.written) continue;
            const Terminal::Shown& shown = terminal.at(row, column);
            const int foreground = attributeForeground(cell.attribute);
            const int background = attributeBackground(cell.attribute);
            ASSERT_EQ(shown.glyph, expectedGlyph(kind, cell.character)) << row << "," << column;
            ASSERT_EQ(shown.blink, attributeBlinks(cell.attribute)) << row << "," << column;
            if (colours == 16) {
                // With 16 colours brightness is part of the number, and bold must stay off. With
                // 8, bright yellow is colour 3 plus bold. Without colours the default foreground
                // must remain, and only bold is compared here; Monochrome covers underline and
                // reverse.
                ASSERT_EQ(shown.foreground, ansiForeground(foreground));
                ASSERT_EQ(shown.background, AnsiOf[background]);
                ASSERT_FALSE(shown.bold);
            } else if (colours == 8) {
                ASSERT_EQ(shown.foreground, AnsiOf[foreground % 8]);
                ASSERT_EQ(shown.background, AnsiOf[background]);
                ASSERT_EQ(shown.bold, foreground >= 8);
            } else {
                ASSERT_EQ(shown.foreground, -1);
                ASSERT_EQ(shown.bold, foreground >= 8);
            }
        }
    }
}

Renderer xtermRenderer() {
    return Renderer(describe(Kind::Xterm));
}

class Kinds : public ::testing::TestWithParam<Kind> {};

TEST_P(Kinds, AFullFramePaintsEveryWrittenCellInItsColoursAndCharacters) {
    const ScreenModel screen = menuLikeScreen();
    Renderer renderer(describe(GetParam()));
    Terminal terminal(25, 80);
    const std::string frame = renderer.render(screen, {});
    terminal.feed(frame);
    expectShows(terminal, screen, 25, 80, GetParam());
    // Cut by bytes: the left border with its own length, 28 spaces for columns 2 to 29, then the
    // four letters that start at column 30.
    EXPECT_EQ(terminal.rowText(2).substr(0, expectedGlyph(GetParam(), 0xBA).size() + 28 + 4),
              expectedGlyph(GetParam(), 0xBA) + std::string(28, ' ') + "MAIN");
    EXPECT_FALSE(terminal.cursorVisible);
    EXPECT_EQ(renderer.render(screen, {}), "") << "an unchanged screen writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Terminals, Kinds,
                         ::testing::Values(Kind::Xterm, Kind::XtermAscii, Kind::Screen, Kind::Linux,
                                           Kind::Vt220));

TEST(Renderer, WritesOnlyTheChangedCells) {
    ScreenModel screen = menuLikeScreen();
    Renderer renderer = xtermRenderer();
    Terminal terminal(25, 80);
    terminal.feed(renderer.render(screen, {}));
    write(screen, 1, 78, "1", 14, 1);  // the clock's last seconds digit
    write(screen, 10, 5, "Q", 12, 4);  // and an entry letter in another colour
    const std::string update = renderer.render(screen, {});
    // The digit needs only its foreground, 93, because the pen is already on blue from the first
    // frame. The Q changes both: 12 maps to 9 and is sent as 91, background 4 maps to 1 and is
    // sent as 41. The cursor is still hidden, so nothing is sent for it.
    EXPECT_EQ(update, "\x1b[1;78H\x1b[93m1\x1b[10;5H\x1b[91m\x1b[41mQ");
    terminal.feed(update);
    expectShows(terminal, screen, 25, 80);
}

// Frames that change a few cells each, some of them back to what an earlier frame had, and a
// child's run between them: the terminal always ends up showing the model.
TEST(Renderer, EveryFrameOfChangesLeavesTheTerminalShowingTheModel) {
    ScreenModel screen = menuLikeScreen();
    Renderer renderer = xtermRenderer();
    Terminal terminal(25, 80);
    terminal.feed(renderer.render(screen, {}));
    // A fixed seed repeats the same changes on each run with the same standard library, so a
    // failing frame can be found again.
    std::mt19937 chance(1992);
    std::uniform_int_distribution<int> row(1, 25), column(1, 80), colour(0, 15), letter('A', 'Z');
    const ScreenModel first = screen;
    for (int frame = 1; frame <= 200; ++frame) {
        // Between none and three changes a frame, so frames without any change are covered too.
        for (int change = 0; change < frame % 4; ++change) {
            write(screen, row(chance), column(chance),
                  std::string(1, static_cast<char>(letter(chance))), colour(chance),
                  colour(chance) % 8);
        }
        if (frame % 50 == 0) screen = first;  // all back as it was
        if (frame % 70 == 0) {
            // The clear goes to the terminal behind the renderer's back, so forget has to follow.
            // Without it the next frame would skip the cells it believes are still showing.
            terminal.feed("\x1b[2J");  // a child's run wrote over everything
            renderer.forget();
        }
        terminal.feed(renderer.render(screen, {}));
        expectShows(terminal, screen, 25, 80);
        // Without this check the loop would go on after a mismatch, and the failure would not say
        // which frame caused it.
        if (HasFatalFailure()) FAIL() << "frame " << frame;
    }
    EXPECT_EQ(renderer.render(screen, {}), "") << "nothing left to paint";
}

TEST(Renderer, AClockLineUpdateStaysWithinItsBudget) {
    ScreenModel screen = menuLikeScreen();
    Renderer renderer = xtermRenderer();
    renderer.render(screen, {});
    // This step leaves the pen at yellow on blue, as a running clock would. The update measured
    // below therefore needs no colour sequence: seven bytes of cursor address and two digits.
    write(screen, 1, 78, "9", 14, 1);  // 09:05:09, the update a second before
    renderer.render(screen, {});
    write(screen, 1, 77, "10", 14, 1);  // 09:05:10
    const std::string update = renderer.render(screen, {});
    EXPECT_LE(update.size(), 40u);
    EXPECT_EQ(update, "\x1b[1;77H10");
}

TEST(Renderer, NeighbouringChangesOnARowSkipAheadInsteadOfRepositioning) {
    ScreenModel screen = menuLikeScreen();
    Renderer renderer = xtermRenderer();
    renderer.render(screen, {});
    write(screen, 5, 10, "a", 15, 1);
    write(screen, 5, 14, "b", 15, 1);
    // After the a the cursor is at column 11, so three steps right reach column 14. That takes
    // four bytes, where a full address, ESC[5;14H, takes seven. Both letters have the white on
    // blue the first frame ended with.
    EXPECT_EQ(renderer.render(screen, {}), "\x1b[5;10Ha\x1b[3Cb");
}

// One character on a fresh terminal of each kind: the exact bytes it is sent.
struct FirstCharacterCase {
    Kind kind;
    // CP437 bytes, placed from row 1, column 1.
    const char* text;
    int foreground;
    int background;
    const char* bytes;
};

class FirstCharacter : public ::testing::TestWithParam<FirstCharacterCase> {};

// The expected order is home, reset, attributes, characters, and the cursor hidden last. The reset
// comes first because a new renderer can't know which colours the terminal was left in.
TEST_P(FirstCharacter, GoesOutInTheTerminalsOwnSequences) {
    const FirstCharacterCase& c = GetParam();
    ScreenModel screen;
    write(screen, 1, 1, c.text, c.foreground, c.background);
    Renderer renderer(describe(c.kind));
    EXPECT_EQ(renderer.render(screen, {}), c.bytes);
}

// How a first frame that starts at the top left begins on each kind: home, then the terminal's own
// reset.
constexpr const char* XtermStart = "\x1b[H\x1b(B\x1b[m";
constexpr const char* PcStart = "\x1b[H\x1b[m\x0f";
constexpr const char* Vt220Start = "\x1b[H\x1b[m\x1b(B";

// Background numbers wrap at 8: 7 on 9 gives 44, the same as background 1, and 0 on 15 gives 47. A
// foreground of 17 is 1 plus blink, sent as 5 and then 34.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstCharacter,
    ::testing::Values(
        // 16 colours: the ANSI order, bright ones as they are, blink where it is asked for.
        FirstCharacterCase{Kind::Xterm, "A", 7, 0, "\x1b[H\x1b(B\x1b[m\x1b[37m\x1b[40mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "A", 1, 0, "\x1b[H\x1b(B\x1b[m\x1b[34m\x1b[40mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "A", 4, 1, "\x1b[H\x1b(B\x1b[m\x1b[31m\x1b[44mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "A", 6, 3, "\x1b[H\x1b(B\x1b[m\x1b[33m\x1b[46mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "A", 3, 6, "\x1b[H\x1b(B\x1b[m\x1b[36m\x1b[43mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "A", 2, 5, "\x1b[H\x1b(B\x1b[m\x1b[32m\x1b[45mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "A", 8, 7, "\x1b[H\x1b(B\x1b[m\x1b[90m\x1b[47mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "A", 9, 0, "\x1b[H\x1b(B\x1b[m\x1b[94m\x1b[40mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "A", 14, 2, "\x1b[H\x1b(B\x1b[m\x1b[93m\x1b[42mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "A", 31, 4,
                           "\x1b[H\x1b(B\x1b[m\x1b[5m\x1b[97m\x1b[41mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "A", 17, 0,
                           "\x1b[H\x1b(B\x1b[m\x1b[5m\x1b[34m\x1b[40mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "A", 7, 9, "\x1b[H\x1b(B\x1b[m\x1b[37m\x1b[44mA\x1b[?25l"},
        FirstCharacterCase{Kind::Xterm, "\xC9", 0, 15,
                           "\x1b[H\x1b(B\x1b[m\x1b[30m\x1b[47m╔\x1b[?25l"},
        FirstCharacterCase{Kind::XtermAscii, "\xC9\xCD\xBA\xFA", 7, 0,
                           "\x1b[H\x1b(B\x1b[m\x1b[37m\x1b[40m+-|.\x1b[?25l"},
        // 8 colours: bright foregrounds through bold.
        FirstCharacterCase{Kind::Screen, "A", 14, 1,
                           "\x1b[H\x1b[m\x0f\x1b[1m\x1b[33m\x1b[44mA\x1b[?25l"},
        FirstCharacterCase{Kind::Screen, "\xBB", 7, 1,
                           "\x1b[H\x1b[m\x0f\x1b[37m\x1b[44m╗\x1b[?25l"},
        FirstCharacterCase{Kind::Linux, "A", 31, 4,
                           "\x1b[H\x1b[m\x0f\x1b[1m\x1b[5m\x1b[37m\x1b[41mA\x1b[?25l\x1b[?1c"},
        // The Linux console's own line-drawing set, switched on once and off after the box.
        FirstCharacterCase{Kind::Linux, "\xC9\xCD\xBBx", 7, 0,
                           "\x1b[H\x1b[m\x0f\x1b[37m\x1b[40m\x1b)0\x0elqk\x0fx\x1b[?25l\x1b[?1c"},
        // No colours: bold, underline and reverse instead.
        FirstCharacterCase{Kind::Vt220, "A", 7, 0, "\x1b[H\x1b[m\x1b(BA\x1b[?25l"},
        FirstCharacterCase{Kind::Vt220, "A", 15, 1, "\x1b[H\x1b[m\x1b(B\x1b[1mA\x1b[?25l"},
        FirstCharacterCase{Kind::Vt220, "A", 0, 7, "\x1b[H\x1b[m\x1b(B\x1b[7mA\x1b[?25l"},
        FirstCharacterCase{Kind::Vt220, "A", 1, 0, "\x1b[H\x1b[m\x1b(B\x1b[4mA\x1b[?25l"},
        FirstCharacterCase{Kind::Vt220, "A", 31, 4, "\x1b[H\x1b[m\x1b(B\x1b[1m\x1b[5mA\x1b[?25l"},
        FirstCharacterCase{Kind::Vt220, "\xBA\xFA", 7, 0,
                           "\x1b[H\x1b[m\x1b(B\x1b)0\x1b(0x~\x1b[?25l"}));

TEST(Renderer, ChangesOnlyThePartOfTheColourThatDiffers) {
    ScreenModel screen;
    write(screen, 1, 1, "A", 7, 0);
    write(screen, 1, 2, "B", 7, 4);   // background only
    write(screen, 1, 3, "C", 14, 4);  // foreground only
    write(screen, 1, 4, "D", 30, 4);  // blink on
    write(screen, 1, 5, "E", 14, 4);  // blink off: terminals only switch all attributes off
    write(screen, 1, 6, "F", 14, 4);  // same colour
    Renderer renderer = xtermRenderer();
    // B costs one background code and C one foreground code. To end D's blinking everything is
    // reset, so E has to send both colours again although they are the same as D's. F adds nothing
    // but its letter.
    EXPECT_EQ(renderer.render(screen, {}), std::string(XtermStart) +
                                               "\x1b[37m\x1b[40mA\x1b[41mB\x1b[93mC\x1b[5mD" +
                                               "\x1b(B\x1b[m\x1b[93m\x1b[41mEF\x1b[?25l");
}

TEST(Renderer, EightColoursTurnBoldOffWithEverythingElseWhenTheTextIsNoLongerBright) {
    ScreenModel screen;
    write(screen, 1, 1, "A", 15, 1);
    write(screen, 1, 2, "B", 15, 2);
    write(screen, 1, 3, "C", 7, 2);
    Renderer renderer(describe(Kind::Screen));
    // From A to B bold stays on and only the background is sent. C is no longer bright, and the
    // reset that removes bold also drops the colours, so background 42 is sent again although B
    // already had it.
    EXPECT_EQ(renderer.render(screen, {}), std::string(PcStart) +
                                               "\x1b[1m\x1b[37m\x1b[44mA\x1b[42mB" + "\x1b[m\x0f" +
                                               "\x1b[37m\x1b[42mC\x1b[?25l");
}

// How a terminal without colours tells the colours apart, so that texts, fields and warnings
// stay readable.
struct MonochromeCase {
    int foreground;
    int background;
    bool bold;
    bool underline;
    bool reverse;
    bool blink;
};

class Monochrome : public ::testing::TestWithParam<MonochromeCase> {};

// Looks at the first dot inside the brackets, which Vt220 draws from its line-drawing set, so the
// attributes must also survive the switch of character set.
TEST_P(Monochrome, ShowsColoursAsBoldUnderlineAndReverse) {
    const MonochromeCase& c = GetParam();
    ScreenModel screen;
    write(screen, 1, 1, "[\xFA\xFA]", c.foreground, c.background);
    Renderer renderer(describe(Kind::Vt220));
    Terminal terminal(25, 80);
    terminal.feed(renderer.render(screen, {}));
    EXPECT_EQ(terminal.faults, std::vector<std::string>{});
    // The length is in bytes: one for each bracket and two for each middle dot.
    EXPECT_EQ(terminal.rowText(1).substr(0, 1 + 2 * 2 + 1), "[··]");
    const Terminal::Shown& shown = terminal.at(1, 2);
    EXPECT_EQ(shown.bold, c.bold);
    EXPECT_EQ(shown.underline, c.underline);
    EXPECT_EQ(shown.reverse, c.reverse);
    EXPECT_EQ(shown.blink, c.blink);
}

// Dark text on a light background, such as 0 on 7 or 0 on 3, turns into reverse. Blue on black
// turns into underline, with bold added when it is bright, as for 9 on 0. Other bright text is
// bold, and 7 on 1 stays plain.
INSTANTIATE_TEST_SUITE_P(Table, Monochrome,
                         ::testing::Values(MonochromeCase{7, 0, false, false, false, false},
                                           MonochromeCase{15, 1, true, false, false, false},
                                           MonochromeCase{7, 1, false, false, false, false},
                                           MonochromeCase{0, 7, false, false, true, false},
                                           MonochromeCase{1, 7, false, false, true, false},
                                           MonochromeCase{0, 3, false, false, true, false},
                                           MonochromeCase{1, 0, false, true, false, false},
                                           MonochromeCase{9, 0, true, true, false, false},
                                           MonochromeCase{14, 4, true, false, false, false},
                                           MonochromeCase{31, 4, true, false, false, true}));

TEST(Renderer, CellsTheProgramNeverWroteKeepWhatTheTerminalShowed) {
    ScreenModel screen;
    write(screen, 3, 10, "menu", 15, 1);
    Renderer renderer = xtermRenderer();
    Terminal terminal(25, 80);
    terminal.feed(renderer.render(screen, {}));
    expectShows(terminal, screen, 25, 80);
    // Nine untouched columns, the four letters, and 67 more untouched ones make 80. A renderer
    // that cleared the terminal first would leave spaces instead.
    EXPECT_EQ(terminal.rowText(3), std::string(9, 'x') + "menu" + std::string(67, 'x'));
    EXPECT_EQ(terminal.rowText(4), std::string(80, 'x'));
}

TEST(Renderer, AfterForgettingItPaintsEveryWrittenCellAgainButNoOther) {
    for (const Kind kind : {Kind::Xterm, Kind::Linux}) {
        const ScreenModel shown = menuLikeScreen();
        Renderer renderer(describe(kind));
        renderer.render(shown, {});
        renderer.forget();
        ScreenModel screen = shown;
        // Row 25 loses its written mark, so the repaint must leave it out although the renderer
        // painted it before forget.
        for (int column = 1; column <= 80; ++column) screen.at(25, column).written = false;
        Terminal terminal(25, 80);  // showing what a child process left
        terminal.feed(renderer.render(screen, {}));
        expectShows(terminal, screen, 24, 80, kind);
        EXPECT_EQ(terminal.rowText(25), std::string(80, 'x'));
    }
}

TEST(Renderer, ALargerTerminalShowsTheScreenAtTheTopLeft) {
    const ScreenModel screen = menuLikeScreen();
    Renderer renderer = xtermRenderer();
    Terminal terminal(40, 120);
    terminal.feed(renderer.render(screen, {40, 120}));
    expectShows(terminal, screen, 25, 80);
    // Columns 81 to 120. Counting from the end avoids the frame characters before them, which take
    // several bytes each.
    EXPECT_EQ(terminal.rowText(1).substr(terminal.rowText(1).size() - 40), std::string(40, 'x'));
    EXPECT_EQ(terminal.rowText(26), std::string(120, 'x'));
}

// A terminal too small for the screen: how many rows of the screen it still shows, and the row
// below them that holds the message. A 30 by 70 terminal is only too narrow, so all 25 rows appear
// with the message on row 26. A 24 by 80 one gives up its last row and shows 23.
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
    Renderer renderer = xtermRenderer();
    Terminal terminal(c.rows, c.columns);
    terminal.feed(renderer.render(screen, {c.rows, c.columns}));
    expectShows(terminal, screen, c.shownRows, std::min(c.columns, 80));
    // From 39 columns on the long message is expected, below that the short one.
    const std::string_view message = c.columns >= 39 ? TooSmallMessage : TooSmallShortMessage;
    // The message may be cut off: with one column only its first character is compared.
    const std::size_t room = std::min<std::size_t>(message.size(), c.columns);
    EXPECT_EQ(terminal.rowText(c.messageRow).substr(0, room), message.substr(0, room));
    EXPECT_NE(message.find("80 x 25"), std::string_view::npos);
    EXPECT_EQ(renderer.render(screen, {c.rows, c.columns}), "") << "message painted once";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminals,
                         ::testing::Values(SmallCase{20, 60, 19, 20}, SmallCase{24, 80, 23, 24},
                                           SmallCase{25, 79, 24, 25}, SmallCase{30, 70, 25, 26},
                                           SmallCase{10, 20, 9, 10}, SmallCase{1, 1, 0, 1},
                                           SmallCase{1, 80, 0, 1}, SmallCase{25, 1, 24, 25}));

TEST(Renderer, AResizeClearsAndRepaintsEverything) {
    const ScreenModel screen = menuLikeScreen();
    Renderer renderer = xtermRenderer();
    renderer.render(screen, {20, 60});
    const std::string repaint = renderer.render(screen, {30, 100});
    // A search limited to position 0 tests for a prefix. The reset must come before the clear, or
    // the cleared cells would take on the colour used last.
    EXPECT_EQ(repaint.rfind("\x1b(B\x1b[m\x1b[H\x1b[2J", 0), 0u);
    Terminal terminal(30, 100);
    terminal.feed(repaint);
    expectShows(terminal, screen, 25, 80);
    // This terminal started out full of x, so spaces in row 26 can come only from the clear.
    EXPECT_EQ(terminal.rowText(26), std::string(100, ' '));  // cleared, no message left
}

// After a child process only what the program draws again is painted; once a resize has
// cleared the terminal, the whole model is painted, what was drawn before the child included.
TEST(Renderer, AResizeAfterAChildProcessRepaintsTheWholeModel) {
    const ScreenModel drawn = menuLikeScreen();
    Renderer renderer = xtermRenderer();
    renderer.render(drawn, {});
    renderer.forget();
    ScreenModel screen = drawn;
    // Takes the written marks away but keeps the characters and colours. The next frame therefore
    // paints just the new text, while the repaint after the resize still has everything to draw
    // from.
    screen.forgetContent();
    write(screen, 21, 7, "Finished Installation", 15, 1);
    renderer.render(screen, {});
    Terminal terminal(30, 100);
    terminal.feed(renderer.render(screen, {30, 100}));
    ScreenModel whole = screen;
    // expectShows skips unwritten cells, so without this the check would cover no more than the
    // new text.
    for (Cell& cell : whole.cells) cell.written = true;
    expectShows(terminal, whole, 25, 80);
    EXPECT_NE(terminal.rowText(21).find("Finished Installation"), std::string::npos);
}

TEST(Renderer, ShowsTheCursorOnlyWhenTheModelDoesInTheShapeOfItsMode) {
    ScreenModel screen = menuLikeScreen();
    Renderer renderer = xtermRenderer();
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
    // Shape 3 is a blinking underline and shape 1 a blinking block in the DECSCUSR numbering; the
    // block stands for insert mode.
    EXPECT_EQ(terminal.cursorShape, 3);

    screen.insertCursor = true;
    // Column 81 is a position a model can have after text that fills the row. The terminal has no
    // such column, so the renderer must bring it back to 80 or the emulator would record a fault.
    screen.cursorColumn = 81;  // just past the last column: shown on it
    terminal.feed(renderer.render(screen, {}));
    EXPECT_EQ(terminal.cursorColumn, 80);
    EXPECT_EQ(terminal.cursorShape, 1);

    screen.cursorVisible = false;
    terminal.feed(renderer.render(screen, {}));
    EXPECT_FALSE(terminal.cursorVisible);
    EXPECT_EQ(terminal.faults, std::vector<std::string>{});
}

TEST(Renderer, ATerminalWithoutCursorShapesGetsNone) {
    ScreenModel screen;
    screen.cursorVisible = true;
    screen.insertCursor = true;
    Renderer renderer(describe(Kind::Linux));
    // No cell is written, so no colours or characters are sent: just the cursor's place, its home
    // position, and the sequence that shows it.
    EXPECT_EQ(renderer.render(screen, {}), "\x1b[H\x1b[?25h\x1b[?0c");
}

TEST(Renderer, HandingBackShowsTheCursorWhereTheProgramLeftItInTheTerminalsOwnCharacters) {
    for (const Kind kind : {Kind::Xterm, Kind::Linux, Kind::Vt220}) {
        ScreenModel screen = menuLikeScreen();
        screen.cursorRow = 25;
        screen.cursorColumn = 1;
        Terminal terminal(25, 80);
        Renderer renderer(describe(kind));
        terminal.feed(renderer.render(screen, {}));
        terminal.feed(renderer.leaveSequence(screen, {}));
        EXPECT_TRUE(terminal.cursorVisible);
        // Xterm gets its default style back, which is 2. The other kinds have no cursor styles, so
        // the shape keeps the emulator's initial 0.
        EXPECT_EQ(terminal.cursorShape, kind == Kind::Xterm ? 2 : 0);
        EXPECT_EQ(terminal.cursorRow, 25);
        EXPECT_EQ(terminal.cursorColumn, 1);
        // In the line-drawing set q is a horizontal line, so a plain q proves that the character
        // set was switched back, and the missing bold that the attributes were reset.
        terminal.feed("q");  // the shell's next character is no longer a line
        EXPECT_EQ(terminal.at(25, 1).glyph, "q");
        EXPECT_FALSE(terminal.at(25, 1).bold);
        EXPECT_EQ(terminal.faults, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace brindle
