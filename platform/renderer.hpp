#pragma once
// Turns the screen model into the bytes a terminal needs to show it, writing only what differs
// from what the terminal shows now. What the terminal can do is given to it, so it is tested on
// its output for each kind of terminal.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.hpp"
#include "platform/terminfo.hpp"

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
    explicit Renderer(TerminalCapabilities capabilities);

    // The bytes that bring the terminal from what it shows to the screen model: changed
    // written cells, colours only where they change, then the cursor. Only the cells the
    // model notes as changed are looked at, unless it notes a whole change or the terminal's
    // content is not known (the first render, after forget() or a change of size). A terminal
    // larger than the screen shows it at the top left; a smaller one shows what fits and, on its
    // last row (or the row below the screen), TooSmallMessage. A change of size clears the terminal
    // and repaints the whole model, the cells a child process painted over included.
    std::string render(const ScreenModel& screen, TerminalSize size);

    // What the terminal shows is no longer known (a child process wrote to it): the next render
    // paints every written cell and sets colour, cursor and cursor shape again.
    void forget();

    // The bytes that hand the terminal back to the shell: normal colours and characters, the
    // usual cursor shape, the cursor shown where the model has it.
    std::string leaveSequence(const ScreenModel& screen, TerminalSize size) const;
    // The same before anything is shown: the cursor stays where it is.
    std::string leaveSequence() const;
    // The bytes that hand the terminal back after an ending signal: as leaveSequence, with the
    // cursor at column 1 of the row below the lowest row drawn (0: none), so that the shell's
    // next line comes below the drawing; below the terminal's last row, after a line end there.
    std::string signalLeaveSequence(int lowestDrawnRow, TerminalSize size) const;

    const TerminalCapabilities& capabilities() const { return capabilities_; }

  private:
    struct ShownCell {
        std::uint8_t character = 0;
        std::uint8_t attribute = 0;
        bool known = false;
    };
    // What the terminal is asked to show a colour attribute with.
    struct Rendition {
        int foreground = -1;  // colour number for setaf, -1: the terminal's default
        int background = -1;
        bool bold = false;
        bool underline = false;
        bool reverse = false;
        bool blink = false;
        bool operator==(const Rendition&) const = default;
    };
    struct Position {
        int row;
        int column;
        bool operator==(const Position&) const = default;
    };

    void paintCells(const ScreenModel& screen, TerminalSize size, bool wholeModel,
                    std::string& out);
    void paintSpan(const ScreenModel& screen, TerminalSize size, int row, int first, int last,
                   bool wholeModel, std::string& out);
    void paintMessage(TerminalSize size, std::string& out);
    void placeCursor(const ScreenModel& screen, TerminalSize size, std::string& out);
    void moveTo(Position target, std::string& out);
    const std::string& cursorAddress(Position target);
    Rendition renditionOf(std::uint8_t attribute) const;
    void setAttribute(std::uint8_t attribute, std::string& out);
    void resetAttributes(std::string& out);
    void putCharacter(std::uint8_t character, TerminalSize size, std::string& out);
    void setLineDrawing(bool on, std::string& out);

    TerminalCapabilities capabilities_;
    bool usesLineDrawing_ = false;  // some glyph needs the terminal's line-drawing set

    std::array<ShownCell, ScreenRows * ScreenColumns> shown_{};
    // Every cell is to be looked at on the next render, not only those the model notes.
    bool everyCellDue_ = true;
    std::optional<TerminalSize> size_;    // the size of the last render, if known
    std::optional<Position> cursor_;      // where the terminal's cursor is, if known
    std::optional<Rendition> rendition_;  // the terminal's current colours, if known
    std::optional<bool> lineDrawing_;     // whether its line-drawing set is on, if known
    bool lineDrawingEnabled_ = false;     // enacs sent since the terminal was last known
    std::optional<bool> cursorVisible_;
    std::optional<bool> insertShape_;
    bool messageShown_ = false;
    // The last expanded cursor addresses, by place: an idle screen moves to the same few
    // places, its clock's above all, every second.
    struct KnownAddress {
        int place = -1;
        std::string bytes;
    };
    std::array<KnownAddress, 8> addresses_{};
};

}  // namespace brindle
