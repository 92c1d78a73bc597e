#pragma once
// COMMAND.COM: runs one command line ("/C line"), a batch file or a prompt with DOS
// semantics, over the drive table; any command that is not built in runs as a program.
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/command/batch_runner.hpp"
#include "dos/command/builtins.hpp"
#include "dos/command/command_line.hpp"
#include "dos/command/dos_state.hpp"
#include "dos/command/environment.hpp"
#include "dos/command/prompt_line.hpp"

namespace brindle::dos {

// The whole interpreter in this process. arguments are those after the program name:
// "/C" and the command line (its words are joined by single blanks), a batch file name and its
// parameters, or nothing for a prompt that reads lines from `in` until EXIT. Built-in commands
// write to `out`; host programs write to the process's own standard output. The host working
// directory is the same afterwards as before. Returns the status of the last command.
int runInterpreter(const std::vector<std::string>& arguments, std::ostream& out = std::cout,
                   std::istream& in = std::cin);

// What the interpreter takes from the console and the process it runs in, given once when it
// is made.
struct ConsoleHooks {
    // Ctrl-C: whether one came since it was last asked. It is asked before each line of a
    // batch file and each turn of a FOR. None: no Ctrl-C ever comes.
    std::function<bool()> interruptCheck;
    // Keys typed at the console (a DOS key text each), for PAUSE and the question of Ctrl-C;
    // none when no more can come. Without a reader, a byte at a time from the input stream.
    std::function<std::optional<std::string>()> keyReader;
    // Keeps the console keyboard in character mode, Ctrl-C a key and no signal, while the
    // handle lives. A question is shown only once it is held: a Ctrl-C that still made a
    // signal would have the terminal throw away the output not yet shown, question and all.
    // None: the console has no such mode.
    std::function<std::shared_ptr<void>()> holdKeyboard;
    // What CLS writes to the console: the terminal's clear sequence ("" when the console is
    // no terminal). Asked only when CLS runs, so that a start reads no terminal description.
    std::function<std::string()> clearSequence;
    // The host PATH, searched for a program after the DOS PATH.
    std::string hostSearchPath;
};

// One interpreter: its drives and directories, its environment, the echo state, the
// errorlevel and the batch files being run. Built-in commands reach it through their
// CommandContext.
class Interpreter {
  public:
    Interpreter(DosState& state, DosEnvironment& environment, std::ostream& out, std::istream& in,
                ConsoleHooks hooks = {});

    // A line typed at the prompt or given with /C: %NAME% expanded where set, then run.
    int runTypedLine(std::string_view line);
    // Shows the prompt and runs the lines that readLine gives, until EXIT or the end of the
    // lines; a line given up with Ctrl-C shows "^C" and the prompt again.
    int runPrompt(const std::function<TypedLine()>& readLine);
    // The same with the lines of the input stream.
    int runPrompt();
    // A batch file from its lines, with its parameters (%0 first).
    int runBatch(BatchText text, std::vector<std::string> parameters);
    // The launcher's "/C SHELL.BAT", a selection of the menu: run as runTypedLine does.
    // started is false when a line of SHELL.BAT itself (its drive, its CD, its command line)
    // failed with a DOS message or named no program that could start. A program that SHELL.BAT
    // itself runs and that Ctrl-C ends brings no question.
    int runSelection(std::string_view line, bool& started);

  private:
    friend class CommandContext;

    Streams consoleStreams() { return Streams{&out_, &in_}; }
    // The prompt text, from PROMPT ($P$G when it is not set).
    std::string promptText() const;

    // A whole line after expansion: its "@", its pipes and redirections, its commands.
    int executeLine(std::string_view line, const Streams& streams);
    int executePipe(const std::vector<SimpleCommand>& commands, const Streams& streams);
    int executeRedirected(const SimpleCommand& command, const Streams& streams);
    // One command without redirections: a drive change, a built-in, a program or a batch file.
    int executeCommand(std::string_view text, const Streams& streams);
    // A program or batch file by name. call: a batch file returns here (CALL) instead of taking
    // the place of the batch file being run.
    int runExternal(std::string_view text, const Streams& streams, bool call);
    // The file a command name runs: the current folder, then the DOS PATH, then the host PATH;
    // the name as given, then with .COM, .EXE and .BAT.
    std::optional<std::filesystem::path> findProgram(const std::string& name) const;
    int runProgram(const std::filesystem::path& program, std::string_view arguments,
                   const Streams& streams);

    // The batch loop: each line expanded, shown while echo is on and run, until the file ends,
    // EXIT, Ctrl-C or a batch file that takes its place.
    int batchLoop(BatchText text, std::vector<std::string> parameters, const Streams& streams);
    // True when a Ctrl-C came and what runs now is to stop: at the prompt always ("^C"); in a
    // batch file when the user answers Y to "Terminate batch job (Y/N)?", which also ends
    // every batch file that called it.
    bool breakRequested();
    // Ctrl-C has come: "^C", and in a batch file the question whether to end the batch files.
    // True when what runs now is to stop.
    bool userEndsBatches();
    // A key typed at the console, from the key reader or the input stream.
    std::optional<std::string> readConsoleKey();
    // A command of SHELL.BAT's own lines did not start: the launcher is to show why.
    void noteNotStarted();
    // What a host program's status means for the batch file that ran it: one that Ctrl-C or
    // Ctrl-\ ended asks whether to end the batch files before the next line, as a Ctrl-C typed
    // between lines does (not in SHELL.BAT itself, which goes back to the menu).
    void noteProgramEnd(int status);
    // Shows a command about to run while echo is on, as DOS did: a blank line, the prompt
    // and the command.
    void echoCommand(std::ostream& out, std::string_view command) const;

    DosState& state_;
    DosEnvironment& environment_;
    std::ostream& out_;
    std::istream& in_;
    const ConsoleHooks hooks_;
    bool echo_ = true;
    bool atPrompt_ = false;  // the lines come from the prompt, not from /C
    bool exit_ = false;
    int errorLevel_ = 0;
    BatchFrame* batch_ = nullptr;  // the batch file being run, nullptr at the prompt
    int nesting_ = 0;
    bool endBatches_ = false;     // every batch file being run ends (Ctrl-C, CALL too deep)
    bool breakPending_ = false;   // a program of a batch file was ended by Ctrl-C
    bool selectionNext_ = false;  // the next batch file run is the launcher's SHELL.BAT
    const BatchFrame* selection_ = nullptr;  // SHELL.BAT while its own lines run
    bool selectionFailed_ = false;
    // CLS has cleared the console and nothing has run since: the prompt then takes the top
    // line, without the blank line that it otherwise starts with.
    bool consoleCleared_ = false;
};

}  // namespace brindle::dos
