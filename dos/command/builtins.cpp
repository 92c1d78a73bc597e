#include "dos/command/builtins.hpp"

#include <array>
#include <cctype>

#include "dos/command/command_line.hpp"
#include "dos/command/dos_devices.hpp"
#include "dos/command/interpreter.hpp"
#include "shared/text.hpp"

namespace brindle::dos {

CommandContext::CommandContext(Interpreter& interpreter, const Streams& streams)
    : state(interpreter.state_),
      environment(interpreter.environment_),
      out(*streams.out),
      in(*streams.in),
      streams(streams),
      interpreter_(interpreter) {}

bool CommandContext::echo() const {
    return interpreter_.echo_;
}

void CommandContext::setEcho(bool on) {
    interpreter_.echo_ = on;
}

int CommandContext::errorLevel() const {
    return interpreter_.errorLevel_;
}

void CommandContext::requestExit() {
    interpreter_.exit_ = true;
}

bool CommandContext::exitRequested() const {
    return interpreter_.exit_;
}

void CommandContext::clearConsole() {
    if (interpreter_.hooks_.clearSequence) out << interpreter_.hooks_.clearSequence();
    out << std::flush;
    interpreter_.consoleCleared_ = true;
}

int CommandContext::executeCommand(std::string_view text) {
    return interpreter_.executeCommand(text, streams);
}

int CommandContext::call(std::string_view text) {
    return interpreter_.runExternal(text, streams, true);
}

void CommandContext::echoCommand(std::string_view command) {
    interpreter_.echoCommand(out, command);
}

BatchFrame* CommandContext::batch() {
    return interpreter_.batch_;
}

LineOrigin CommandContext::origin() const {
    if (interpreter_.batch_ != nullptr) return LineOrigin::Batch;
    return interpreter_.atPrompt_ ? LineOrigin::Prompt : LineOrigin::CommandOption;
}

bool CommandContext::endingBatches() const {
    return interpreter_.endBatches_;
}

bool CommandContext::breakRequested() {
    return interpreter_.breakRequested();
}

void CommandContext::userEndsBatches() {
    interpreter_.userEndsBatches();
}

DeviceRoutes CommandContext::devices() const {
    return DeviceRoutes(environment, interpreter_.hooks_.hostSearchPath);
}

std::optional<std::string> CommandContext::readConsoleKey() {
    return interpreter_.readConsoleKey();
}

std::optional<BuiltinMatch> findBuiltin(std::string_view commandText) {
    std::string_view text = trimLeft(commandText);
    std::size_t length = 0;
    while (length < text.size() && std::isalpha(static_cast<unsigned char>(text[length]))) ++length;
    static constexpr std::string_view Delimiters = " \t\\/.;,=+[]\"";
    if (length == 0 || (length < text.size() && Delimiters.find(text[length]) == std::string::npos))
        return std::nullopt;
    const std::string word = upperCase(text.substr(0, length));
    for (std::span<const BuiltinCommand> table :
         {controlCommands(), environmentCommands(), fileCommands(), systemCommands()})
        for (const BuiltinCommand& command : table)
            if (command.name == word) return BuiltinMatch{&command, text.substr(length)};
    return std::nullopt;
}

}  // namespace brindle::dos
