#include "dos/interpreter.hpp"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "dos/dos_state.hpp"
#include "dos/file_commands.hpp"
#include "platform/dos_error.hpp"
#include "platform/process.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

constexpr const char* BadCommand = "Bad command or file name";
constexpr const char* NullDevice = "/dev/null";
constexpr int MaxBatchNesting = 16;

std::string upperText(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimLeft(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view trim(std::string_view text) {
    text = trimLeft(text);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The first word of the text and what follows it.
std::pair<std::string, std::string_view> firstWord(std::string_view text) {
    text = trimLeft(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) ++end;
    return {std::string(text.substr(0, end)), text.substr(end)};
}

class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

bool isNullDevice(std::string_view name) {
    std::string upper = upperText(name);
    if (std::size_t cut = upper.find_last_of("\\/:"); cut != std::string::npos) {
        // "NUL:" and "\DEV\NUL" name it too.
        if (cut + 1 == upper.size() && upper.back() == ':')
            upper.pop_back();
        else
            upper = upper.substr(cut + 1);
    }
    return upper == "NUL" || upper.rfind("NUL.", 0) == 0;
}

bool isConsoleDevice(std::string_view name) {
    std::string upper = upperText(name);
    return upper == "CON" || upper == "CON:";
}

// A command line with its redirections taken out.
struct Redirections {
    std::string command;
    std::optional<std::string> input;
    std::optional<std::string> output;
    bool append = false;
};

Redirections splitRedirections(std::string_view line) {
    Redirections result;
    std::size_t i = 0;
    auto readTarget = [&]() {
        while (i < line.size() && isBlank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]) && line[i] != '<' && line[i] != '>') ++i;
        return std::string(line.substr(start, i - start));
    };
    while (i < line.size()) {
        char c = line[i];
        if (c == '>') {
            ++i;
            result.append = i < line.size() && line[i] == '>';
            if (result.append) ++i;
            result.output = readTarget();
        } else if (c == '<') {
            ++i;
            result.input = readTarget();
        } else {
            result.command += c;
            ++i;
        }
    }
    return result;
}

std::vector<std::string> readBatchLines(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw DosError("Batch file missing");
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// %0 to %9 from the parameters, %NAME% from the environment, %% as one %.
std::string expandParameters(std::string_view line, const std::vector<std::string>& parameters) {
    std::string result;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%' || i + 1 >= line.size()) {
            result += line[i];
            continue;
        }
        char next = line[i + 1];
        if (next == '%') {
            result += '%';
            ++i;
        } else if (next >= '0' && next <= '9') {
            std::size_t index = static_cast<std::size_t>(next - '0');
            if (index < parameters.size()) result += parameters[index];
            ++i;
        } else if (std::size_t close = line.find('%', i + 1); close != std::string_view::npos) {
            result += environmentValue(upperText(line.substr(i + 1, close - i - 1)));
            i = close;
        } else {
            result += line.substr(i);
            break;
        }
    }
    return result;
}

bool isBatchFile(const fs::path& path) {
    return upperText(path.extension().string()) == ".BAT";
}

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The program file for a name in one folder: the name as given, then with .COM, .EXE and .BAT;
// each first exactly, then without regard to case.
std::optional<fs::path> findInFolder(const fs::path& folder, const std::string& name) {
    const std::array<std::string, 4> candidates = {name, name + ".COM", name + ".EXE",
                                                   name + ".BAT"};
    for (const std::string& candidate : candidates)
        if (isRegularFile(folder / candidate)) return folder / candidate;
    std::array<std::optional<fs::path>, 4> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string entry = upperText(it->path().filename().string());
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (!found[i] && entry == upperText(candidates[i]) && isRegularFile(it->path()))
                found[i] = it->path();
    }
    for (const auto& path : found)
        if (path) return path;
    return std::nullopt;
}

// Where the interpreter's output goes for one command: built-in commands write to `out`,
// host programs get the files.
struct Streams {
    std::ostream* out;
    std::istream* in;
    std::string childInput{};
    std::string childOutput{};
    bool childAppend = false;
};

// One batch file being run: its lines, its parameters and the next line to run.
struct BatchFrame {
    std::vector<std::string> lines;
    std::vector<std::string> parameters;
    std::size_t next = 0;
    bool finished = false;
    // A batch file named as a command takes the place of this one.
    std::optional<std::pair<fs::path, std::vector<std::string>>> successor;
};

class Interpreter {
  public:
    Interpreter(DosState state, std::ostream& out, std::istream& in)
        : state_(std::move(state)), out_(out), in_(in) {}

