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
// The environment variable in which a host program is handed its command tail as typed, its
// runs of blanks and tabs kept, beside the words split from it.
inline constexpr const char* CommandTailVariable = "BRINDLE_DOS_TAIL";
// Batch parameters: split at blanks, tabs, commas, semicolons and equal signs, as DOS did.
std::vector<std::string> splitParameters(std::string_view text);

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
