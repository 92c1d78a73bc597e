/*
 * Runs DOS command lines, from the prompt, from a batch file or one at a time. A line goes down
 * through executeLine, executePipe, executeRedirected and executeCommand, each of which may swap
 * the Streams it hands on, until a drive change, a built-in or runExternal takes it. Batch files
 * come back to executeLine from batchLoop, so calls recurse, with batch_ pointing at the innermost
 * frame. Commands that fail report through noteNotStarted and Ctrl-C through breakRequested; both
 * work by flags that runSelection and batchLoop read and reset.
 */
#include "dos/command/interpreter.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "dos/command/builtins.hpp"
#include "dos/command/command_line.hpp"
#include "dos/command/dos_devices.hpp"
#include "dos/command/expansion.hpp"
#include "dos/command/prompt.hpp"
#include "dos/dosbox_run.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_names.hpp"
#include "platform/dos_program.hpp"
#include "platform/process.hpp"
#include "platform/program_search.hpp"
#include "platform/shared_file.hpp"
#include "shared/text.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

// Only the extension counts, in any case, and it decides whether runExternal starts a batch loop
// or runProgram.
bool isBatchFile(const fs::path& path) {
    return upperCase(path.extension().string()) == ".BAT";
}

// The tail as typed, for the DOS tools: the arguments split at blanks lose runs of blanks that
// FIND's string or CHOICE's text may hold. One from an outer interpreter is replaced.
void handOverCommandTail(std::vector<std::string>& entries, std::string_view tail) {
    // The "=" belongs to the prefix, so that a variable whose longer name merely starts the same
    // way is kept.
    const std::string prefix = std::string(CommandTailVariable) + "=";
    std::erase_if(entries, [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    entries.push_back(prefix + std::string(tail));
}

// The DOS tools that DOS itself brought (in C:\DOS here). Their names are DOS's: off the DOS
// PATH they are "Bad command or file name", as in DOS, and never the host's find or sort.
bool isDosToolName(std::string_view name) {
    static constexpr std::array<std::string_view, 5> Tools = {"FIND", "SORT", "MORE", "CHOICE",
                                                              "XCOPY"};
    // Cut at the first dot, so "sort.exe" is held to be SORT too; without a dot, npos takes the
    // whole name.
    const std::string base = upperCase(name.substr(0, name.find('.')));
    return std::find(Tools.begin(), Tools.end(), base) != Tools.end();
}

// Exactly two characters: "C:" changes the drive, while "C:X" goes on to be looked up as a
// command.
bool isDriveChange(std::string_view command) {
    return command.size() == 2 && hasDrivePrefix(command);
}

std::string nestedTooDeep() {
    return "Batch files nested too deep: at most " + std::to_string(MaxCallNesting) +
           " may CALL each other";
}

}  // namespace

// The state, environment and streams are held by reference and must outlive the interpreter.
Interpreter::Interpreter(DosState& state, DosEnvironment& environment, std::ostream& out,
                         std::istream& in, ConsoleHooks hooks)
    : state_(state), environment_(environment), out_(out), in_(in), hooks_(std::move(hooks)) {}

// PROMPT is looked up at each call, so a change to it shows at the very next prompt or echoed
// line.
std::string Interpreter::promptText() const {
    std::optional<std::string> prompt = environment_.find("PROMPT");
    return expandPrompt(prompt ? *prompt : std::string(DefaultPrompt), state_);
}

int Interpreter::runSelection(std::string_view line, bool& started) {
    // batchLoop takes this flag for the first batch file it starts. It is cleared again below
    // because the line may start none, and a later batch file would then pass for the selection.
    selectionNext_ = true;
    const int status = runTypedLine(line);
    selectionNext_ = false;
    started = !std::exchange(selectionFailed_, false);
    return status;
}

int Interpreter::runTypedLine(std::string_view line) {
    return executeLine(expandTypedLine(withoutNulTail(line), environment_), consoleStreams());
}

int Interpreter::runPrompt(const std::function<TypedLine()>& readLine) {
    atPrompt_ = true;
    int status = 0;
    while (!exit_) {
        if (!std::exchange(consoleCleared_, false)) out_ << "\r\n";
        out_ << promptText() << std::flush;
        if (hooks_.interruptCheck) hooks_.interruptCheck();  // a Ctrl-C before the prompt is spent
        TypedLine typed = readLine();
        if (typed.kind == TypedLine::Kind::Ended) break;
        if (typed.kind == TypedLine::Kind::Interrupted) {
            out_ << "^C";
            continue;
        }
        status = runTypedLine(typed.text);
    }
    return status;
}

int Interpreter::runPrompt() {
    return runPrompt([this] {
        std::string line;
        if (std::getline(in_, line)) return TypedLine{TypedLine::Kind::Line, line};
        // Ctrl-C breaks the wait for a line without ending the input.
        if (hooks_.interruptCheck && hooks_.interruptCheck() && !in_.eof()) {
            in_.clear();
            return TypedLine{TypedLine::Kind::Interrupted, {}};
        }
        return TypedLine{TypedLine::Kind::Ended, {}};
    });
}

int Interpreter::executeLine(std::string_view line, const Streams& streams) {
    // Reset before each line, so that the flag holds at the next prompt only if the last line run
    // set it.
    consoleCleared_ = false;
    ParsedLine parsed = parseLine(line);
    // A remark makes the files it redirects to, as DOS does, but never starts a pipe.
    if (auto builtin = findBuiltin(withoutAtSigns(line));
        builtin && builtin->command->name == "REM")
        parsed.commands.assign(1, splitRedirections(withoutAtSigns(line)));
    // A label or an empty line does nothing. A line with only a redirection, such as "> X", has no
    // command text but goes on, so that the file is still made.
    if (parsed.commands.size() == 1) {
        const SimpleCommand& only = parsed.commands.front();
        std::string_view text = trimLeft(only.text);
        if (!text.empty() && text.front() == ':') return 0;  // a label
        if (text.empty() && !only.output && !only.input) return 0;
    }
    try {
        // A DosError from any depth ends the whole line, not just one command of a pipe: its text
        // is shown, the status is 1 and errorLevel_ keeps its value.
        return executePipe(parsed.commands, streams);
    } catch (const DosError& error) {
        *streams.out << error.what() << "\r\n";
        noteNotStarted();
        return 1;
    }
}

int Interpreter::executePipe(const std::vector<SimpleCommand>& commands, const Streams& streams) {
    // As DOS did: each command's output is kept in a file that the next one reads.
    std::optional<SharedFile> previous;
    int status = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // A fresh copy for each command: only the first reads the line's own input and only the
        // last writes to its own output.
        Streams local = streams;
        if (previous) {
            previous->rewind();
            local.in = &previous->in();
            local.inputFile = &*previous;
        }
        std::optional<SharedFile> next;
        if (i + 1 < commands.size()) {
            // Looks one command ahead, before the current one runs. With A, B and an empty third
            // command, A has already run when the error comes, but B has not.
            if (trim(commands[i + 1].text).empty()) throw DosError(dos_text::SyntaxError);
            next.emplace(SharedFile::temporary());
            local.out = &next->out();
            local.outputFile = &*next;
        }
        status = executeRedirected(commands[i], local);
        // Synced before it becomes the next command's input, which may be read through the
        // descriptor by a host program.
        if (next) next->sync();
        // The file just read is let go only now, when its reader has ended. The new one changes
        // place here, so the next turn takes its stream pointers afresh from previous.
        previous = std::move(next);
        if (exit_) break;
    }
    return status;
}