    int runLine(std::string_view line) { return executeLine(line, Streams{&out_, &in_}); }
    int runPrompt();

  private:
    using Builtin = int (Interpreter::*)(std::string_view, const Streams&);
    struct BuiltinEntry {
        const char* name;
        Builtin run;
    };

    int executeLine(std::string_view line, const Streams& streams);
    int executeRedirected(const Redirections& parts, const Streams& streams);
    int dispatch(std::string_view text, const Streams& streams);
    std::optional<std::pair<Builtin, std::string_view>> builtinOf(std::string_view text) const;
    int runExternal(std::string_view text, const Streams& streams, bool call);
    int runProgram(const fs::path& program, std::string_view arguments, const Streams& streams);
    int runBatch(const fs::path& path, std::vector<std::string> parameters, const Streams& streams);
    std::optional<fs::path> findCommand(const std::string& name) const;

    int echo(std::string_view arguments, const Streams& streams);
    int changeDirectory(std::string_view arguments, const Streams& streams);
    int clearScreen(std::string_view arguments, const Streams& streams);
    int remark(std::string_view, const Streams&) { return 0; }
    int exitInterpreter(std::string_view, const Streams&);
    int ifCommand(std::string_view arguments, const Streams& streams);
    int gotoLabel(std::string_view arguments, const Streams& streams);
    int call(std::string_view arguments, const Streams& streams);
    int erase(std::string_view arguments, const Streams& streams) {
        return deleteFiles(state_, arguments, *streams.out, *streams.in);
    }
    int copy(std::string_view arguments, const Streams& streams) {
        return copyFiles(state_, arguments, *streams.out);
    }
    int rename(std::string_view arguments, const Streams& streams) {
        return renameFiles(state_, arguments, *streams.out);
    }
    int type(std::string_view arguments, const Streams& streams) {
        return typeFile(state_, arguments, *streams.out);
    }

    static constexpr std::array<BuiltinEntry, 15> Builtins = {{
        {"CALL", &Interpreter::call},
        {"CD", &Interpreter::changeDirectory},
        {"CHDIR", &Interpreter::changeDirectory},
        {"CLS", &Interpreter::clearScreen},
        {"COPY", &Interpreter::copy},
        {"DEL", &Interpreter::erase},
        {"ECHO", &Interpreter::echo},
        {"ERASE", &Interpreter::erase},
        {"EXIT", &Interpreter::exitInterpreter},
        {"GOTO", &Interpreter::gotoLabel},
        {"IF", &Interpreter::ifCommand},
        {"REM", &Interpreter::remark},
        {"REN", &Interpreter::rename},
        {"RENAME", &Interpreter::rename},
        {"TYPE", &Interpreter::type},
    }};

    DosState state_;
    std::ostream& out_;
    std::istream& in_;
    bool echo_ = true;
    bool exit_ = false;
    int errorLevel_ = 0;
    BatchFrame* batch_ = nullptr;
    int nesting_ = 0;
};

int Interpreter::runPrompt() {
    int status = 0;
    std::string line;
    while (!exit_) {
        out_ << "\r\n" << state_.prompt() << std::flush;
        if (!std::getline(in_, line)) break;
        status = runLine(line);
    }
    return status;
}

int Interpreter::executeLine(std::string_view line, const Streams& streams) {
    std::string_view text = trimLeft(line);
    while (!text.empty() && text.front() == '@') text = trimLeft(text.substr(1));
    if (text.empty() || text.front() == ':') return 0;
    // A remark may hold anything, redirection signs included.
    if (auto builtin = builtinOf(text); builtin && builtin->first == &Interpreter::remark) return 0;
    try {
        return executeRedirected(splitRedirections(text), streams);
    } catch (const DosError& error) {
        *streams.out << error.what() << "\r\n";
        return 1;
    }
}

int Interpreter::executeRedirected(const Redirections& parts, const Streams& streams) {
    Streams local = streams;
    std::ifstream inputFile;
    if (parts.input) {
        if (isNullDevice(*parts.input)) {
            local.childInput = NullDevice;
        } else if (!isConsoleDevice(*parts.input)) {
            std::string host = state_.hostPath(*parts.input);
            inputFile.open(host, std::ios::binary);
            if (!isRegularFile(host) || !inputFile) throw DosError(dos_text::FileNotFound);
            local.childInput = host;
            local.in = &inputFile;
        }
    }
    NullBuffer discard;
    std::ostream nullStream(&discard);
    std::ofstream outputFile;
    if (parts.output) {
        if (isNullDevice(*parts.output)) {
            local.out = &nullStream;
            local.childOutput = NullDevice;
        } else if (!isConsoleDevice(*parts.output)) {
            std::string host = state_.hostPathForNewFile(*parts.output);
            outputFile.open(host,
                            std::ios::binary | (parts.append ? std::ios::app : std::ios::trunc));
            if (!outputFile) throw DosError("File creation error");
            local.out = &outputFile;
            local.childOutput = host;
            local.childAppend = true;  // after what the interpreter itself has written
        }
    }
    return dispatch(parts.command, local);
}

