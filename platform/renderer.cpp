/*
 * Builds the bytes that update a terminal by comparing the screen model with a record of what the
 * terminal already shows. A render paints cells, then the message for a small terminal, then the
 * cursor; these steps append to one string and update the record as they go. Nothing is sent from
 * here, so the caller must write each returned string completely and in order, or the record no
 * longer matches the terminal. An empty optional in the record means unknown and makes the next
 * use send its sequence again.
 */
#include "platform/renderer.hpp"

#include <algorithm>
#include <utility>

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
    // The message row is kept free of cells. On 24 rows the message takes row 24 and 23 rows of
    // the screen show; on 40 rows by 60 columns it takes row 26 and all 25 show.
    return std::min(ScreenRows, messageRow(size) - 1);
}

int visibleColumns(TerminalSize size) {
    return std::min(ScreenColumns, size.columns);
}

// The ANSI colour number of each DOS colour 0-7.
constexpr std::array<int, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};
// How light each DOS colour 0-7 looks, from black up to white: a monochrome terminal shows a
// background lighter than its text reversed.
constexpr std::array<int, 8> Lightness = {0, 1, 4, 5, 2, 3, 6, 7};
// The PC cursor shapes as DECSCUSR numbers.
constexpr int NormalCursorShape = 3;  // blinking underline
constexpr int InsertCursorShape = 1;  // blinking block

}  // namespace

Renderer::Renderer(TerminalCapabilities capabilities) : capabilities_(std::move(capabilities)) {
    // Reads the member, since the parameter has been moved from by now.
    usesLineDrawing_ = std::any_of(capabilities_.glyphs.begin(), capabilities_.glyphs.end(),
                                   [](const Glyph& glyph) { return glyph.lineDrawing; });
}

[[gnu::hot]] std::string Renderer::render(const ScreenModel& screen, TerminalSize size) {
    std::string out;
    // The terminal may have moved or wrapped its content: start from a blank one, and paint
    // the whole model, also the cells shown since a child process ran, which it has lost.
    const bool resized = size_ && *size_ != size;
    if (resized) {
        // Comes before the reset, which records the colours that forget would wipe, and before
        // size_ is set below. The colours are reset before clearing because many terminals fill
        // cleared cells with the current background.
        forget();
        resetAttributes(out);
        out += capabilities_.clear;
    }
    size_ = size;
    paintCells(screen, size, resized, out);
    // Painted once for each size: only forget takes messageShown_ back, and the cells never touch
    // the message row.
    if (tooSmall(size) && !messageShown_) paintMessage(size, out);
    placeCursor(screen, size, out);
    return out;
}

void Renderer::forget() {
    // An unknown cell equals nothing, so even a blank is painted again. The cached cursor
    // addresses stay, as they depend on the capabilities alone.
    shown_.fill(ShownCell{});
    everyCellDue_ = true;
    size_.reset();
    cursor_.reset();
    rendition_.reset();
    lineDrawing_.reset();
    lineDrawingEnabled_ = false;
    cursorVisible_.reset();
    insertShape_.reset();
    messageShown_ = false;
}

std::string Renderer::leaveSequence(const ScreenModel& screen, TerminalSize size) const {
    // The inner max keeps the upper bound from falling below 1, which clamp requires, even for a
    // size of 0.
    const int row = std::clamp(screen.cursorRow, 1, std::max(1, size.rows));
    const int column =
        std::clamp(std::min(screen.cursorColumn, ScreenColumns), 1, std::max(1, size.columns));
    std::string out = leaveSequence();
    out += expand(capabilities_.cursorAddress, row - 1, column - 1);
    return out;
}

std::string Renderer::signalLeaveSequence(int lowestDrawnRow, TerminalSize size) const {
    std::string out = leaveSequence();
    // Row 26 is the lowest that a render can draw, for the message. With 10 rows drawn the cursor
    // goes to row 11; with 25 drawn on a 25-row terminal it goes to row 25 and the line end
    // scrolls.
    const int lastRow = std::max(1, std::min(size.rows, ScreenRows + 1));
    const int below = lowestDrawnRow + 1;
    if (below <= lastRow) {
        out += expand(capabilities_.cursorAddress, below - 1, 0);
    } else {
        out += expand(capabilities_.cursorAddress, lastRow - 1, 0);
        out += "\r\n";
    }
    return out;
}

std::string Renderer::leaveSequence() const {
    std::string out = capabilities_.resetAttributes;
    if (usesLineDrawing_) out += capabilities_.leaveLineDrawing;
    out += capabilities_.defaultCursorStyle;
    out += capabilities_.showCursor;
    return out;
}

