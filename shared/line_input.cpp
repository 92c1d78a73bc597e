// Line input: the editing keys, the echo over the screen, and the item rule with its
// "Redo from start".
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.hpp"
#include "shared/console.hpp"

namespace brindle {

namespace {

constexpr std::size_t LineLimit = 255;
constexpr std::size_t TabWidth = 8;

bool isItemBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool onlyBlanks(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isItemBlank);
}

struct Item {
    std::string text;
    bool quoted = false;
};

// The one item of a typed line; none when something other than blanks follows it.
std::optional<Item> itemOf(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && isItemBlank(line[start])) ++start;
    line.remove_prefix(start);
    if (!line.empty() && line.front() == '"') {
        const auto close = line.find('"', 1);
        Item item{std::string(line.substr(1, close == std::string_view::npos ? close : close - 1)),
                  true};
        if (close != std::string_view::npos && !onlyBlanks(line.substr(close + 1))) return {};
        return item;
    }
    const auto comma = line.find(',');
    if (comma != std::string_view::npos) return {};  // the rest after a comma is left over
    const auto last = line.find_last_not_of(' ');
    return Item{std::string(line.substr(0, last == std::string_view::npos ? 0 : last + 1)), false};
}

// Optional sign, digits with an optional point, optional exponent (E or D, as typed in BASIC).
bool isNumberText(std::string_view text) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

// The value of a text that isNumberText accepted; none when it lies beyond a double.
std::optional<double> numberValue(std::string_view text) {
    if (text.empty()) return 0.0;
    std::string normal(text.front() == '+' ? text.substr(1) : text);
    std::replace(normal.begin(), normal.end(), 'd', 'e');
    std::replace(normal.begin(), normal.end(), 'D', 'e');
    // The C library's reading: the C++ one would bring the maths library into every program
    // for its rounding modes. The programs keep the C locale, so the point is a point.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(normal.c_str(), &end);
    if (errno == ERANGE || end != normal.c_str() + normal.size()) return {};
    return value;
}

bool acceptable(const Item& item, bool number) {
    if (!number) return true;
    if (item.quoted) return false;
    return item.text.empty() || (isNumberText(item.text) && numberValue(item.text).has_value());
}

}  // namespace

// The text being typed, shown from the place where input started, wrapping at column 80
// and scrolling the scroll area like printed text.
class Console::LineEditor {
  public:
    LineEditor(Console& console, std::optional<char> mask) : console_(console), mask_(mask) {
        ScreenModel& screen = console_.screen_;
        // Just past column 80 the line starts on the next row, and that move is the one line
        // end an Enter with nothing entered makes.
        if (screen.cursorColumn > ScreenColumns) {
            console_.lineEnd();
            endedLine_ = true;
        }
        startRow_ = screen.cursorRow;
        startColumn_ = screen.cursorColumn;
        inScrollArea_ = startRow_ >= console_.scrollTop_ && startRow_ <= console_.scrollBottom_;
    }

    std::string run() {
        showCursor();
        for (;;) {
            // Nothing on the screen changes by itself while a line is typed. A click is no key
            // of the line and means nothing here.
            const std::string key = console_.waitForKeyOrClick(std::nullopt);
            if (key == key::Enter) break;
            if (handle(key)) redraw();
        }
        finish();
        return text_;
    }

  private:
    struct Place {
        int row;
        int column;
    };

