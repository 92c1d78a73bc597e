#pragma once
// COMMAND.COM: runs one command line ("/C line"), a batch file or a prompt with DOS
// semantics, over the drive table; any command that is not built in runs as a program.
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/command/batch_runner.hpp"
#include "dos/command/command_line.hpp"
#include "dos/command/dos_state.hpp"
#include "dos/command/environment.hpp"
#include "dos/command/prompt_line.hpp"
#include "platform/shared_file.hpp"

namespace brindle::dos {

// The whole interpreter in this process. arguments are those after the program name:
// "/C" and the command line (its words are joined by single blanks), a batch file name and its
// parameters, or nothing for a prompt that reads lines from `in` until EXIT. Built-in commands
// write to `out`; host programs write to the process's own standard output. The host working
// directory is the same afterwards as before. Returns the status of the last command.
int runInterpreter(const std::vector<std::string>& arguments, std::ostream& out = std::cout,
                   std::istream& in = std::cin);

// A DOS wildcard pattern ("*.MNU", "SUBMENU.*", "A?.BAT") against a file name, without regard
// to case: name and extension are matched apart, "*" takes the rest of its part and "?" one
// character or none at the end of its part.
bool matchesDosPattern(std::string_view pattern, std::string_view name);
// The name holds "*" or "?".
bool hasWildcard(std::string_view name);
// The pattern against a host entry: its DOS name (cut to 8.3 when it does not fit), or its
// whole host name.
bool matchesDosEntry(std::string_view pattern, const std::string& hostName);

// Where one command's output and input go: built-in commands use the streams; programs get
// the shared files' descriptors, or the interpreter's own standard input and output when
// there is no file.
struct Streams {
    std::ostream* out;
    std::istream* in;
    SharedFile* outputFile = nullptr;
    SharedFile* inputFile = nullptr;
};

// One interpreter: its drives and directories, its environment, the echo state, the
// errorlevel and the batch files being run.
class Interpreter {
  public:
    Interpreter(DosState& state, DosEnvironment& environment, std::ostream& out, std::istream& in);

    // A line typed at the prompt or given with /C: %NAME% expanded where set, then run.
    int runTypedLine(std::string_view line);
    // Shows the prompt and runs the lines that readLine gives, until EXIT or the end of the
    // lines; a line given up with Ctrl-C shows "^C" and the prompt again.
    int runPrompt(const std::function<TypedLine()>& readLine);
    // The same with the lines of the input stream.
    int runPrompt();
    // A batch file from its line source, with its parameters (%0 first).
    int runBatch(BatchText text, std::vector<std::string> parameters, const Streams& streams);
    int runBatch(BatchText text, std::vector<std::string> parameters) {
        return runBatch(std::move(text), std::move(parameters), consoleStreams());
    }

    // A whole line after expansion: its "@", its pipes and redirections, its commands.
    int executeLine(std::string_view line, const Streams& streams);
    // One command without redirections: a drive change, a built-in, a program or a batch file.
    int executeCommand(std::string_view text, const Streams& streams);
    // A program or batch file by name. call: a batch file returns here (CALL) instead of taking
    // the place of the batch file being run.
    int runExternal(std::string_view text, const Streams& streams, bool call);
    // The file a command name runs: the current folder, then the DOS PATH, then the host PATH;
    // the name as given, then with .COM, .EXE and .BAT.
    std::optional<std::filesystem::path> findProgram(const std::string& name) const;

    Streams consoleStreams() { return Streams{&out_, &in_}; }
    // The prompt text, from PROMPT ($P$G when it is not set).
    std::string promptText() const;

    // Ctrl-C: the check answers whether one came since it was last asked. It is asked before
    // each line of a batch file and each turn of a FOR.
    void setInterruptCheck(std::function<bool()> check) { interruptCheck_ = std::move(check); }
    // True when a Ctrl-C came and what runs now is to stop: at the prompt always ("^C"); in a
    // batch file when the user answers Y to "Terminate batch job (Y/N)?", which also ends
    // every batch file that called it.
    bool breakRequested();
    // Ctrl-C has come: "^C", and in a batch file the question whether to end the batch files.
    // True when what runs now is to stop.
    bool userEndsBatches();
    // Keys typed at the console (a DOS key text each), for PAUSE and the question of Ctrl-C:
    // from the reader when one is set, else a byte at a time from the input stream. None when
    // no more can come.
    void setKeyReader(std::function<std::optional<std::string>()> reader) {
        keyReader_ = std::move(reader);
    }
    std::optional<std::string> readConsoleKey();
    // Every batch file being run is to end (Ctrl-C answered Y, CALL too deep).
    bool endingBatches() const { return endBatches_; }
    // Shows a command about to run while echo is on, as DOS did: a blank line, the prompt
    // and the command.
    void echoCommand(std::ostream& out, std::string_view command) const;

    // What CLS writes to the console: the terminal's clear sequence ("" when the console is
    // no terminal).
    void setClearSequence(std::string sequence) { clearSequence_ = std::move(sequence); }
    const std::string& clearSequence() const { return clearSequence_; }
    // CLS has cleared the console and nothing has run since: the prompt then takes the top
    // line, without the blank line that it otherwise starts with.
    void noteConsoleCleared() { consoleCleared_ = true; }

    // The host PATH, searched for a program after the DOS PATH.
    void setHostSearchPath(std::string hostPath) { hostSearchPath_ = std::move(hostPath); }

    DosState& state() { return state_; }
    DosEnvironment& environment() { return environment_; }
    bool echo() const { return echo_; }
    void setEcho(bool on) { echo_ = on; }
    int errorLevel() const { return errorLevel_; }
    void requestExit() { exit_ = true; }
    bool exitRequested() const { return exit_; }
    // The batch file being run, or nullptr at the prompt.
    BatchFrame* batch() { return batch_; }

  private:
    int runProgram(const std::filesystem::path& program, std::string_view arguments,
                   const Streams& streams);
    int executePipe(const std::vector<SimpleCommand>& commands, const Streams& streams);
    int executeRedirected(const SimpleCommand& command, const Streams& streams);

    DosState& state_;
    DosEnvironment& environment_;
    std::ostream& out_;
    std::istream& in_;
    bool echo_ = true;
    bool exit_ = false;
    int errorLevel_ = 0;
    BatchFrame* batch_ = nullptr;
    int nesting_ = 0;
    bool endBatches_ = false;  // every batch file being run ends (Ctrl-C, CALL too deep)
    std::function<bool()> interruptCheck_;
    std::function<std::optional<std::string>()> keyReader_;
    std::string hostSearchPath_;
    std::string clearSequence_;
    bool consoleCleared_ = false;
};

}  // namespace brindle::dos