// A redirection wins over the pipe: in "A > X | B" the output of A goes to X and B reads an empty
// file. The files are locals here because the streams hold only pointers to them, which must stay
// good until the command returns.
int Interpreter::executeRedirected(const SimpleCommand& command, const Streams& streams) {
    Streams local = streams;
    const DeviceRoutes devices(environment_, hooks_.hostSearchPath);
    std::optional<SharedFile> input;
    // The input is opened first, so that when this fails the output file is neither made nor
    // emptied. The console as a device opens nothing and leaves the stream as it came.
    if (command.input) {
        const std::optional<DosDevice> device = dosDevice(*command.input);
        if (!device)
            input.emplace(SharedFile::forReading(state_.hostPath(*command.input)));
        else if (device->kind == DeviceKind::Null)
            input.emplace(SharedFile::nullDevice());
        else if (device->kind != DeviceKind::Console)
            input.emplace(devices.openForReading(*device));
        if (input) {
            local.in = &input->in();
            local.inputFile = &*input;
        }
    }
    std::optional<SharedFile> output;
    std::optional<DeviceRoutes::Output> deviceOutput;
    if (command.output) {
        const std::optional<DosDevice> device = dosDevice(*command.output);
        if (!device) {
            const std::string host = state_.hostPathForNewFile(*command.output);
            try {
                output.emplace(SharedFile::forWriting(host, command.append));
            } catch (const DosError&) {
                // Whatever kept the file from being opened for writing, the user sees this one
                // message.
                throw DosError(dos_text::FileCreationError);
            }
        } else if (device->kind == DeviceKind::Null) {
            output.emplace(SharedFile::nullDevice());
        } else if (device->kind != DeviceKind::Console) {
            deviceOutput.emplace(devices.openForWriting(*device));
        }
        SharedFile* file = deviceOutput ? &deviceOutput->file() : output ? &*output : nullptr;
        if (file != nullptr) {
            local.out = &file->out();
            local.outputFile = file;
        }
    }
    // The output is already open here, so an unknown command still makes its file, and "Bad
    // command" is written into it.
    const int status = executeCommand(command.text, local);
    if (deviceOutput) deviceOutput->finish();
    return status;
}

