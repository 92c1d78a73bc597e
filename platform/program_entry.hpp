#pragma once
// The one main of every program: the command line's own options (--help, --version and the
// program's long options) are answered here, and the program runs inside one error handler,
// so that whatever it throws, opening the terminal included, ends in one line on standard
// error after the terminal has been given back.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brindle {

// The release of the whole system, as --version shows it.
const char* brindleVersion();

struct ProgramOption {
    std::string name;  // "--programs-only"
    std::string meaning;
};

struct EnvironmentEntry {
    std::string name;
    std::string meaning;
};

struct ExitStatusEntry {
    int status;
    std::string meaning;
};

// How the words of the command line that are not long options are taken.
enum class Operands {
    None,     // none allowed: every word is an option
    DosTail,  // the DOS command tail: any word not starting with "--"; long options anywhere
    Command,  // a command line: long options only before its first word, the rest is its own
};

struct ProgramDescription {
    std::string name;     // as the user types it
    std::string usage;    // what follows the name in the usage line, e.g. "[KWQ]"
    std::string summary;  // what the program does, one or more lines
    Operands operands = Operands::None;
    std::vector<ProgramOption> options;  // besides --help and --version
    std::vector<EnvironmentEntry> environment;
    std::vector<ExitStatusEntry> exitStatuses;  // status 2 for a wrong option is added
};

// Status of a wrong command line (an unknown option, an unexpected word).
inline constexpr int UsageStatus = 2;
// Status of an error that ended the program.
inline constexpr int FailureStatus = 1;

// What the program is to do: its options and its tail.
struct Invocation {
    std::set<std::string> options;
    std::vector<std::string> operands;
    bool has(std::string_view option) const { return options.count(std::string(option)) != 0; }
};

// A command line answered without running the program: help, version or a usage error.
struct Answer {
    int status = 0;
    std::string output;  // for standard output
    std::string error;   // for standard error
};

std::variant<Invocation, Answer> readCommandLine(const ProgramDescription& program,
                                                 const std::vector<std::string>& arguments);

std::string helpText(const ProgramDescription& program);

// The words (split at blanks and line ends) on lines of at most 79 columns, each ended by "\n",
// the first starting at column, the later ones indented; a word longer than the room stands
// alone.
std::string wrappedWords(const std::string& words, std::size_t column = 0, std::size_t indent = 0);

// Answers the command line or runs body with what it asks for. Anything body throws becomes
// "<name>: <what>" on standard error and status 1; body's objects (the terminal) are gone by
// then.
int programMain(const ProgramDescription& program, int argc, char** argv,
                const std::function<int(const Invocation&)>& body);

// Environment entries that several programs share.
std::vector<EnvironmentEntry> driveEnvironment();     // BRINDLE_DRIVE_<L>, XDG_DATA_HOME
std::vector<EnvironmentEntry> terminalEnvironment();  // what the terminal device reads
EnvironmentEntry interpreterEnvironment();            // COMSPEC
std::vector<EnvironmentEntry> deviceEnvironment();    // BRINDLE_PRN, BRINDLE_COM1-4
EnvironmentEntry idleLogoutEnvironment();             // BRINDLE_IDLE_LOGOUT

}  // namespace brindle
