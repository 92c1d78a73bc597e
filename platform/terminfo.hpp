#pragma once
// What the terminal can do, read once at start-up from its terminfo entry and the locale and
// then handed to the renderer, which never looks at the environment itself: so the renderer is
// tested with fixed descriptions of each kind of terminal.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/charset.hpp"

namespace brindle {

struct TerminalCapabilities {
    // Sequences in terminfo's notation; the ones with parameters are expanded by expand().
    std::string cursorAddress;  // cup: row, column (counted from 0)
    std::string cursorForward;  // cuf: columns (empty: the terminal has none)
    std::string home;
    std::string clear;
    std::string hideCursor;
    std::string showCursor;
    std::string cursorStyle;         // Ss: DECSCUSR shape number (empty: none)
    std::string defaultCursorStyle;  // Se
    // 16 (or more): all 16 colours as they are; 8: bright foregrounds through bold; 0: none,
    // bold, underline and reverse stand in for the colours.
    int colours = 0;
    std::string foreground;  // setaf: colour 0-15 in the ANSI order
    std::string background;  // setab
    std::string resetAttributes;
    std::string bold;
    std::string underline;
    std::string reverse;
    std::string blink;
    std::string enableLineDrawing;  // enacs, sent once before the line-drawing set is used
    std::string enterLineDrawing;   // smacs
    std::string leaveLineDrawing;   // rmacs
    bool reportsMouse = false;      // see terminalReportsMouse
    GlyphTable glyphs = GlyphTable(GlyphCount);
};

// A sequence with its parameters filled in (terminfo's %-notation, through tparm).
std::string expand(const std::string& sequence, int first, int second = 0);

// The terminal named by term (nullptr: TERM is not set), or why it cannot show the screen.
struct TerminalDescription {
    std::optional<TerminalCapabilities> capabilities;
    std::string refusal;               // one line saying why, when there are no capabilities
    std::vector<std::string> notices;  // things the user should know (a missing locale ...)
};

// Reads terminfo for term and chooses the charset from charsetOverride (BRINDLE_CHARSET) or
// else from the locale and the terminal's line-drawing set.
TerminalDescription describeTerminal(const char* term, const char* charsetOverride,
                                     const LocaleEncoding& locale);

// Whether a terminal of type term can report the mouse: its entry names a mouse key (kmous),
// or it is of the xterm family, tmux or screen.
bool terminalReportsMouse(const char* term);

// The sequence that clears the terminal on standard output (its terminfo entry's "clear"), for a
// program that writes lines rather than screens; "" when standard output is no terminal or the
// terminal has none.
std::string standardOutputClearSequence();

}  // namespace brindle