[[gnu::hot]] void Renderer::paintCells(const ScreenModel& screen, TerminalSize size,
                                       bool wholeModel, std::string& out) {
    const int rows = visibleRows(size);
    const int columns = visibleColumns(size);
    // everyCell widens which cells are looked at; wholeModel also lets unwritten cells be painted.
    // After forget without a change of size, unwritten cells are therefore left alone.
    const bool everyCell = everyCellDue_ || wholeModel || screen.wholeChanged;
    for (int row = 1; row <= rows; ++row) {
        if (everyCell) {
            paintSpan(screen, size, row, 1, columns, wholeModel, out);
            continue;
        }
        const RowChange& change = screen.changes[static_cast<std::size_t>(row - 1)];
        if (change.any()) {
            // A change that lies wholly right of the visible columns gives first > last, and the
            // span paints nothing.
            paintSpan(screen, size, row, change.first, std::min<int>(change.last, columns), false,
                      out);
        }
    }
    // Cells cut off by a small terminal need no note here: making it larger is a change of size,
    // which repaints everything.
    everyCellDue_ = false;
}

[[gnu::hot]] void Renderer::paintSpan(const ScreenModel& screen, TerminalSize size, int row,
                                      int first, int last, bool wholeModel, std::string& out) {
    for (int column = first; column <= last; ++column) {
        const Cell& cell = screen.at(row, column);
        if (!cell.written && !wholeModel) continue;  // not ours: it shows what ran before
        ShownCell& shown = shown_[(row - 1) * ScreenColumns + (column - 1)];
        if (shown.known && shown.character == cell.character && shown.attribute == cell.attribute) {
            continue;
        }
        // Writes nothing for neighbouring cells, since putCharacter has already advanced the
        // recorded cursor.
        moveTo({row, column}, out);
        setAttribute(cell.attribute, out);
        putCharacter(cell.character, size, out);
        shown = {cell.character, cell.attribute, true};
    }
}

void Renderer::paintMessage(TerminalSize size, std::string& out) {
    const int width = visibleColumns(size);
    if (width < 1 || size.rows < 1) return;
    const auto room = static_cast<std::size_t>(width);
    // The long text has 39 characters and the short one 13. A width of 30 takes the short text
    // padded with blanks, a width of 10 cuts it to "Needs 80 x".
    const std::string_view text =
        TooSmallMessage.size() <= room ? TooSmallMessage : TooSmallShortMessage;
    std::string line(text.substr(0, room));
    line.resize(static_cast<std::size_t>(width), ' ');
    moveTo({messageRow(size), 1}, out);
    setAttribute(MessageAttribute, out);
    for (const char c : line) putCharacter(static_cast<std::uint8_t>(c), size, out);
    messageShown_ = true;
}

[[gnu::hot]] void Renderer::placeCursor(const ScreenModel& screen, TerminalSize size,
                                        std::string& out) {
    if (!screen.cursorVisible) {
        // An empty optional differs from false too, so the cursor is hidden explicitly when its
        // state is unknown.
        if (cursorVisible_ != false) out += capabilities_.hideCursor;
        cursorVisible_ = false;
        return;
    }
    // Column 81 (just past the last column) shows on the last column.
    const int row = std::clamp(screen.cursorRow, 1, std::max(1, visibleRows(size)));
    const int column = std::clamp(std::min(screen.cursorColumn, ScreenColumns), 1,
                                  std::max(1, visibleColumns(size)));
    moveTo({row, column}, out);
    // Shown first: showing may also set the cursor's blinking, which the shape then decides.
    if (cursorVisible_ != true) out += capabilities_.showCursor;
    cursorVisible_ = true;
    if (insertShape_ != screen.insertCursor && !capabilities_.cursorStyle.empty()) {
        out += expand(capabilities_.cursorStyle,
                      screen.insertCursor ? InsertCursorShape : NormalCursorShape);
    }
    insertShape_ = screen.insertCursor;
}

[[gnu::hot]] void Renderer::moveTo(Position target, std::string& out) {
    if (cursor_ == target) return;
    // Only a known cursor in the same row can move relatively: from column 5 to 9 the count is 4.
    // An unknown cursor needs an absolute move.
    if (cursor_ && cursor_->row == target.row && cursor_->column < target.column &&
        !capabilities_.cursorForward.empty()) {
        out += expand(capabilities_.cursorForward, target.column - cursor_->column);
    } else if (target == Position{1, 1} && !capabilities_.home.empty()) {
        out += capabilities_.home;
    } else {
        out += cursorAddress(target);
    }
    cursor_ = target;
}

[[gnu::hot]] const std::string& Renderer::cursorAddress(Position target) {
    // Row 1, column 5 gives 86 and row 2, column 4 gives 166; both fall in slot 6, so the stored
    // place tells whose bytes the slot holds. The initial -1 matches no real place.
    const int place = target.row * (ScreenColumns + 1) + target.column;
    KnownAddress& known = addresses_[static_cast<std::size_t>(place) % addresses_.size()];
    if (known.place != place) {
        known.bytes = expand(capabilities_.cursorAddress, target.row - 1, target.column - 1);
        known.place = place;
    }
    // The reference holds only until another place takes the slot, so moveTo appends it at once.
    return known.bytes;
}

