#include "dos/command/builtins.hpp"

#include <array>
#include <cctype>

#include "dos/command/command_line.hpp"
#include "shared/text.hpp"

namespace brindle::dos {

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