int Interpreter::executeCommand(std::string_view text, const Streams& streams) {
    std::string_view command = trim(text);
    if (command.empty()) return 0;
    if (isDriveChange(command)) {
        state_.changeDrive(command[0]);
        return 0;
    }
    // Built-ins are tried before any search for a file, so a program of the same name in the
    // current folder does not hide them.
    if (auto builtin = findBuiltin(text)) {
        CommandContext context(*this, streams);
        return builtin->command->run(context, builtin->arguments);
    }
    return runExternal(text, streams, false);
}

// A name with a folder is looked for there alone. For a bare name the conditions themselves assign
// found, each search running only when the one before gave nothing; the DOS tool names stop short
// of the host search.
std::optional<fs::path> Interpreter::findProgram(const std::string& name) const {
    std::optional<std::string> found;
    DosPathSplit parts = splitDosPath(name);
    if (!parts.folder.empty())
        found = findProgramInFolder(state_.hostPath(parts.folder), parts.name);
    else if (!(found = findProgramInFolder(state_.hostPath(""), name)) &&
             !(found = searchDosPath(state_.drives(), state_.current(), environment_.value("PATH"),
                                     name)) &&
             !isDosToolName(name))
        found = searchHostPath(hooks_.hostSearchPath, name);
    if (!found) return std::nullopt;
    return fs::path(*found);
}

int Interpreter::runExternal(std::string_view text, const Streams& streams, bool call) {
    auto [name, arguments] = firstWord(text);
    std::optional<fs::path> program = findProgram(name);
    if (!program) {
        *streams.out << dos_text::BadCommand << "\r\n";
        noteNotStarted();
        return 1;
    }
    if (!isBatchFile(*program)) return runProgram(*program, arguments, streams);
    std::vector<std::string> parameters = splitParameters(arguments);
    parameters.insert(parameters.begin(), name);
    // Without CALL the new file is only noted in the running frame, and batchLoop starts it later
    // in the same frame. At the prompt there is no frame to replace, so it runs at once.
    if (batch_ != nullptr && !call) {
        batch_->replaceWith(*program, std::move(parameters));
        return 0;
    }
    std::optional<BatchText> batchText = readBatchFile(*program);
    if (!batchText) {
        *streams.out << dos_text::BatchFileMissing << "\r\n";
        noteNotStarted();
        return 1;
    }
    return batchLoop(std::move(*batchText), std::move(parameters), streams);
}

