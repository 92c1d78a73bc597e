#include "platform/screen.hpp"

#include "platform/cp437.hpp"

namespace brindle {

std::uint8_t makeAttribute(int foreground, int background) {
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
}

}  // namespace brindle
