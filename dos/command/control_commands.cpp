// The interpreter's own built-in commands: ECHO, REM, IF, FOR, GOTO, CALL, SHIFT, PAUSE, EXIT,
// CLS.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>

#include "dos/command/batch_runner.hpp"
#include "dos/command/builtins.hpp"
#include "dos/command/command_line.hpp"
#include "dos/command/dos_pattern.hpp"
#include "dos/command/dos_state.hpp"
#include "dos/command/expansion.hpp"
#include "dos/command/file_commands.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_folders.hpp"
#include "platform/dos_names.hpp"
#include "platform/keys.hpp"
#include "shared/text.hpp"

namespace brindle::dos {

namespace {

int echo(CommandContext& context, std::string_view arguments) {
    std::string word = upperCase(trim(arguments));
    if (word.empty() && (arguments.empty() || isBlank(arguments.front()))) {
        context.out << "ECHO is " << (context.echo() ? "on" : "off") << "\r\n";
        return 0;
    }
    if (word == "OFF" || word == "ON") {
        context.setEcho(word == "ON");
        return 0;
    }
    // The one character after the command word ("ECHO text", "ECHO.") is not printed.
    context.out << arguments.substr(1) << "\r\n";
    return 0;
}

int remark(CommandContext&, std::string_view) {
    return 0;
}

int exitInterpreter(CommandContext& context, std::string_view) {
    context.requestExit();
    return 0;
}

// The terminal's own clear sequence, and only onto the terminal: a file or a pipe gets none.
int clearScreen(CommandContext& context, std::string_view) {
    if (context.streams.outputFile == nullptr) {
        context.clearConsole();
    }
    return 0;
}

// The devices that every folder holds for IF EXIST ("C:\UTIL\NUL" is the usual test that a
// folder exists).
bool isDeviceName(std::string_view name) {
    std::string upper = upperCase(name.substr(0, name.find('.')));
    if (!upper.empty() && upper.back() == ':') upper.pop_back();
    for (std::string_view device :
         {"NUL", "CON", "PRN", "AUX", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"})
        if (upper == device) return true;
    return false;
}

// IF EXIST: a file (never a folder), a file that a wildcard matches, or a device in a folder
// that exists.
bool dosNameExists(const DosState& state, std::string_view name) {
    DosPathSplit parts = splitDosPath(name);
    if (parts.name.empty()) return false;
    try {
        if (isDeviceName(parts.name)) return isHostFolder(state.hostPath(parts.folder));
        if (hasWildcard(parts.name)) return !matchingFiles(state, name).empty();
        return isHostFile(state.hostPath(name));
    } catch (const DosError&) {
        return false;  // an unmapped drive
    }
}

bool isNumber(std::string_view text) {
    return !text.empty() && text.size() <= 5 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The condition of an IF, and the command after it. None when the line is not an IF DOS knew.
struct Condition {
    bool holds;
    std::string_view command;
};

std::optional<Condition> comparison(std::string_view text) {
    // "a==b", "a== b", "a ==b" and "a == b": the strings are compared as written.
    text = trimLeft(text);
    std::size_t equals = text.find("==");
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view left = trim(text.substr(0, equals));
    if (left.empty() || left.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
    auto [right, command] = firstWord(text.substr(equals + 2));
    if (right.empty()) return std::nullopt;
    return Condition{left == right, command};
}

std::optional<Condition> condition(CommandContext& context, std::string_view text) {
    auto [word, rest] = firstWord(text);
    const std::string keyword = upperCase(word);
    if (keyword == "EXIST") {
        auto [name, command] = firstWord(rest);
        if (name.empty()) return std::nullopt;
        return Condition{dosNameExists(context.state, name), command};
    }
    if (keyword == "ERRORLEVEL") {
        auto [number, command] = firstWord(rest);
        if (!isNumber(number)) return std::nullopt;
        return Condition{context.errorLevel() >= std::atoi(number.c_str()), command};
    }
    return comparison(text);
}

int ifCommand(CommandContext& context, std::string_view arguments) {
    auto [word, rest] = firstWord(arguments);
    const bool negate = upperCase(word) == "NOT";
    std::optional<Condition> tested = condition(context, negate ? rest : arguments);
    if (!tested || trim(tested->command).empty()) {
        context.out << dos_text::SyntaxError << "\r\n";
        return 1;
    }
    if (tested->holds == negate) return 0;
    return context.executeCommand(tested->command);
}

// FOR %V IN (set) DO command, taken apart.
struct ForLoop {
    char variable;
    std::string_view set;
    std::string_view command;
};

// The keyword (IN, DO) at the start of the text, without regard to case.
bool startsWithKeyword(std::string_view& text, std::string_view keyword) {
    text = trimLeft(text);
    if (text.size() < keyword.size() || upperCase(text.substr(0, keyword.size())) != keyword)
        return false;
    text.remove_prefix(keyword.size());
    return true;
}

std::optional<ForLoop> parseFor(std::string_view text) {
    text = trimLeft(text);
    if (text.size() < 2 || text[0] != '%' || isBlank(text[1]) || text[1] == '%')
        return std::nullopt;
    ForLoop loop{text[1], {}, {}};
    text.remove_prefix(2);
    if (text.empty() || !isBlank(text.front()) || !startsWithKeyword(text, "IN"))
        return std::nullopt;
    text = trimLeft(text);
    std::size_t close = text.find(')');
    if (text.empty() || text.front() != '(' || close == std::string_view::npos) return std::nullopt;
    loop.set = text.substr(1, close - 1);
    text.remove_prefix(close + 1);
    if (!startsWithKeyword(text, "DO") || text.empty() || !isBlank(text.front()))
        return std::nullopt;
    loop.command = trimLeft(text);
    if (loop.command.empty()) return std::nullopt;
    return loop;
}

// The values a FOR takes from one item of its set: a wildcard gives the files it matches,
// named with the folder as typed; anything else is taken as it is.
std::vector<std::string> valuesOf(const DosState& state, const std::string& item) {
    DosPathSplit parts = splitDosPath(item);
    if (!hasWildcard(parts.name)) return {item};
    std::vector<std::string> values;
    try {
        for (const std::filesystem::path& file : matchingFiles(state, item)) {
            const std::string name = file.filename().string();
            values.push_back(parts.folder + (fitsEightThree(name) ? upperCase(name) : name));
        }
    } catch (const DosError&) {
        // a folder or drive that is not there matches nothing
    }
    return values;
}

int forCommand(CommandContext& context, std::string_view arguments) {
    std::optional<ForLoop> loop = parseFor(arguments);
    if (!loop) {
        context.out << dos_text::SyntaxError << "\r\n";
        return 1;
    }
    if (upperCase(firstWord(withoutAtSigns(loop->command)).first) == "FOR") {
        context.out << dos_text::ForCannotBeNested << "\r\n";
        return 1;
    }
    int status = 0;
    for (const std::string& item : splitParameters(loop->set)) {
        for (const std::string& value : valuesOf(context.state, item)) {
            if (context.endingBatches() || context.breakRequested()) return status;
            bool quiet = false;
            std::string command = substituteForVariable(loop->command, loop->variable, value);
            std::string_view shown = withoutAtSigns(command, &quiet);
            if (context.echo() && !quiet) context.echoCommand(shown);
            status = context.executeCommand(shown);
            if (context.exitRequested()) return status;
        }
    }
    return status;
}

int gotoLabel(CommandContext& context, std::string_view arguments) {
    BatchFrame* batch = context.batch();
    if (batch == nullptr) return 0;
    if (batch->gotoLabel(arguments)) return 0;
    context.out << dos_text::LabelNotFound << "\r\n";
    batch->finish();
    return 1;
}

int shift(CommandContext& context, std::string_view) {
    if (BatchFrame* batch = context.batch()) batch->shift();
    return 0;
}

int pause(CommandContext& context, std::string_view) {
    const std::optional<std::string> key = pressAnyKey(context);
    context.out << "\r\n";
    if (key == key::CtrlC) context.userEndsBatches();
    return 0;
}

int call(CommandContext& context, std::string_view arguments) {
    if (trim(arguments).empty()) return 0;
    return context.call(arguments);
}

constexpr std::array Commands = {
    BuiltinCommand{"CALL", call},      BuiltinCommand{"CLS", clearScreen},
    BuiltinCommand{"ECHO", echo},      BuiltinCommand{"EXIT", exitInterpreter},
    BuiltinCommand{"FOR", forCommand}, BuiltinCommand{"GOTO", gotoLabel},
    BuiltinCommand{"IF", ifCommand},   BuiltinCommand{"PAUSE", pause},
    BuiltinCommand{"REM", remark},     BuiltinCommand{"SHIFT", shift},
};

}  // namespace

std::optional<std::string> pressAnyKey(CommandContext& context) {
    context.out << "Press any key to continue . . ." << std::flush;
    if (context.streams.inputFile == nullptr) return context.readConsoleKey();
    const int typed = context.in.get();
    if (typed == std::char_traits<char>::eof()) return std::nullopt;
    return std::string(1, static_cast<char>(typed));
}

std::span<const BuiltinCommand> controlCommands() {
    return Commands;
}

}  // namespace brindle::dos
