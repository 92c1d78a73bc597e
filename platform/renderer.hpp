#pragma once
// Turns the screen model into the bytes a terminal needs to show it, writing only what differs
// from what the terminal shows now. Knows nothing of the terminal itself, so it is tested on
// its output.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.hpp"

namespace brindle {

struct TerminalSize {
    int rows = ScreenRows;
    int columns = ScreenColumns;
    bool operator==(const TerminalSize&) const = default;
};

// The line shown on a terminal smaller than the screen, and its short form for a narrow one.
inline constexpr std::string_view TooSmallMessage = "This screen needs a terminal of 80 x 25";
inline constexpr std::string_view TooSmallShortMessage = "Needs 80 x 25";

class Renderer {
  public:
    // The bytes that bring the terminal from what it shows to the screen model: changed
    // written cells, colours only where they change, then the cursor. A terminal larger than
    // the screen shows it at the top left; a smaller one shows what fits and, on its last row
    // (or the row below the screen), TooSmallMessage. A change of size repaints everything.
    std::string render(const ScreenModel& screen, TerminalSize size);

    // What the terminal shows is no longer known (a child process wrote to it): the next render
    // paints every written cell and sets colour, cursor and cursor shape again.
    void forget();

    // The bytes that hand the terminal back to the shell: normal colours, the usual cursor
    // shape, the cursor shown where the model has it.
    static std::string leaveSequence(const ScreenModel& screen, TerminalSize size);

  private:
    struct ShownCell {
        std::uint8_t character = 0;
        std::uint8_t attribute = 0;
        bool known = false;
    };
    struct Position {
        int row;
        int column;
        bool operator==(const Position&) const = default;
    };

    void paintCells(const ScreenModel& screen, TerminalSize size, std::string& out);
    void paintMessage(TerminalSize size, std::string& out);
    void placeCursor(const ScreenModel& screen, TerminalSize size, std::string& out);
    void moveTo(Position target, std::string& out);
    void setAttribute(std::uint8_t attribute, std::string& out);
    void putCharacter(std::uint8_t character, TerminalSize size, std::string& out);

    std::array<ShownCell, ScreenRows * ScreenColumns> shown_{};
    std::optional<TerminalSize> size_;       // the size of the last render, if known
    std::optional<Position> cursor_;         // where the terminal's cursor is, if known
    std::optional<std::uint8_t> attribute_;  // the terminal's current colours, if known
    std::optional<bool> cursorVisible_;
    std::optional<bool> insertShape_;
    bool messageShown_ = false;
};

// Bytes of the sequences the renderer writes, for the device and the tests.
namespace ansi {
inline constexpr std::string_view HideCursor = "\x1b[?25l";
inline constexpr std::string_view ShowCursor = "\x1b[?25h";
inline constexpr std::string_view NormalCursorShape = "\x1b[3 q";  // blinking underline
inline constexpr std::string_view InsertCursorShape = "\x1b[1 q";  // blinking block
inline constexpr std::string_view DefaultCursorShape = "\x1b[0 q";
inline constexpr std::string_view ResetColours = "\x1b[0m";
inline constexpr std::string_view ClearAll = "\x1b[2J";
// ANSI colour number of each DOS colour 0-7.
inline constexpr std::array<int, 8> ColourOrder = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace ansi

}  // namespace brindle