std::optional<std::pair<Interpreter::Builtin, std::string_view>> Interpreter::builtinOf(
    std::string_view text) const {
    text = trimLeft(text);
    std::size_t length = 0;
    while (length < text.size() && std::isalpha(static_cast<unsigned char>(text[length]))) ++length;
    // "CD\UTIL", "CD..", "ECHO." : the command word ends at these too.
    static constexpr std::string_view Delimiters = " \t\\/.;,=+[]\"";
    if (length == 0 || (length < text.size() && Delimiters.find(text[length]) == std::string::npos))
        return std::nullopt;
    std::string word = upperText(text.substr(0, length));
    for (const BuiltinEntry& entry : Builtins)
        if (word == entry.name) return std::pair{entry.run, text.substr(length)};
    return std::nullopt;
}

int Interpreter::dispatch(std::string_view text, const Streams& streams) {
    std::string_view command = trim(text);
    if (command.empty()) return 0;
    if (command.size() == 2 && command[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(command[0]))) {
        state_.changeDrive(command[0]);
        return 0;
    }
    if (auto builtin = builtinOf(text)) return (this->*(builtin->first))(builtin->second, streams);
    return runExternal(text, streams, false);
}

std::optional<fs::path> Interpreter::findCommand(const std::string& name) const {
    std::size_t cut = name.find_last_of("\\/:");
    if (cut != std::string::npos) {
        std::string folder = state_.hostPath(name.substr(0, cut + 1));
        return findInFolder(folder, name.substr(cut + 1));
    }
    if (auto here = findInFolder(state_.hostPath(""), name)) return here;
    std::string searchPath = environmentValue("PATH");
    std::size_t start = 0;
    while (start < searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        std::string folder = searchPath.substr(start, end - start);
        // Only absolute entries: the current folder has been searched already.
        if (!folder.empty() && folder.front() == '/')
            if (auto found = findInFolder(folder, name)) return found;
        start = end + 1;
    }
    return std::nullopt;
}

int Interpreter::runExternal(std::string_view text, const Streams& streams, bool call) {
    auto [name, arguments] = firstWord(text);
    std::optional<fs::path> program = findCommand(name);
    if (!program) {
        *streams.out << BadCommand << "\r\n";
        return 1;
    }
    if (!isBatchFile(*program)) return runProgram(*program, arguments, streams);
    std::vector<std::string> parameters = splitWords(arguments);
    parameters.insert(parameters.begin(), name);
    if (batch_ != nullptr && !call) {
        batch_->successor = std::pair{*program, std::move(parameters)};
        batch_->finished = true;
        return 0;
    }
    return runBatch(*program, std::move(parameters), streams);
}

int Interpreter::runProgram(const fs::path& program, std::string_view arguments,
                            const Streams& streams) {
    streams.out->flush();
    out_.flush();
    SpawnOptions options;
    options.inputFile = streams.childInput;
    options.outputFile = streams.childOutput;
    options.appendOutput = streams.childAppend;
    try {
        errorLevel_ = spawnAndWait(program.string(), splitWords(arguments), options);
    } catch (const DosError&) {
        *streams.out << BadCommand << "\r\n";
        return 1;
    }
    return errorLevel_;
}

int Interpreter::runBatch(const fs::path& path, std::vector<std::string> parameters,
                          const Streams& streams) {
    if (nesting_ >= MaxBatchNesting) throw DosError(dos_text::OutOfMemory);
    BatchFrame frame;
    frame.lines = readBatchLines(path);
    frame.parameters = std::move(parameters);
    BatchFrame* outer = batch_;
    batch_ = &frame;
    ++nesting_;
    int status = 0;
    for (;;) {
        while (!exit_ && !frame.finished && frame.next < frame.lines.size()) {
            std::string line = expandParameters(frame.lines[frame.next++], frame.parameters);
            std::string_view text = trimLeft(line);
            if (text.empty() || text.front() == ':') continue;
            if (echo_ && text.front() != '@')
                *streams.out << "\r\n" << state_.prompt() << line << "\r\n";
            status = executeLine(line, streams);
        }
        if (exit_ || !frame.successor) break;
        try {
            frame.lines = readBatchLines(frame.successor->first);
        } catch (const DosError& error) {
            *streams.out << error.what() << "\r\n";
            status = 1;
            break;
        }
        frame.parameters = std::move(frame.successor->second);
        frame.successor.reset();
        frame.next = 0;
        frame.finished = false;
    }
    --nesting_;
    batch_ = outer;
    return status;
}