    // Returns whether the line or the cursor changed.
    bool handle(const std::string& key) {
        if (key.size() == 2 && key[0] == '\0') return handleExtended(key);
        if (key == key::Backspace) {
            if (cursor_ == 0) return false;
            text_.erase(--cursor_, 1);
            return true;
        }
        if (key == key::Esc) {
            text_.clear();
            cursor_ = 0;
            return true;
        }
        if (key == key::Tab) {
            const std::size_t blanks = TabWidth - cursor_ % TabWidth;
            for (std::size_t i = 0; i < blanks; ++i) {
                if (!enter(' ')) break;
            }
            return true;
        }
        if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x20 && key[0] != '\x7f') {
            return enter(key[0]);
        }
        return false;
    }

    bool handleExtended(const std::string& key) {
        if (key == key::Insert) {
            insert_ = !insert_;
        } else if (key == key::Delete) {
            if (cursor_ < text_.size()) text_.erase(cursor_, 1);
        } else if (key == key::Left) {
            if (cursor_ > 0) --cursor_;
        } else if (key == key::Right) {
            if (cursor_ < text_.size()) ++cursor_;
        } else if (key == key::Home) {
            cursor_ = 0;
        } else if (key == key::End) {
            cursor_ = text_.size();
        } else if (key == key::CtrlLeft) {
            wordLeft();
        } else if (key == key::CtrlRight) {
            wordRight();
        } else if (key == key::CtrlEnd) {
            text_.erase(cursor_);
        } else {
            return false;
        }
        return true;
    }

    // One typed character at the cursor; refused with a beep when the line is full.
    bool enter(char character) {
        const bool lengthens = insert_ || cursor_ == text_.size();
        if (lengthens && text_.size() >= LineLimit) {
            console_.device_.beep();
            return false;
        }
        if (lengthens) {
            text_.insert(cursor_, 1, character);
        } else {
            text_[cursor_] = character;
        }
        ++cursor_;
        endedLine_ = false;
        return true;
    }

    void wordLeft() {
        while (cursor_ > 0 && !isWordCharacter(text_[cursor_ - 1])) --cursor_;
        while (cursor_ > 0 && isWordCharacter(text_[cursor_ - 1])) --cursor_;
    }

    void wordRight() {
        while (cursor_ < text_.size() && isWordCharacter(text_[cursor_])) ++cursor_;
        while (cursor_ < text_.size() && !isWordCharacter(text_[cursor_])) ++cursor_;
    }

    // Decided where input starts: a long line may scroll its start out of the area.
    int lowestRow() const { return inScrollArea_ ? console_.scrollBottom_ : ScreenRows; }
    int highestRow() const { return inScrollArea_ ? console_.scrollTop_ : ScreenRows; }

    Place placeOf(std::size_t index) const {
        const long offset = startColumn_ - 1 + static_cast<long>(index);
        return {startRow_ + static_cast<int>(offset / ScreenColumns),
                static_cast<int>(offset % ScreenColumns) + 1};
    }

    // Scrolls the area up until the cell of that index lies on the screen (a line started on
    // row 25 below the scroll area cannot scroll, so it is cut at column 80).
    Place visiblePlace(std::size_t index) {
        Place place = placeOf(index);
        while (place.row > lowestRow() && inScrollArea_) {
            console_.scrollUp();
            --startRow_;
            place = placeOf(index);
        }
        return place;
    }

    bool onScreen(Place place) const {
        return place.row >= highestRow() && place.row <= lowestRow();
    }

    void redraw() {
        const std::size_t cells = std::max(text_.size(), drawn_);
        for (std::size_t i = 0; i < cells; ++i) {
            const Place place = i < text_.size() ? visiblePlace(i) : placeOf(i);
            if (!onScreen(place)) continue;
            const char shown = i < text_.size() ? mask_.value_or(text_[i]) : ' ';
            console_.screen_.at(place.row, place.column) =
                Cell{static_cast<std::uint8_t>(shown), console_.attribute_, true};
            console_.screen_.noteChange(place.row, place.column);
        }
        drawn_ = text_.size();
        showCursor();
    }

    void showCursor() {
        ScreenModel& screen = console_.screen_;
        Place place = visiblePlace(cursor_);
        if (!onScreen(place)) place = {lowestRow(), ScreenColumns};
        screen.cursorRow = place.row;
        screen.cursorColumn = place.column;
        screen.cursorVisible = true;
        screen.insertCursor = insert_;
    }

    // Enter: the cursor goes just past the end of the line, then to the next row.
    void finish() {
        ScreenModel& screen = console_.screen_;
        screen.cursorVisible = false;
        screen.insertCursor = false;
        if (endedLine_) return;
        if (text_.empty()) {
            screen.cursorRow = startRow_;
            screen.cursorColumn = startColumn_;
        } else {
            const Place last = placeOf(text_.size() - 1);
            screen.cursorRow = std::min(last.row, lowestRow());
            screen.cursorColumn = last.column + 1;
        }
        console_.lineEnd();
    }

    Console& console_;
    std::optional<char> mask_;
    std::string text_;
    std::size_t cursor_ = 0;
    std::size_t drawn_ = 0;
    bool insert_ = false;
    bool inScrollArea_ = true;
    bool endedLine_ = false;  // moved to the next row at the start, nothing entered since
    int startRow_ = 1;
    int startColumn_ = 1;
};

std::string Console::readItem(std::optional<char> mask, bool number) {
    for (;;) {
        const std::optional<Item> item = itemOf(LineEditor(*this, mask).run());
        if (item && acceptable(*item, number)) {
            flush();
            return item->text;
        }
        lineEnd();
        printText("Redo from start");
        lineEnd();
    }
}

std::string Console::readLine(std::optional<char> mask) {
    return readItem(mask, false);
}

double Console::readNumber() {
    return numberValue(readItem(std::nullopt, true)).value_or(0.0);
}

}  // namespace brindle
