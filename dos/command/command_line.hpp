#pragma once
// The line parser of COMMAND.COM: a command line taken apart into the commands of a pipe, each
// with its redirections, before any of it runs. Also the word rules the commands share.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindle::dos {

bool isBlank(char c);
std::string_view trimLeft(std::string_view text);
// Blanks, tabs and a stray CR off both ends.
std::string_view trim(std::string_view text);
// The first word (up to a blank or tab) and what follows it.
std::pair<std::string, std::string_view> firstWord(std::string_view text);
// The words of a command line, split at blanks and tabs.
std::vector<std::string> splitWords(std::string_view text);
// The argument vector a host program gets from its command tail, split as C programs on DOS and
// Windows split theirs: at blanks and tabs outside double quotes; 2n backslashes before a quote
// give n and the quote opens or closes a quoted part, 2n+1 give n and a literal quote, other
// backslashes are literal; "" inside a quoted part is a literal quote; an unclosed quote runs to
// the end ("a \"b c\" d" gives a, b c and d; "\"\"" one empty argument).
std::vector<std::string> splitHostArguments(std::string_view tail);
// The environment variable in which a host program is handed its command tail as typed, its
// runs of blanks and tabs kept, beside the words split from it.
inline constexpr const char* CommandTailVariable = "BRINDLE_DOS_TAIL";
// Batch parameters: split at blanks, tabs, commas, semicolons and equal signs, as DOS did.
std::vector<std::string> splitParameters(std::string_view text);

// A word that starts with "/".
bool isSwitch(std::string_view word);

// One word of a command tail, as the commands and the DOS tools read their switches.
struct TailWord {
    std::string text;        // as typed: "/C:YN", "\"two words\"", "A.TXT"
    std::size_t offset = 0;  // where it starts in the tail
    bool isSwitch() const { return dos::isSwitch(text); }
    // A switch without its "/": "C:YN".
    std::string_view body() const;
    // The switch letter in upper case; '\0' for a lone "/".
    char letter() const;
    // What follows the letter, one ":" after it taken off: "/C:YN" and "/CYN" give "YN".
    std::string_view value() const;
    // The switch is this letter and nothing after it ("/v" is 'V').
    bool is(char upperLetter) const;
};

// The words of a command tail, as DOS split it: at blanks, tabs and stray CRs, and before every
// "/" ("/W/P" is two switches, "NAME/P" a name and a switch); a switch runs to the next blank or
// "/" ("/C:YN", "/T:Y,5", "/O-D"). A quoted part ("two  words") stays in its word, quotes
// included, and breaks at nothing.
std::vector<TailWord> scanTail(std::string_view tail);
// The answer to a switch the command does not know: "Invalid switch - /Q".
std::string invalidSwitch(std::string_view word);

// One command of a line, its redirections taken out.
struct SimpleCommand {
    std::string text;
    std::optional<std::string> input;
    std::optional<std::string> output;
    bool append = false;
};

// A whole line: "@" signs at its start taken off, and the commands that "|" joins.
struct ParsedLine {
    bool quiet = false;  // the line began with "@"
    std::vector<SimpleCommand> commands;
};

// The line without the "@" signs (and blanks) at its start.
std::string_view withoutAtSigns(std::string_view line, bool* hadAt = nullptr);
SimpleCommand splitRedirections(std::string_view command);
ParsedLine parseLine(std::string_view line);

// The DOS devices that a redirection or a file name may name.
bool isNullDevice(std::string_view name);
bool isConsoleDevice(std::string_view name);

}  // namespace brindle::dos
