// The interpreter as a process: its command line, the console hooks of the terminal it runs
// on, and the host working directory kept for the caller.
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "dos/command/interpreter.hpp"
#include "platform/dos_names.hpp"
#include "platform/host_environment.hpp"
#include "platform/interrupt_watch.hpp"
#include "platform/terminal_keys.hpp"
#include "platform/terminfo.hpp"
#include "shared/launcher_contract.hpp"
#include "shared/text.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

bool isCommandSwitch(const std::string& argument) {
    return upperCase(argument).rfind("/C", 0) == 0;
}

// The command line that the arguments give: "/C line", or a batch file and its parameters;
// nothing for the prompt. Other switches have no meaning here and are passed over.
std::optional<std::string> commandLineOf(const std::vector<std::string>& arguments) {
    std::size_t first = 0;
    while (first < arguments.size() && arguments[first].rfind('/', 0) == 0 &&
           !isCommandSwitch(arguments[first]))
        ++first;
    if (first == arguments.size()) return std::nullopt;
    std::string line;
    if (isCommandSwitch(arguments[first])) line = arguments[first++].substr(2);
    for (std::size_t i = first; i < arguments.size(); ++i) {
        if (!line.empty()) line += ' ';
        line += arguments[i];
    }
    return line;
}

// "/C SHELL.BAT", as the launcher runs a selection of the menu.
bool isSelectionBatch(std::string_view line) {
    auto [name, rest] = firstWord(line);
    return sameDosName(name, contract::ShellBatch) && trim(rest).empty();
}

// The host working directory the caller had, back when the interpreter ends.
class WorkingDirectoryKept {
  public:
    WorkingDirectoryKept() { saved_ = fs::current_path(error_); }
    ~WorkingDirectoryKept() {
        std::error_code ignored;
        if (!error_) fs::current_path(saved_, ignored);
    }
    WorkingDirectoryKept(const WorkingDirectoryKept&) = delete;
    WorkingDirectoryKept& operator=(const WorkingDirectoryKept&) = delete;
    const fs::path& path() const { return saved_; }

  private:
    std::error_code error_;
    fs::path saved_;
};

}  // namespace

int runInterpreter(const std::vector<std::string>& arguments, std::ostream& out, std::istream& in) {
    WorkingDirectoryKept kept;
    DriveTable drives = DriveTable::fromEnvironment();
    DosLocation start;
    try {
        start = drives.locate(kept.path().string());
    } catch (const OutsideDrivesError& error) {
        out << error.explanation() << "\r\n";
        return 1;
    }
    DosState state(std::move(drives), start);
    StartingEnvironment starting = environmentFromHost(hostEnvironment());
    InterruptWatch interrupts;
    std::unique_ptr<TerminalKeys> keys = &in == &std::cin ? TerminalKeys::open() : nullptr;
    ConsoleHooks hooks;
    hooks.interruptCheck = &InterruptWatch::take;
    if (keys) {
        hooks.keyReader = [&keys] { return keys->next(); };
        hooks.holdKeyboard = [&keys] { return keys->hold(); };
    }
    if (&out == &std::cout) hooks.clearSequence = standardOutputClearSequence;
    hooks.hostSearchPath = starting.hostPath;
    Interpreter interpreter(state, starting.dos, out, in, std::move(hooks));
    std::optional<std::string> line = commandLineOf(arguments);
    int status = 0;
    if (line && isSelectionBatch(*line)) {
        bool started = true;
        status = interpreter.runSelection(*line, started);
        if (!started) std::ofstream((kept.path() / contract::NotStartedMarker).string());
    } else if (line) {
        status = interpreter.runTypedLine(*line);
    } else if (keys) {
        PromptLineEditor editor([&keys] { return keys->next(); }, out);
        status = interpreter.runPrompt([&editor] { return editor.read(); });
    } else {
        status = interpreter.runPrompt();
    }
    out.flush();
    return status;
}

}  // namespace brindle::dos
