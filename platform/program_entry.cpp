/*
 * Turns a program's description and argument words into either an Invocation to run or a finished
 * Answer with its texts and exit status. programMain drives it: readCommandLine comes first, so
 * help, version and usage errors are answered before the drive variables are settled or the body
 * is entered. helpText prints from the same description that the option check uses, so an option
 * listed there is both accepted and shown. The functions at the end only supply rows for the
 * environment table of such a description; changing them changes help text, not behaviour.
 */
#include "platform/program_entry.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <sstream>

#include "platform/drives.hpp"

#ifndef BRINDLE_VERSION
#define BRINDLE_VERSION "unknown"
#endif

namespace brindle {

namespace {

// These two belong to every program: knownOption accepts them and helpText lists them by itself,
// so a description that named them again would show them twice.
const ProgramOption HelpOption{"--help", "show this help and end"};
const ProgramOption VersionOption{"--version", "show the version and end"};

// Searching backwards from position 0 can match only at the very start. A lone "--" counts as an
// option too, while "-x" does not and is treated as an operand.
bool isLongOption(const std::string& word) {
    return word.rfind("--", 0) == 0;
}

// The whole word must match, so "--name=value" is unknown unless it is listed in just that form.
bool knownOption(const ProgramDescription& program, const std::string& word) {
    if (word == HelpOption.name || word == VersionOption.name) return true;
    return std::any_of(program.options.begin(), program.options.end(),
                       [&](const ProgramOption& option) { return option.name == word; });
}

Answer usageError(const ProgramDescription& program, const std::string& what) {
    return Answer{UsageStatus, "",
                  program.name + ": " + what + " (" + program.name + " --help tells more)\n"};
}

// Two columns: the names padded to the longest one, the meanings wrapped under their start.
template <typename Entry, typename Name, typename Meaning>
std::string table(const std::vector<Entry>& entries, Name name, Meaning meaning) {
    std::size_t width = 0;
    for (const Entry& entry : entries) width = std::max(width, name(entry).size());
    std::string text;
    for (const Entry& entry : entries) {
        std::string left = name(entry);
        // With "--version" (9) as the longest name, "--help" (6) gets 9 - 6 + 2 = 5 spaces, and
        // both meanings begin at column 13, the width + 4 passed on below.
        text += "  " + left + std::string(width - left.size() + 2, ' ');
        text += wrappedWords(meaning(entry), width + 4, width + 4);
    }
    return text;
}

// The flush is part of the test: buffered text may meet a full disk only when it is really written
// out.
bool writeAll(std::FILE* stream, const std::string& text) {
    return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
}

}  // namespace

const char* brindleVersion() {
    return BRINDLE_VERSION;
}

constexpr std::size_t LineWidth = 79;

// The column says how much of the first line the caller has already filled. Any run of white
// space, single line breaks included, becomes one space, and empty input gives just the line end.
std::string wrappedWords(const std::string& words, std::size_t column, std::size_t indent) {
    std::istringstream in(words);
    std::string text;
    bool lineHasWord = false;
    for (std::string word; in >> word;) {
        // From column 70 a word of 8 letters ends at 79 and stays; one of 9 moves down. The first
        // word of a line is never moved, so one too long for any line runs over instead of leaving
        // an empty line before it.
        if (lineHasWord && column + 1 + word.size() > LineWidth) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
            lineHasWord = false;
        }
        if (lineHasWord) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
        lineHasWord = true;
    }
    return text + "\n";
}

std::variant<Invocation, Answer> readCommandLine(const ProgramDescription& program,
                                                 const std::vector<std::string>& arguments) {
    Invocation invocation;
    std::optional<Answer> wrong;  // the first wrong word; --help and --version go before it
    bool commandStarted = false;
    for (const std::string& word : arguments) {
        // Once a command has begun, its words pass through unread: a "--help" after it is the
        // command's own, not this program's.
        if (commandStarted) {
            invocation.operands.push_back(word);
        } else if (isLongOption(word)) {
            if (knownOption(program, word))
                invocation.options.insert(word);
            else if (!wrong)
                wrong = usageError(program, "unknown option " + word);
        } else if (program.operands == Operands::None) {
            if (!wrong) wrong = usageError(program, "unexpected argument " + word);
        } else {
            invocation.operands.push_back(word);
            commandStarted = program.operands == Operands::Command;
        }
    }
    // Runs before the recorded error is returned, so "--help --bogus" is told that --help stands
    // alone, not that --bogus is unknown. Even "--help" twice is refused.
    for (const ProgramOption& alone : {HelpOption, VersionOption}) {
        if (!invocation.has(alone.name)) continue;
        if (arguments.size() > 1) {
            return usageError(program, alone.name + " is given alone, without other arguments");
        }
        if (alone.name == HelpOption.name) return Answer{0, helpText(program), ""};
        return Answer{0, program.name + " (Brindlemoore) " + brindleVersion() + "\n", ""};
    }
    if (wrong) return *wrong;
    return invocation;
}