int Interpreter::runProgram(const fs::path& program, std::string_view arguments,
                            const Streams& streams) {
    // The program may write straight to the same file or terminal, so text still held in the
    // streams must go out first to keep the order. out_ is flushed too, as streams.out may be
    // another stream.
    streams.out->flush();
    out_.flush();
    switch (classifyProgram(program.string())) {
        case ProgramKind::DosCom:
        case ProgramKind::DosExe:
            errorLevel_ = runDosProgram(
                {program.string(), std::string(arguments), state_.current()}, state_.drives(),
                DosboxHost::fromEnvironment(state_.drives()), *streams.out);
            return errorLevel_;
        case ProgramKind::BadDosExe:
            *streams.out << dos_text::ErrorInExeFile << "\r\n";
            noteNotStarted();
            // A file that was found but cannot run sets ERRORLEVEL to 1, unlike an unknown command
            // or a failed spawn, which return 1 and leave ERRORLEVEL as it was.
            return errorLevel_ = 1;
        case ProgramKind::NotProgram:
            *streams.out << upperCase(program.filename().string()) << dos_text::NeitherProgram
                         << "\r\n";
            noteNotStarted();
            return errorLevel_ = 1;
        case ProgramKind::Host:
        case ProgramKind::Batch:
            break;
    }
    SpawnOptions options;
    options.environment = environmentForHostProgram(environment_, hooks_.hostSearchPath,
                                                    state_.drives(), state_.current());
    handOverCommandTail(*options.environment, trim(arguments));
    // Host programs work on descriptors, not on C++ streams, so the file is synced before its
    // descriptor is passed. Without a redirection or pipe the option stays unset.
    if (streams.outputFile != nullptr) {
        streams.outputFile->sync();
        options.outputDescriptor = streams.outputFile->descriptor();
    }
    if (streams.inputFile != nullptr) {
        streams.inputFile->sync();
        options.inputDescriptor = streams.inputFile->descriptor();
    }
    try {
        errorLevel_ = spawnAndWait(program.string(), splitHostArguments(trim(arguments)), options);
    } catch (const DosError&) {
        *streams.out << dos_text::BadCommand << "\r\n";
        noteNotStarted();
        return 1;
    }
    noteProgramEnd(errorLevel_);
    return errorLevel_;
}

void Interpreter::noteNotStarted() {
    // The null test matters because both pointers are null at the prompt. A batch file called from
    // the selection has its own frame, so its failures do not count.
    if (batch_ != nullptr && batch_ == selection_) selectionFailed_ = true;
}

void Interpreter::noteProgramEnd(int status) {
    // Only a note is made here; the question comes when batchLoop next calls breakRequested,
    // before it reads another line.
    if (batch_ != nullptr && batch_ != selection_ && endedByKeyboardBreak(status))
        breakPending_ = true;
}

int Interpreter::runBatch(BatchText text, std::vector<std::string> parameters) {
    return batchLoop(std::move(text), std::move(parameters), consoleStreams());
}

