#include "dos/tools/sort.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <variant>

#include "platform/dos_error.hpp"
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
    for (const dos::TailWord& word : dos::scanTail(tail)) {
        const std::string_view body = word.body();
        if (!word.isSwitch()) {
            if (options.file) return dos_text::named(dos_text::TooManyParameters, word.text);
            options.file = word.text;
        } else if (word.is('R')) {
            options.reverse = true;
        } else if (word.letter() == '+' && columnOf(body.substr(1))) {
            options.column = *columnOf(body.substr(1));
        } else {
            return dos::invalidSwitch(word.text);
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
    std::optional<dos::FileSource> file;
    if (options.file) {
        file = files.openFile(*options.file);
        if (!file) {
            writeLine(io.err, dos_text::named(dos_text::FileNotFound, upperCase(*options.file)));
            return 1;
        }
    }
    dos::StreamSource input(io.in);
    dos::LineReader lines(file ? static_cast<dos::ByteSource&>(*file) : input);
    std::vector<std::pair<std::string, std::string>> keyed;  // key, line
    while (std::optional<std::string> line = lines.next())
        keyed.emplace_back(sortKey(*line, options.column), std::move(*line));
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return options.reverse ? bytesBefore(b.first, a.first) : bytesBefore(a.first, b.first);
    });
    for (const auto& [key, line] : keyed) writeLine(io.out, line);
    return 0;
}

}  // namespace brindle::tools
