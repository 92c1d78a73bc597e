/*
 * Expands a prompt string in one pass: plain text is copied, and a $ with the character after it
 * gives way to the path, the drive, the clock, the version or a fixed text. One expansion uses a
 * single ClockReading throughout, so its date and time belong to the same moment. The shorter
 * overload takes that reading from the state and hands it on.
 */
#include "dos/command/prompt.hpp"

#include <array>
#include <cstdio>

#include "dos/command/version.hpp"

namespace brindle::dos {

namespace {

// 0 for Sunday (Sakamoto's rule).
int dayOfWeek(int year, int month, int day) {
    static constexpr std::array<int, 12> Offsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // Keeps the index into Offsets in range; a month outside 1 to 12 shows as "Sun".
    if (month < 1 || month > 12) return 0;
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year.
    if (month < 3) --year;
    // For 12-31-1992: 1992 + 498 - 19 + 4 + 4 + 31 = 2510, and 2510 % 7 is 4, "Thu".
    return (year + year / 4 - year / 100 + year / 400 + Offsets[month - 1] + day) % 7;
}

}  // namespace

std::string dosDateText(const ClockReading& now) {
    static constexpr std::array<const char*, 7> Days = {"Sun", "Mon", "Tue", "Wed",
                                                        "Thu", "Fri", "Sat"};
    char text[32];
    std::snprintf(text, sizeof text, "%s %02d-%02d-%04d",
                  Days[static_cast<std::size_t>(dayOfWeek(now.year, now.month, now.day))],
                  now.month, now.day, now.year);
    return text;
}

std::string dosTimeText(const ClockReading& now) {
    // The reading counts hundredths from midnight: 4710927 gives 47109 seconds and shows as
    // "13:05:09.27". An hour below 10 is padded with a space, not a zero.
    const auto seconds = now.hundredths / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%2d:%02d:%02d.%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                  static_cast<int>(now.hundredths % 100));
    return text;
}

std::string expandPrompt(std::string_view prompt, const DosState& state, const ClockReading& now) {
    std::string result;
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        // A $ at the very end has no code after it and is dropped: "A$" shows "A".
        if (prompt[i] != '$' || i + 1 >= prompt.size()) {
            if (prompt[i] != '$') result += prompt[i];
            continue;
        }
        // The code is consumed together with its $, so "$$P" gives "$P" and not the path.
        switch (prompt[++i]) {
            case '$':
                result += '$';
                break;
            case 'P':
            case 'p':
                result += dosPathText(state.current());
                break;
            case 'N':
            case 'n':
                result += state.drive();
                break;
            case 'G':
            case 'g':
                result += '>';
                break;
            case 'L':
            case 'l':
                result += '<';
                break;
            case 'B':
            case 'b':
                result += '|';
                break;
            case 'Q':
            case 'q':
                result += '=';
                break;
            case 'D':
            case 'd':
                result += dosDateText(now);
                break;
            case 'T':
            case 't':
                result += dosTimeText(now);
                break;
            case 'V':
            case 'v':
                result += VersionText;
                break;
            case '_':
                result += "\r\n";
                break;
            case 'E':
            case 'e':
                result += '\x1B';
                break;
            case 'H':
            case 'h':
                // The character before stays in the result; it is the terminal that steps back,
                // blanks it and steps back again.
                result += "\b \b";
                break;
            default:
                break;  // any other code shows nothing
        }
    }
    return result;
}

std::string expandPrompt(std::string_view prompt, const DosState& state) {
    return expandPrompt(prompt, state, state.now());
}

}  // namespace brindle::dos
