#pragma once
// Drawing and key polling that every screen of the editor shares.
#include <string>

#include "config/editor.hpp"
#include "platform/keys.hpp"
#include "shared/screen_drawing.hpp"

namespace brindle::editor {

std::string blanks(int count);

// Foreground1 (text, frames, key letters) or Foreground2 (lists, labels) on Background.
void useNormalColour(Editor& editor);
void useListColour(Editor& editor);

// 25 lines of 80 spaces from row 1: the whole screen in the current background.
void fillScreen(Console& console);
// "╠", 78 x "═", "╣" across a row.
void drawSeparator(Console& console, int row);
void drawClockIfShown(Editor& editor);
// The start of every editing screen: cleared, filled and framed in Foreground1 on Background,
// with the clock line when it is on.
void drawFramedScreen(Editor& editor);

// ProductName, one space, FormatVersion.
std::string headingText(const ConfigurationValues& values);

// The polling loop of every screen: reads keys without waiting, keeps the clock line running
// in Foreground1, skips Enter, and returns the next key upper-cased.
std::string nextKey(Editor& editor);

}  // namespace brindle::editor