std::string helpText(const ProgramDescription& program) {
    std::string text = "Usage: " + program.name;
    if (!program.usage.empty()) text += " " + program.usage;
    text += "\n";
    // Paragraphs of the summary are parted by an empty line.
    for (std::size_t start = 0; start < program.summary.size();) {
        std::size_t end = program.summary.find("\n\n", start);
        if (end == std::string::npos) end = program.summary.size();
        if (start > 0) text += "\n";
        text += wrappedWords(program.summary.substr(start, end - start), 0, 0);
        // Skips both line breaks; after the last paragraph this lands past the end and stops the
        // loop.
        start = end + 2;
    }

    std::vector<ProgramOption> options{HelpOption, VersionOption};
    options.insert(options.end(), program.options.begin(), program.options.end());
    text += "\nOptions:\n";
    text += table(
        options, [](const ProgramOption& option) { return option.name; },
        [](const ProgramOption& option) { return option.meaning; });

    if (!program.environment.empty()) {
        text += "\nEnvironment:\n";
        text += table(
            program.environment, [](const EnvironmentEntry& entry) { return entry.name; },
            [](const EnvironmentEntry& entry) { return entry.meaning; });
    }

    std::vector<ExitStatusEntry> statuses = program.exitStatuses;
    statuses.push_back({UsageStatus, "a wrong option or argument; nothing was done"});
    // Sorted as numbers, so 10 follows 2. Being stable, it keeps a program's own row for
    // UsageStatus ahead of the general one added above.
    std::stable_sort(
        statuses.begin(), statuses.end(),
        [](const ExitStatusEntry& a, const ExitStatusEntry& b) { return a.status < b.status; });
    text += "\nExit status:\n";
    text += table(
        statuses, [](const ExitStatusEntry& entry) { return std::to_string(entry.status); },
        [](const ExitStatusEntry& entry) { return entry.meaning; });
    return text;
}

int programMain(const ProgramDescription& program, int argc, char** argv,
                const std::function<int(const Invocation&)>& body) {
    // With argc 0 there is no program name to skip, and the range stays empty instead of starting
    // past its end.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    std::variant<Invocation, Answer> read = readCommandLine(program, arguments);
    if (const Answer* answer = std::get_if<Answer>(&read)) {
        // A help text that cannot be written (a closed or full output) is no success.
        bool written = writeAll(stdout, answer->output) && writeAll(stderr, answer->error);
        return written ? answer->status : FailureStatus;
    }
    try {
        const DriveSettling drives = settleDriveVariables();
        // Notices are printed even when a refusal follows; only the refusal keeps the body from
        // running.
        for (const std::string& notice : drives.notices)
            std::fprintf(stderr, "%s: %s\n", program.name.c_str(), notice.c_str());
        if (drives.refusal) {
            std::fprintf(stderr, "%s: %s\n", program.name.c_str(), drives.refusal->c_str());
            return FailureStatus;
        }
        return body(std::get<Invocation>(read));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program.name.c_str(), error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: ended by an unexpected error\n", program.name.c_str());
    }
    return FailureStatus;
}

// The meanings are wrapped by the table, so the literals need no line breaks, only a space where
// two of them join.
std::vector<EnvironmentEntry> driveEnvironment() {
    return {
        {"BRINDLE_DRIVE_<L>",
         "host folder of drive L: (one variable a letter, e.g. BRINDLE_DRIVE_D)"},
        {"XDG_DATA_HOME",
         "drive C: is $XDG_DATA_HOME/brindlemoore/C when BRINDLE_DRIVE_C is not"
         " set (else ~/.local/share/brindlemoore/C); Z: is the host root /"},
    };
}

std::vector<EnvironmentEntry> terminalEnvironment() {
    return {
        {"TERM", "the terminal's type, looked up in terminfo (dumb ones are refused)"},
        {"LC_ALL, LC_CTYPE, LANG", "the locale: its encoding is what keys and texts are in"},
        {"BRINDLE_CHARSET", "utf8, acs or ascii: how boxes are drawn (default: by the locale)"},
        {"BRINDLE_ESCDELAY", "milliseconds to wait after Esc for the rest of a key's sequence"},
    };
}

EnvironmentEntry idleLogoutEnvironment() {
    return {"BRINDLE_IDLE_LOGOUT",
            "whole seconds without a key after which the program ends as a hang-up does, with "
            "status 129 (0 or unset: never)"};
}

// A name is never wrapped: the 29 characters of the COM row, when longest, push all meanings to
// column 33 and leave them 46 columns.
std::vector<EnvironmentEntry> deviceEnvironment() {
    return {{"BRINDLE_PRN",
             "where PRN and LPT1-LPT3 print: a command that reads the text (its words split as "
             "a host program's), or a file the text is added to; unset: lp, else DOS's write "
             "fault"},
            {"BRINDLE_COM1 ... BRINDLE_COM4",
             "the host device (a serial line) of COM1 to COM4, AUX being COM1; unset: DOS's "
             "write or read fault"}};
}

EnvironmentEntry interpreterEnvironment() {
    return {"COMSPEC", "the command interpreter (a DOS or host path; default \\COMMAND.COM)"};
}

}  // namespace brindle
