#pragma once
// DOS key texts: one character, or NUL followed by the PC scan code for an extended key.
#include <optional>
#include <string>
#include <string_view>

namespace brindle::key {

inline std::string extended(int scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

// A left click on the cell at row, column (1 to 255 each). Its four bytes set it apart from
// every key of the keyboard, which gives one or two; the screens turn it into the key that the
// clicked text stands for.
inline std::string click(int row, int column) {
    return std::string{'\0', '\xFF', static_cast<char>(row), static_cast<char>(column)};
}

struct ClickedCell {
    int row;
    int column;
};

// The cell of a click, or none for any other key text.
inline std::optional<ClickedCell> clickedCell(std::string_view text) {
    if (text.size() != 4 || text[0] != '\0' || text[1] != '\xFF') return std::nullopt;
    return ClickedCell{static_cast<unsigned char>(text[2]), static_cast<unsigned char>(text[3])};
}

inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\x08";
inline const std::string Tab = "\t";
inline const std::string Space = " ";
inline const std::string CtrlC = "\x03";
inline const std::string CtrlP = "\x10";
inline const std::string CtrlS = "\x13";
inline const std::string CtrlX = "\x18";
inline const std::string Up = extended(72);
inline const std::string Down = extended(80);
inline const std::string Left = extended(75);
inline const std::string Right = extended(77);
inline const std::string Home = extended(71);
inline const std::string End = extended(79);
inline const std::string PageUp = extended(73);
inline const std::string PageDown = extended(81);
inline const std::string Insert = extended(82);
inline const std::string Delete = extended(83);
inline const std::string F1 = extended(59);
inline const std::string F3 = extended(61);
inline const std::string CtrlLeft = extended(115);
inline const std::string CtrlRight = extended(116);
inline const std::string CtrlEnd = extended(117);
inline const std::string CtrlHome = extended(119);
inline const std::string ShiftTab = extended(15);

}  // namespace brindle::key