int Interpreter::batchLoop(BatchText text, std::vector<std::string> parameters,
                           const Streams& streams) {
    // The refused call ends its callers too: endBatches_ stops each outer loop at its next check,
    // and the outermost one clears it.
    if (nesting_ >= MaxCallNesting) {
        *streams.out << nestedTooDeep() << "\r\n";
        endBatches_ = true;
        return 1;
    }
    BatchFrame frame(std::move(text), std::move(parameters));
    // The frame lives on this call's stack, so batch_ must go back to the caller's frame before
    // the return.
    BatchFrame* outer = batch_;
    batch_ = &frame;
    if (std::exchange(selectionNext_, false) && nesting_ == 0) selection_ = &frame;
    ++nesting_;
    // A batch file's outcome is the ERRORLEVEL it leaves, as the commands inside it change
    // only that: the CD at the end of the start batch file does not hide the launcher's.
    bool missing = false;
    for (;;) {
        // breakRequested stands last because it may ask the user, which must not happen when the
        // batch files are ending anyway.
        while (!exit_ && !endBatches_ && !breakRequested()) {
            std::optional<std::string> raw = frame.nextLine();
            if (!raw) break;
            // The expanded line is held in DOS's line buffer too, and cut at its size.
            std::string line = expandBatchLine(*raw, frame.parameters(), environment_);
            if (line.size() > MaxBatchLine) line.resize(MaxBatchLine);
            std::string_view command = trimLeft(line);
            if (command.empty() || command.front() == ':') continue;
            // The line is shown after expansion, with the values of its variables. Labels and
            // empty lines were skipped above and are never echoed.
            if (echo_ && command.front() != '@') echoCommand(*streams.out, line);
            executeLine(line, streams);
        }
        if (frame.missing()) {
            *streams.out << dos_text::BatchFileMissing << "\r\n";
            missing = true;
            break;
        }
        // The successor reuses this frame and leaves nesting_ alone, so a chain of batch files
        // without CALL never reaches MaxCallNesting.
        auto successor = frame.takeSuccessor();
        if (exit_ || endBatches_ || !successor) break;
        // A batch file that takes SHELL.BAT's place is the user's own.
        if (selection_ == &frame) selection_ = nullptr;
        std::optional<BatchText> next = readBatchFile(successor->first);
        if (!next) {
            *streams.out << dos_text::BatchFileMissing << "\r\n";
            missing = true;
            break;
        }
        frame.restart(std::move(*next), std::move(successor->second));
    }
    --nesting_;
    batch_ = outer;
    if (selection_ == &frame) selection_ = nullptr;
    // Cleared only by the outermost loop: after a Y three levels deep, the two callers must still
    // find endBatches_ set to stop as well.
    if (nesting_ == 0) endBatches_ = breakPending_ = false;
    return missing ? 1 : errorLevel_;
}

bool Interpreter::breakRequested() {
    // The hook is asked even when a break is pending, and the exchange clears the pending one, so
    // a program's end and the same Ctrl-C typed lead to one question, not two.
    const bool typed = hooks_.interruptCheck && hooks_.interruptCheck();
    if (!std::exchange(breakPending_, false) && !typed) return false;
    return userEndsBatches();
}

bool Interpreter::userEndsBatches() {
    // With no batch file running, endBatches_ stays false; otherwise the next batch file started
    // would end before its first line.
    if (batch_ == nullptr) {
        out_ << "^C\r\n";
        return true;
    }
    // Held in a local so that the keyboard mode lasts through the question and its answer, and
    // ends on each return.
    const std::shared_ptr<void> held = hooks_.holdKeyboard ? hooks_.holdKeyboard() : nullptr;
    out_ << "^C\r\nTerminate batch job (Y/N)? " << std::flush;
    // Y or N; the end of the input counts as Y.
    for (std::optional<std::string> key = readConsoleKey(); key; key = readConsoleKey()) {
        // Other keys are passed over without showing the question again. The key text must not be
        // empty, since its first character is taken.
        const char upper = upperLetter(key->front());
        if (upper == 'Y' || upper == 'N') {
            out_ << upper << "\r\n";
            if (upper == 'N') return false;
            endBatches_ = true;
            return true;
        }
    }
    out_ << "\r\n";
    endBatches_ = true;
    return true;
}

std::optional<std::string> Interpreter::readConsoleKey() {
    // A key reader replaces the input stream altogether; when it has no more keys, the stream is
    // not tried.
    if (hooks_.keyReader) return hooks_.keyReader();
    const int key = in_.get();
    if (key == std::char_traits<char>::eof()) return std::nullopt;
    return std::string(1, static_cast<char>(key));
}

// Writes to the batch file's own output, so a batch file started with "> X" has its echoed
// commands in X as well.
void Interpreter::echoCommand(std::ostream& out, std::string_view command) const {
    out << "\r\n" << promptText() << command << "\r\n";
}

}  // namespace brindle::dos
