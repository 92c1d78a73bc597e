#include "dos/tools/sort.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <variant>

#include "shared/text.hpp"

namespace brindle::tools {

namespace {

struct SortOptions {
    bool reverse = false;
    std::size_t column = 1;  // 1-based
    std::optional<std::string> file;
};

std::optional<std::size_t> columnOf(std::string_view digits) {
    std::size_t column = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), column);
    if (error != std::errc() || end != digits.data() + digits.size() || column == 0)
        return std::nullopt;
    return column;
}

std::variant<SortOptions, std::string> parseSort(std::string_view tail) {
    SortOptions options;
    for (const std::string& word : tailWords(tail)) {
        if (!isSwitch(word)) {
            if (options.file) return "Too many parameters - " + word;
            options.file = word;
            continue;
        }
        const std::string letter = switchText(word);
        if (letter == "R") {
            options.reverse = true;
        } else if (letter.size() > 1 && letter.front() == '+' && columnOf(letter.substr(1))) {
            options.column = *columnOf(letter.substr(1));
        } else {
            return "Invalid switch - " + word;
        }
    }
    return options;
}

// The part of a line that is compared, upper-cased: from the column on, empty when shorter.
std::string sortKey(const std::string& line, std::size_t column) {
    if (line.size() < column) return {};
    return upperCase(std::string_view(line).substr(column - 1));
}

// Compares code page bytes as unsigned values, as the PC's collating order does.
bool bytesBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace

int runSort(std::string_view tail, const ToolFiles& files, const ToolStreams& io) {
    auto parsed = parseSort(tail);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        writeLine(io.err, *message);
        return 1;
    }
    const SortOptions& options = std::get<SortOptions>(parsed);
    std::string bytes;
    if (options.file) {
        std::optional<std::string> content = files.readFile(*options.file);
        if (!content) {
            writeLine(io.err, "File not found - " + upperCase(*options.file));
            return 1;
        }
        bytes = std::move(*content);
    } else {
        bytes = readAll(io.in);
    }
    std::vector<std::pair<std::string, std::string>> keyed;  // key, line
    for (std::string& line : textLines(bytes))
        keyed.emplace_back(sortKey(line, options.column), std::move(line));
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return options.reverse ? bytesBefore(b.first, a.first) : bytesBefore(a.first, b.first);
    });
    for (const auto& [key, line] : keyed) writeLine(io.out, line);
    return 0;
}

}  // namespace brindle::tools
