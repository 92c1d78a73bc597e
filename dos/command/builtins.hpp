#pragma once
// The registry of built-in commands: each part of the interpreter brings a table of commands
// (name and function); a command line's first word is looked up in them all.
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brindle::dos {

class DosState;
class DosEnvironment;
class Interpreter;
struct Streams;

// What a built-in command works with. out and in are the command's own streams, redirected
// as the line asked; streams is what a command hands on when it runs another one (IF, FOR).
struct CommandContext {
    Interpreter& interpreter;
    DosState& state;
    DosEnvironment& environment;
    std::ostream& out;
    std::istream& in;
    const Streams& streams;
};

// Runs the command with the text after its name (the blank or sign that ended the name
// included: "ECHO." gives "."). Returns its status; DosError thrown by it is printed.
using BuiltinRun = int (*)(CommandContext& context, std::string_view arguments);

struct BuiltinCommand {
    std::string_view name;  // upper case
    BuiltinRun run;
};

// The tables: the interpreter's own commands (ECHO, IF, FOR, GOTO, CALL ...), those of the
// environment (SET, PATH, PROMPT) and the file commands (DIR, COPY, DEL, CD ...).
std::span<const BuiltinCommand> controlCommands();
std::span<const BuiltinCommand> environmentCommands();
std::span<const BuiltinCommand> fileCommands();
// VER, VOL, BREAK, VERIFY, DATE, TIME.
std::span<const BuiltinCommand> systemCommands();

// "Press any key to continue . . ." and one key, as PAUSE and DIR /P wait: from the file that
// the input is redirected from, else from the console. nullopt when no key can come.
std::optional<std::string> pressAnyKey(CommandContext& context);

struct BuiltinMatch {
    const BuiltinCommand* command;
    std::string_view arguments;
};

// The built-in that a command text starts with. The name ends at a blank or at one of the
// signs DOS allowed straight after it ("CD\UTIL", "CD..", "ECHO.").
std::optional<BuiltinMatch> findBuiltin(std::string_view commandText);

}  // namespace brindle::dos
