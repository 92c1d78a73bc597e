/*
 * Replaces "%" forms in one pass from left to right, with different rules for batch lines, typed
 * lines and the command of a FOR. Inserted text is not scanned again, so a "%" inside a value
 * stays as it is.
 */
#include "dos/command/expansion.hpp"

namespace brindle::dos {

std::string expandBatchLine(std::string_view line, const std::vector<std::string>& parameters,
                            const DosEnvironment& environment) {
    std::string result;
    result.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            result += line[i];
            continue;
        }
        if (i + 1 >= line.size()) break;  // a lone % at the end is dropped
        const char next = line[i + 1];
        if (next == '%') {
            result += '%';
            ++i;
        } else if (next >= '0' && next <= '9') {
            const auto index = static_cast<std::size_t>(next - '0');
            // A digit stands alone: "%12" is parameter 1 followed by "2". A parameter that was not
            // given leaves nothing behind.
            if (index < parameters.size()) result += parameters[index];
            ++i;
        } else if (std::size_t close = line.find('%', i + 1); close != std::string_view::npos) {
            // A name that is not set gives "" here, so "[%X%]" becomes "[]", whereas a typed line
            // keeps it.
            result += environment.value(line.substr(i + 1, close - i - 1));
            i = close;
        }
        // else: a lone % is dropped and the text after it kept
    }
    return result;
}

std::string expandTypedLine(std::string_view line, const DosEnvironment& environment) {
    std::string result;
    result.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '%') {
            std::size_t close = line.find('%', i + 1);
            // The second test leaves "%%" alone, as there is no name between the signs.
            if (close != std::string_view::npos && close > i + 1) {
                if (auto value = environment.find(line.substr(i + 1, close - i - 1))) {
                    result += *value;
                    i = close;
                    continue;
                }
            }
        }
        // After an unset name only its first "%" is copied and the search goes on behind it, so in
        // "%X%PATH%" the PATH part is still replaced.
        result += line[i];
    }
    return result;
}

std::string substituteForVariable(std::string_view command, char variable, std::string_view value) {
    std::string result;
    result.reserve(command.size());
    for (std::size_t i = 0; i < command.size(); ++i) {
        // The letter must match in case: with variable f, "%F" stays. In "%%f" the first "%" is
        // copied and the rest replaced.
        if (command[i] == '%' && i + 1 < command.size() && command[i + 1] == variable) {
            result += value;
            ++i;
        } else {
            result += command[i];
        }
    }
    return result;
}

}  // namespace brindle::dos
