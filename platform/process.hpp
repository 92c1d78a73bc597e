#pragma once
// Starting host programs and waiting for them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

struct SpawnOptions {
    std::string workingDirectory;  // "" keeps the current one
    // While the child runs, the caller ignores SIGINT, SIGQUIT and SIGTSTP (the child gets the
    // default handling back), so Ctrl-C in the child never ends the caller.
    bool shieldCaller = true;
    // The child starts with SIGINT, SIGQUIT and SIGTSTP ignored instead of the default: for
    // the menu and the editor, which no keyboard signal may end, not even before they have
    // taken over the terminal.
    bool childIgnoresKeyboardSignals = false;
    // Host files for the child's standard input and output ("" keeps the caller's). The
    // output file is created when missing; appendOutput adds to its end instead of replacing.
    std::string inputFile;
    std::string outputFile;
    bool appendOutput = false;
    // The same for standard error; the very file of outputFile when they name the same one.
    std::string errorFile;
    // Open host descriptors for the child's standard input and output (-1: none); they win
    // over the files. The child shares their file position with the caller.
    int inputDescriptor = -1;
    int outputDescriptor = -1;
    // The child's environment as "NAME=value" entries; none keeps the caller's.
    std::optional<std::vector<std::string>> environment;
    // When set, receives the most memory (resident KiB) that the child, or the largest of the
    // programs it started and waited for, held at any time: for the benchmarks.
    long* peakKilobytes = nullptr;
    // Called with the child's process id once it has become the program, before the wait for
    // its end.
    std::function<void(long)> whileRunning;
};

// Ignores SIGINT, SIGQUIT and SIGTSTP for its lifetime and puts the previous handling back
// afterwards: for a program that must outlive every keyboard signal, such as the launcher.
class KeyboardSignalsIgnored {
  public:
    KeyboardSignalsIgnored();
    ~KeyboardSignalsIgnored();
    KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
    KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

  private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

// Runs the program (a host path, or a bare name searched on PATH) and waits for it. The child
// leads a process group of its own, which is given the terminal for its run when this process
// holds it; a stopped child (Ctrl-Z) has its whole group continued, since nobody above would
// ever wake it. A child ended by a signal may have left the terminal in its own modes: they
// are put back as they were before it started. Returns the exit status (128 + signal number
// for a child ended by a signal). Throws DosError "Illegal function call" when the program
// cannot be started.
int spawnAndWait(const std::string& program, const std::vector<std::string>& arguments,
                 const SpawnOptions& options = {});

// How a child ended: its status as spawnAndWait gives it, and whether a signal ended it.
struct ChildEnd {
    int status = 0;
    bool bySignal = false;
    long peakKilobytes = 0;  // as SpawnOptions::peakKilobytes tells it
};
// spawnAndWait, telling also whether the child was ended by a signal.
ChildEnd spawnAndWaitForEnd(const std::string& program, const std::vector<std::string>& arguments,
                            const SpawnOptions& options = {});
// A program started before its turn, so that nothing of its start is left to wait for when
// the turn comes: it runs up to waitForTurn() and waits there, in a process group of its own,
// with the keyboard signals ignored and the terminal not yet lent to it.
class ProgramAhead {
  public:
    // Nothing when the program cannot be started.
    static std::unique_ptr<ProgramAhead> start(const std::string& path,
                                               const std::vector<std::string>& arguments);
    // Without its turn it ends unseen (killed, having done nothing) and is collected.
    ~ProgramAhead();
    ProgramAhead(const ProgramAhead&) = delete;
    ProgramAhead& operator=(const ProgramAhead&) = delete;

    // Whether it was started from this very file, unchanged since, with these arguments.
    bool startedAs(const std::string& path, const std::vector<std::string>& arguments) const;
    long processId() const;
    // Whether it still waits: one killed meanwhile is collected and serves no run.
    bool stillWaiting() const;
    // Its turn: the terminal is lent to it and it goes on; false when it was no longer there to
    // take it. waitForEnd() waits for its end, takes the terminal back and tells how it ended,
    // as spawnAndWaitForEnd does.
    bool giveTurn();
    ChildEnd waitForEnd();

  private:
    struct State;
    explicit ProgramAhead(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};
// In a program that may have been started ahead: waits for its turn. False when the turn will
// never come (its starter has no use for it, or is gone): the program is to end at once,
// having shown and written nothing.
bool waitForTurn();

// A status of spawnAndWait that says the program was ended from the keyboard: by Ctrl-C or
// Ctrl-\ (SIGINT, SIGQUIT), or by itself with the status that such an end gives.
bool endedByKeyboardBreak(int status);

// A host path as given, or a bare name found on the host PATH; nothing when no executable
// file answers to it.
std::optional<std::string> findHostProgram(const std::string& program);

// The value of an environment variable, or "" when it is not set.
std::string environmentValue(const std::string& name);
// Sets it for this process and the programs it starts from now on.
void setEnvironmentValue(const std::string& name, const std::string& value);
// Folder holding the running executable.
std::string executableFolder();

}  // namespace brindle
