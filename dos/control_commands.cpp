// The interpreter's own built-in commands: ECHO, REM, IF, GOTO, CALL, EXIT, CLS.
#include <array>
#include <cstdlib>
#include <ostream>

#include "dos/builtins.hpp"
#include "dos/command_line.hpp"
#include "dos/file_commands.hpp"
#include "dos/interpreter.hpp"
#include "shared/text.hpp"

namespace brindle::dos {

namespace {

constexpr const char* SyntaxError = "Syntax error";

int echo(CommandContext& context, std::string_view arguments) {
    std::string word = upperCase(trim(arguments));
    // Blank arguments ask for the state. "ECHO." does not: its word is ".", so it goes on and
    // prints an empty line. Empty arguments end here too, which keeps substr(1) below within the
    // text.
    if (word.empty() && (arguments.empty() || isBlank(arguments.front()))) {
        context.out << "ECHO is " << (context.interpreter.echo() ? "on" : "off") << "\r\n";
        return 0;
    }
    if (word == "OFF" || word == "ON") {
        context.interpreter.setEcho(word == "ON");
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
    context.interpreter.requestExit();
    return 0;
}

int clearScreen(CommandContext& context, std::string_view) {
    // The sequences put the cursor in the top left corner and clear the screen; the flush makes
    // that happen now and not with some later output.
    context.out << "\x1b[H\x1b[2J" << std::flush;
    return 0;
}

// Takes the condition off the front word by word until only the command is left in rest, then runs
// that on the same streams. The result is the command's own status, 0 when the condition does not
// hold, or 1 for a line that cannot be read.
int ifCommand(CommandContext& context, std::string_view arguments) {
    auto [word, rest] = firstWord(arguments);
    bool negate = upperCase(word) == "NOT";
    if (negate) std::tie(word, rest) = firstWord(rest);
    bool condition = false;
    std::string keyword = upperCase(word);
    if (keyword == "EXIST") {
        auto [name, command] = firstWord(rest);
        condition = !name.empty() && !matchingFiles(context.state, name).empty();
        rest = command;
    } else if (keyword == "ERRORLEVEL") {
        auto [number, command] = firstWord(rest);
        // A threshold, not an equality: with an errorlevel of 3, IF ERRORLEVEL 2 holds and IF
        // ERRORLEVEL 4 does not.
        condition =
            !number.empty() && context.interpreter.errorLevel() >= std::atoi(number.c_str());
        rest = command;
    } else if (std::size_t equals = word.find("=="); equals != std::string::npos) {
        // The first word holds the "==" itself. A==B is split on the spot; for "A== B" the right
        // side comes out empty and is taken from the next word. The comparison minds case.
        std::string left = word.substr(0, equals);
        std::string right = word.substr(equals + 2);
        if (right.empty()) std::tie(right, rest) = firstWord(rest);
        condition = left == right;
    } else {
        auto [next, command] = firstWord(rest);
        // Here the left side stood alone, so the next word must begin with "==": both "A ==B" and
        // "A == B" are read this way.
        if (next.rfind("==", 0) != 0) {
            context.out << SyntaxError << "\r\n";
            return 1;
        }
        std::string right = next.substr(2);
        if (right.empty()) std::tie(right, command) = firstWord(command);
        condition = word == right;
        rest = command;
    }
    // Checked before the condition is used, so a line without a command is an error even when its
    // condition is false.
    if (trim(rest).empty()) {
        context.out << SyntaxError << "\r\n";
        return 1;
    }
    return condition != negate ? context.interpreter.executeCommand(rest, context.streams) : 0;
}

int gotoLabel(CommandContext& context, std::string_view arguments) {
    BatchFrame* batch = context.interpreter.batch();
    // Outside a batch file there is nothing to jump in, so GOTO is passed over without an error.
    // Inside one, a label that is not found ends the batch file.
    if (batch == nullptr) return 0;
    if (batch->gotoLabel(arguments)) return 0;
    context.out << "Label not found\r\n";
    batch->finish();
    return 1;
}

int call(CommandContext& context, std::string_view arguments) {
    if (trim(arguments).empty()) return 0;
    return context.interpreter.runExternal(arguments, context.streams, true);
}

constexpr std::array Commands = {
    BuiltinCommand{"CALL", call},      BuiltinCommand{"CLS", clearScreen},
    BuiltinCommand{"ECHO", echo},      BuiltinCommand{"EXIT", exitInterpreter},
    BuiltinCommand{"GOTO", gotoLabel}, BuiltinCommand{"IF", ifCommand},
    BuiltinCommand{"REM", remark},
};

}  // namespace

// The span views a table with static storage, so it stays good for the whole run of the program.
std::span<const BuiltinCommand> controlCommands() {
    return Commands;
}

}  // namespace brindle::dos
