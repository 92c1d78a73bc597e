#include "platform/renderer.hpp"

#include <algorithm>

#include "platform/cp437.hpp"

namespace brindle {
namespace {

// The DOS colour that the message about a small terminal is shown in: bright white on red.
constexpr std::uint8_t MessageAttribute = 0x4F;

bool tooSmall(TerminalSize size) {
    return size.rows < ScreenRows || size.columns < ScreenColumns;
}

// The terminal row that holds the message when the terminal is too small.
int messageRow(TerminalSize size) {
    return std::min(size.rows, ScreenRows + 1);
}

int visibleRows(TerminalSize size) {
    if (!tooSmall(size)) return ScreenRows;
    return std::min(ScreenRows, messageRow(size) - 1);
}

int visibleColumns(TerminalSize size) {
    return std::min(ScreenColumns, size.columns);
}

int foregroundCode(std::uint8_t attribute) {
    const int colour = attributeForeground(attribute);
    return colour < 8 ? 30 + ansi::ColourOrder[colour] : 90 + ansi::ColourOrder[colour - 8];
}

int backgroundCode(std::uint8_t attribute) {
    return 40 + ansi::ColourOrder[attributeBackground(attribute)];
}

std::string cursorPosition(int row, int column) {
    if (row == 1 && column == 1) return "\x1b[H";
    if (column == 1) return "\x1b[" + std::to_string(row) + "H";
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

void appendParameter(std::string& parameters, int value) {
    if (!parameters.empty()) parameters += ';';
    parameters += std::to_string(value);
}

}  // namespace

std::string Renderer::render(const ScreenModel& screen, TerminalSize size) {
    std::string out;
    if (size_ && *size_ != size) {
        // The terminal may have moved or wrapped its content: start from a blank one.
        forget();
        out += ansi::ResetColours;
        out += ansi::ClearAll;
    }
    size_ = size;
    paintCells(screen, size, out);
    if (tooSmall(size) && !messageShown_) paintMessage(size, out);
    placeCursor(screen, size, out);
    return out;
}

void Renderer::forget() {
    shown_.fill(ShownCell{});
    size_.reset();
    cursor_.reset();
    attribute_.reset();
    cursorVisible_.reset();
    insertShape_.reset();
    messageShown_ = false;
}

std::string Renderer::leaveSequence(const ScreenModel& screen, TerminalSize size) {
    const int row = std::clamp(screen.cursorRow, 1, std::max(1, size.rows));
    const int column =
        std::clamp(std::min(screen.cursorColumn, ScreenColumns), 1, std::max(1, size.columns));
    std::string out;
    out += ansi::ResetColours;
    out += ansi::DefaultCursorShape;
    out += cursorPosition(row, column);
    out += ansi::ShowCursor;
    return out;
}

void Renderer::paintCells(const ScreenModel& screen, TerminalSize size, std::string& out) {
    const int rows = visibleRows(size);
    const int columns = visibleColumns(size);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const Cell& cell = screen.at(row, column);
            if (!cell.written) continue;  // not ours to paint: it shows what ran before
            ShownCell& shown = shown_[(row - 1) * ScreenColumns + (column - 1)];
            if (shown.known && shown.character == cell.character &&
                shown.attribute == cell.attribute) {
                continue;
            }
            moveTo({row, column}, out);
            setAttribute(cell.attribute, out);
            putCharacter(cell.character, size, out);
            shown = {cell.character, cell.attribute, true};
        }
    }
}

void Renderer::paintMessage(TerminalSize size, std::string& out) {
    const int width = visibleColumns(size);
    if (width < 1 || size.rows < 1) return;
    const auto room = static_cast<std::size_t>(width);
    const std::string_view text =
        TooSmallMessage.size() <= room ? TooSmallMessage : TooSmallShortMessage;
    std::string line(text.substr(0, room));
    line.resize(static_cast<std::size_t>(width), ' ');
    moveTo({messageRow(size), 1}, out);
    setAttribute(MessageAttribute, out);
    for (const char c : line) putCharacter(static_cast<std::uint8_t>(c), size, out);
    messageShown_ = true;
}

void Renderer::placeCursor(const ScreenModel& screen, TerminalSize size, std::string& out) {
    if (!screen.cursorVisible) {
        if (cursorVisible_ != false) out += ansi::HideCursor;
        cursorVisible_ = false;
        return;
    }
    // Column 81 (just past the last column) shows on the last column.
    const int row = std::clamp(screen.cursorRow, 1, std::max(1, visibleRows(size)));
    const int column = std::clamp(std::min(screen.cursorColumn, ScreenColumns), 1,
                                  std::max(1, visibleColumns(size)));
    moveTo({row, column}, out);
    if (insertShape_ != screen.insertCursor) {
        out += screen.insertCursor ? ansi::InsertCursorShape : ansi::NormalCursorShape;
        insertShape_ = screen.insertCursor;
    }
    if (cursorVisible_ != true) out += ansi::ShowCursor;
    cursorVisible_ = true;
}

void Renderer::moveTo(Position target, std::string& out) {
    if (cursor_ == target) return;
    if (cursor_ && cursor_->row == target.row && cursor_->column < target.column) {
        const int distance = target.column - cursor_->column;
        out += distance == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(distance) + "C";
    } else {
        out += cursorPosition(target.row, target.column);
    }
    cursor_ = target;
}

void Renderer::setAttribute(std::uint8_t attribute, std::string& out) {
    if (attribute_ == attribute) return;
    std::string parameters;
    if (!attribute_) {
        appendParameter(parameters, 0);
        appendParameter(parameters, foregroundCode(attribute));
        appendParameter(parameters, backgroundCode(attribute));
        if (attributeBlinks(attribute)) appendParameter(parameters, 5);
    } else {
        if (attributeForeground(*attribute_) != attributeForeground(attribute)) {
            appendParameter(parameters, foregroundCode(attribute));
        }
        if (attributeBackground(*attribute_) != attributeBackground(attribute)) {
            appendParameter(parameters, backgroundCode(attribute));
        }
        if (attributeBlinks(*attribute_) != attributeBlinks(attribute)) {
            appendParameter(parameters, attributeBlinks(attribute) ? 5 : 25);
        }
    }
    attribute_ = attribute;
    out += "\x1b[" + parameters + "m";
}

void Renderer::putCharacter(std::uint8_t character, TerminalSize size, std::string& out) {
    out += cp437ToUtf8(character);
    // After the terminal's last column the cursor waits to wrap: its place is not to be trusted.
    if (cursor_->column >= size.columns) {
        cursor_.reset();
    } else {
        ++cursor_->column;
    }
}

}  // namespace brindle
