// The built-in commands of the environment: SET, PATH and PROMPT.
#include <array>
#include <ostream>

#include "dos/command/builtins.hpp"
#include "dos/command/command_line.hpp"
#include "dos/command/environment.hpp"
#include "platform/dos_error.hpp"
#include "shared/text.hpp"

namespace brindle::dos {

namespace {

// What follows a command word: the blanks, or the one "=" or ";" DOS took as its end, off.
std::string_view valueAfterCommandWord(std::string_view arguments) {
    arguments = trimLeft(arguments);
    if (!arguments.empty() && arguments.front() == '=') arguments.remove_prefix(1);
    return arguments;
}

int set(CommandContext& context, std::string_view arguments) {
    std::string_view text = trimLeft(arguments);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    if (trim(text).empty()) {
        // The DOS environment only: the host's own variables are not DOS's.
        for (const auto& [name, value, dos] : context.environment.variables())
            if (dos) context.out << name << '=' << value << "\r\n";
        return 0;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        context.out << dos_text::SyntaxError << "\r\n";
        return 1;
    }
    // The name as typed, blanks included, in upper case; the value exactly as typed.
    const std::string name = upperCase(text.substr(0, equals));
    context.environment.remove(name);
    context.environment.set(name, std::string(text.substr(equals + 1)));
    return 0;
}

int path(CommandContext& context, std::string_view arguments) {
    std::string_view value = trim(valueAfterCommandWord(arguments));
    if (value.empty()) {
        std::optional<std::string> current = context.environment.find("PATH");
        if (current)
            context.out << "PATH=" << *current << "\r\n";
        else
            context.out << "No Path\r\n";
        return 0;
    }
    context.environment.remove("PATH");
    if (value != ";") context.environment.set("PATH", upperCase(value));
    return 0;
}

int prompt(CommandContext& context, std::string_view arguments) {
    std::string_view value = valueAfterCommandWord(arguments);
    context.environment.remove("PROMPT");
    if (!trim(value).empty()) context.environment.set("PROMPT", std::string(value));
    return 0;
}

constexpr std::array Commands = {
    BuiltinCommand{"PATH", path},
    BuiltinCommand{"PROMPT", prompt},
    BuiltinCommand{"SET", set},
};

}  // namespace

std::span<const BuiltinCommand> environmentCommands() {
    return Commands;
}

}  // namespace brindle::dos
