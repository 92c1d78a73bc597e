#pragma once
// The registry of built-in commands: each part of the interpreter brings a table of commands
// (name and function); a command line's first word is looked up in them all.
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brindle {
class SharedFile;
}

namespace brindle::dos {

class BatchFrame;
class DeviceRoutes;
class DosState;
class DosEnvironment;
class Interpreter;

// Where one command's output and input go: built-in commands use the streams; programs get
// the shared files' descriptors, or the interpreter's own standard input and output when
// there is no file.
struct Streams {
    std::ostream* out;
    std::istream* in;
    SharedFile* outputFile = nullptr;
    SharedFile* inputFile = nullptr;
};

// Where the line being run came from: typed at the prompt, a line of a batch file, or the
// line given with /C (as the programs of the system run their commands).
enum class LineOrigin { Prompt, Batch, CommandOption };

// What a built-in command works with, and all it may reach of the interpreter. out and in are
// the command's own streams, redirected as the line asked; streams is what a command hands on
// when it runs another one (IF, FOR).
class CommandContext {
  public:
    CommandContext(Interpreter& interpreter, const Streams& streams);

    DosState& state;
    DosEnvironment& environment;
    std::ostream& out;
    std::istream& in;
    const Streams& streams;

    // ECHO ON or OFF.
    bool echo() const;
    void setEcho(bool on);
    int errorLevel() const;
    // EXIT: nothing more runs, at the prompt or in a batch file.
    void requestExit();
    bool exitRequested() const;
    // CLS: the console's clear sequence onto out, and the next prompt takes the top line.
    void clearConsole();
    // Another command with this command's streams (IF, FOR).
    int executeCommand(std::string_view text);
    // CALL: a program, or a batch file that returns here when it ends.
    int call(std::string_view text);
    // Shows a command about to run while echo is on, as DOS did: a blank line, the prompt
    // and the command.
    void echoCommand(std::string_view command);
    // The batch file being run, or nullptr at the prompt.
    BatchFrame* batch();
    LineOrigin origin() const;
    // Every batch file being run is to end (Ctrl-C answered Y, CALL too deep).
    bool endingBatches() const;
    // Ctrl-C came and what runs now is to stop (the user was asked in a batch file).
    bool breakRequested();
    // Ctrl-C was typed: "^C", and in a batch file the question whether to end them all.
    void userEndsBatches();
    // A key typed at the console; none when no more can come.
    std::optional<std::string> readConsoleKey();
    // Where the printer and the serial lines go (dos/command/dos_devices.hpp).
    DeviceRoutes devices() const;

  private:
    Interpreter& interpreter_;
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