int Interpreter::echo(std::string_view arguments, const Streams& streams) {
    std::string word = upperText(trim(arguments));
    if (word.empty() && (arguments.empty() || isBlank(arguments.front()))) {
        *streams.out << "ECHO is " << (echo_ ? "on" : "off") << "\r\n";
        return 0;
    }
    if (word == "OFF" || word == "ON") {
        echo_ = word == "ON";
        return 0;
    }
    // The one character after the command word ("ECHO text", "ECHO.") is not printed.
    *streams.out << arguments.substr(1) << "\r\n";
    return 0;
}

int Interpreter::changeDirectory(std::string_view arguments, const Streams& streams) {
    std::string_view target = trim(arguments);
    if (target.empty() || (target.size() == 2 && target[1] == ':')) {
        char drive = target.empty() ? state_.drive() : target[0];
        *streams.out << dosPathText(state_.on(drive)) << "\r\n";
        return 0;
    }
    state_.changeDirectory(target);
    return 0;
}

int Interpreter::clearScreen(std::string_view, const Streams& streams) {
    *streams.out << "\x1b[H\x1b[2J" << std::flush;
    return 0;
}

int Interpreter::exitInterpreter(std::string_view, const Streams&) {
    exit_ = true;
    return 0;
}

int Interpreter::ifCommand(std::string_view arguments, const Streams& streams) {
    auto [word, rest] = firstWord(arguments);
    bool negate = upperText(word) == "NOT";
    if (negate) std::tie(word, rest) = firstWord(rest);
    bool condition = false;
    std::string keyword = upperText(word);
    if (keyword == "EXIST") {
        auto [name, command] = firstWord(rest);
        condition = !name.empty() && !matchingFiles(state_, name).empty();
        rest = command;
    } else if (keyword == "ERRORLEVEL") {
        auto [number, command] = firstWord(rest);
        condition = !number.empty() && errorLevel_ >= std::atoi(number.c_str());
        rest = command;
    } else if (std::size_t equals = word.find("=="); equals != std::string::npos) {
        std::string left = word.substr(0, equals);
        std::string right = word.substr(equals + 2);
        if (right.empty()) std::tie(right, rest) = firstWord(rest);
        condition = left == right;
    } else {
        auto [next, command] = firstWord(rest);
        if (next.rfind("==", 0) != 0) {
            *streams.out << "Syntax error\r\n";
            return 1;
        }
        std::string right = next.substr(2);
        if (right.empty()) std::tie(right, command) = firstWord(command);
        condition = word == right;
        rest = command;
    }
    if (trim(rest).empty()) {
        *streams.out << "Syntax error\r\n";
        return 1;
    }
    return condition != negate ? dispatch(rest, streams) : 0;
}

int Interpreter::gotoLabel(std::string_view arguments, const Streams& streams) {
    if (batch_ == nullptr) return 0;
    std::string label = upperText(firstWord(arguments).first);
    if (!label.empty() && label.front() == ':') label.erase(0, 1);
    for (std::size_t i = 0; i < batch_->lines.size(); ++i) {
        std::string_view line = trimLeft(batch_->lines[i]);
        if (line.empty() || line.front() != ':') continue;
        if (upperText(firstWord(line.substr(1)).first) == label) {
            batch_->next = i + 1;
            return 0;
        }
    }
    *streams.out << "Label not found\r\n";
    batch_->finished = true;
    return 1;
}

int Interpreter::call(std::string_view arguments, const Streams& streams) {
    if (trim(arguments).empty()) return 0;
    return runExternal(arguments, streams, true);
}

bool isCommandSwitch(const std::string& argument) {
    return upperText(argument).rfind("/C", 0) == 0;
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
    Interpreter interpreter(DosState(std::move(drives), start), out, in);
    std::optional<std::string> line = commandLineOf(arguments);
    int status = line ? interpreter.runLine(*line) : interpreter.runPrompt();
    out.flush();
    return status;
}

}  // namespace brindle::dos
