/*
 * Puts a question on the command's output, then reads keys until an allowed one comes or the input
 * ends.
 */
#include "dos/command/questions.hpp"

#include <istream>
#include <ostream>
#include <string>

#include "dos/command/builtins.hpp"
#include "platform/dos_names.hpp"

namespace brindle::dos {

namespace {

std::optional<std::string> nextKey(CommandContext& context) {
    if (context.streams.inputFile == nullptr) return context.readConsoleKey();
    const int key = context.in.get();
    // Compared as an int before the cast, so a byte of 0xFF is not taken for the end.
    if (key == std::char_traits<char>::eof()) return std::nullopt;
    return std::string(1, static_cast<char>(key));
}

}  // namespace

Question askOn(CommandContext& context) {
    // The context is held by reference, so the Question must not outlive it.
    return [&context](std::string_view question, std::string_view allowed) -> std::optional<char> {
        context.out << question << std::flush;
        for (std::optional<std::string> key = nextKey(context); key; key = nextKey(context)) {
            if (key->size() != 1) continue;
            const char upper = upperLetter(key->front());
            // The key is already upper-cased here, so allowed has to list capitals.
            if (allowed.find(upper) == std::string_view::npos) continue;
            context.out << upper << "\r\n";
            return upper;
        }
        context.out << "\r\n";
        return std::nullopt;
    };
}

}  // namespace brindle::dos