[[gnu::hot]] Renderer::Rendition Renderer::renditionOf(std::uint8_t attribute) const {
    const TerminalCapabilities& caps = capabilities_;
    const int foreground = attributeForeground(attribute);
    const int background = attributeBackground(attribute);
    const bool bright = foreground >= 8;
    Rendition rendition;
    // An effect without a sequence stays off in the rendition, here and below, so that it never
    // forces a reset when it would end.
    rendition.blink = attributeBlinks(attribute) && !caps.blink.empty();
    if (caps.colours >= 16) {
        // DOS colour 12 gives AnsiColour[4] + 8 = 9.
        rendition.foreground = AnsiColour[foreground % 8] + (bright ? 8 : 0);
        // Indexed without % 8: the background must lie in 0-7.
        rendition.background = AnsiColour[background];
    } else if (caps.colours >= 8) {
        rendition.foreground = AnsiColour[foreground % 8];
        rendition.background = AnsiColour[background];
        rendition.bold = bright && !caps.bold.empty();
    } else {
        // As the PC's monochrome display did: bright text bold, dark text on a lighter
        // background reversed, blue text underlined.
        rendition.bold = bright && !caps.bold.empty();
        // Black on white compares 7 with 0 and is reversed. Blue on black compares 0 with 1, is
        // not reversed, and so gets the underline below.
        rendition.reverse =
            Lightness[background] > Lightness[foreground % 8] && !caps.reverse.empty();
        rendition.underline = foreground % 8 == 1 && !rendition.reverse && !caps.underline.empty();
    }
    return rendition;
}

void Renderer::resetAttributes(std::string& out) {
    out += capabilities_.resetAttributes;
    rendition_ = Rendition{};
    // Most terminals leave their line-drawing set in the same sequence.
    const std::string& leave = capabilities_.leaveLineDrawing;
    if (!leave.empty() && capabilities_.resetAttributes.find(leave) != std::string::npos) {
        lineDrawing_ = false;
    } else {
        // The state is uncertain after such a reset, so the next character sends its switch
        // explicitly.
        lineDrawing_.reset();
    }
}

[[gnu::hot]] void Renderer::setAttribute(std::uint8_t attribute, std::string& out) {
    const Rendition wanted = renditionOf(attribute);
    // Different attributes can share a rendition: without colours, green and white on black both
    // come out as plain text.
    if (rendition_ == wanted) return;
    // Attributes are switched off only all together, and the colours with them.
    const bool switchesOff = !rendition_ || (rendition_->bold && !wanted.bold) ||
                             (rendition_->underline && !wanted.underline) ||
                             (rendition_->reverse && !wanted.reverse) ||
                             (rendition_->blink && !wanted.blink);
    // Also fills an empty rendition_, which the dereference below relies on. The reset drops the
    // colours to -1, so both are sent again where the terminal has them.
    if (switchesOff) resetAttributes(out);
    const TerminalCapabilities& caps = capabilities_;
    Rendition& shown = *rendition_;
    if (wanted.bold && !shown.bold) out += caps.bold;
    if (wanted.underline && !shown.underline) out += caps.underline;
    if (wanted.reverse && !shown.reverse) out += caps.reverse;
    if (wanted.blink && !shown.blink) out += caps.blink;
    if (wanted.foreground >= 0 && wanted.foreground != shown.foreground) {
        out += expand(caps.foreground, wanted.foreground);
    }
    if (wanted.background >= 0 && wanted.background != shown.background) {
        out += expand(caps.background, wanted.background);
    }
    shown = wanted;
}

void Renderer::setLineDrawing(bool on, std::string& out) {
    if (lineDrawing_ == on) return;
    // Enabling precedes the first switch to the set, and is sent again only after forget.
    if (on && !lineDrawingEnabled_) {
        out += capabilities_.enableLineDrawing;
        lineDrawingEnabled_ = true;
    }
    out += on ? capabilities_.enterLineDrawing : capabilities_.leaveLineDrawing;
    lineDrawing_ = on;
}

[[gnu::hot]] void Renderer::putCharacter(std::uint8_t character, TerminalSize size,
                                         std::string& out) {
    const Glyph& glyph = capabilities_.glyphs[character];
    // Must follow setAttribute, whose reset may have switched the set off.
    if (usesLineDrawing_) setLineDrawing(glyph.lineDrawing, out);
    out += glyph.bytes;
    // After the terminal's last column the cursor waits to wrap: its place is not to be trusted.
    if (cursor_->column >= size.columns) {
        cursor_.reset();
    } else {
        ++cursor_->column;
    }
}

}  // namespace brindle
