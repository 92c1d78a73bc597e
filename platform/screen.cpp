/*
 * Packs two colours into one attribute byte, and carries changes from one screen model to another.
 * A row's note holds the span of columns that changed; takeChanges copies those spans and widens
 * the receiver's own notes, and markShown empties the notes. A whole change overrides the row
 * notes and copies the entire model.
 */
#include "platform/screen.hpp"

#include <algorithm>

#include "platform/cp437.hpp"

namespace brindle {

[[gnu::hot]] std::uint8_t makeAttribute(int foreground, int background) {
    // Foregrounds 16-31 blink: 30 on background 1 gives 0x80 | 0x10 | 0x0E = 0x9E.
    const int blink = (foreground & 0x10) != 0 ? 0x80 : 0;
    return static_cast<std::uint8_t>(blink | ((background & 0x07) << 4) | (foreground & 0x0F));
}

std::string ScreenModel::rowText(int row) const {
    if (row < 1 || row > ScreenRows) return {};
    std::string text;
    text.reserve(ScreenColumns * 3);
    for (int column = 1; column <= ScreenColumns; ++column) {
        text += cp437ToUtf8(at(row, column).character);
    }
    return text;
}

void ScreenModel::forgetContent() {
    for (Cell& cell : cells) cell.written = false;
    wholeChanged = true;
}

void ScreenModel::noteRowsChanged(int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) {
        changes[static_cast<std::size_t>(row - 1)] = {1, ScreenColumns};
    }
}

[[gnu::hot]] void ScreenModel::takeChanges(const ScreenModel& other) {
    if (other.wholeChanged) {
        *this = other;
        return;
    }
    for (std::size_t row = 0; row < changes.size(); ++row) {
        const RowChange& change = other.changes[row];
        if (!change.any()) continue;
        const std::size_t start = row * ScreenColumns;
        // Columns count from 1 and last is included: columns 5-7 of the third row (start 160) are
        // cells 164 to 166.
        std::copy(other.cells.begin() + static_cast<std::ptrdiff_t>(start + change.first - 1),
                  other.cells.begin() + static_cast<std::ptrdiff_t>(start + change.last),
                  cells.begin() + static_cast<std::ptrdiff_t>(start + change.first - 1));
        // Joined with changes not yet shown here: 10-12 and 5-7 become 5-12.
        changes[row].first = std::min(changes[row].first, change.first);
        changes[row].last = std::max(changes[row].last, change.last);
    }
    cursorRow = other.cursorRow;
    cursorColumn = other.cursorColumn;
    cursorVisible = other.cursorVisible;
    insertCursor = other.insertCursor;
}

[[gnu::hot]] void ScreenModel::markShown() {
    changes.fill(RowChange{});
    wholeChanged = false;
}

}  // namespace brindle
