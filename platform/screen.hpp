#pragma once
// The 25 x 80 text screen as the programs draw it: one code page 437 byte and one colour
// attribute in each cell, and the cursor. Devices show it; tests read it.
#include <array>
#include <cstdint>
#include <string>

namespace brindle {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenColumns = 80;

// PC text attribute: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
std::uint8_t makeAttribute(int foreground, int background);
inline int attributeForeground(std::uint8_t a) {
    return a & 0x0F;
}
inline int attributeBackground(std::uint8_t a) {
    return (a >> 4) & 0x07;
}
inline bool attributeBlinks(std::uint8_t a) {
    return (a & 0x80) != 0;
}

struct Cell {
    std::uint8_t character = 0x20;
    std::uint8_t attribute = 0x07;
    // False until the program writes the cell: like video memory at program start, its
    // content belongs to whatever ran before, so a device does not paint it.
    bool written = false;
    bool operator==(const Cell&) const = default;
};

// The columns of one row written since the screen was last shown, first to last; none when
// first lies past last.
struct RowChange {
    std::uint8_t first = ScreenColumns + 1;
    std::uint8_t last = 0;
    bool any() const { return first <= last; }
};

struct ScreenModel {
    std::array<Cell, ScreenRows * ScreenColumns> cells{};
    // What changed since the device last showed the screen, so that showing it looks only at
    // those cells: a clock tick is a few cells of one row. A model whose cells are set
    // directly (wholeChanged stays true) is looked at cell by cell every time.
    std::array<RowChange, ScreenRows> changes{};
    bool wholeChanged = true;
    int cursorRow = 1;     // 1-25
    int cursorColumn = 1;  // 1-81 (81: just past the last column)
    bool cursorVisible = false;
    bool insertCursor = false;  // the other cursor shape, for insert mode in line input

    Cell& at(int row, int column) { return cells[(row - 1) * ScreenColumns + (column - 1)]; }
    const Cell& at(int row, int column) const {
        return cells[(row - 1) * ScreenColumns + (column - 1)];
    }
    // Row 1-25 as UTF-8 text (80 characters), for tests and diagnostics.
    std::string rowText(int row) const;
    // Marks every cell as not written: after a child process the terminal shows its output.
    void forgetContent();

    // Cell writes note what they change; markShown() once the device has shown it.
    void noteChange(int row, int column) {
        RowChange& change = changes[static_cast<std::size_t>(row - 1)];
        const auto at = static_cast<std::uint8_t>(column);
        if (at < change.first) change.first = at;
        if (at > change.last) change.last = at;
    }
    void noteRowsChanged(int firstRow, int lastRow);
    void markShown();
    // Takes over the cells that changed in other since it was last shown, with their notes,
    // and its cursor: a copy kept of a screen costs what changed, not the whole screen.
    void takeChanges(const ScreenModel& other);
};

}  // namespace brindle
