/*
 * Reads all lines of one file or of standard input into memory, orders them and writes them out.
 * Options are parsed first and a named file is opened before any line is read, so a wrong switch
 * or a missing file leaves no partial output. The comparison cuts a key from each line at the
 * chosen column and ignores case, while the output keeps the letters as read.
 */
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
    // The whole text must be a number of at least 1: "3x" stops before the end, "0" is no column,
    // and a number too large sets error.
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
            // Reached only when columnOf gave a value; /+0 and a bare /+ go on to the invalid
            // switch message.
            options.column = *columnOf(body.substr(1));
        } else {
            return dos::invalidSwitch(word.text);
        }
    }
    return options;
}

// The part of a line that is compared: from the column on, empty when shorter.
std::string_view sortKey(const std::string& line, std::size_t column) {
    // With column 3, "ABCD" gives "CD" and "AB" gives an empty key, which sorts before every
    // longer one.
    if (line.size() < column) return {};
    return std::string_view(line).substr(column - 1);
}

// Compares the keys upper-cased, as code page bytes of unsigned value, as the PC's collating
// order does; without a copy of either, so that the input is held once.
bool keyBefore(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(upperLetter(x)) <
               static_cast<unsigned char>(upperLetter(y));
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
    // Declared out here because the line reader works on it until the last line is read.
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
    std::vector<std::string> sorted;
    while (std::optional<std::string> line = lines.next()) sorted.push_back(std::move(*line));
    // Stable, so lines with equal keys stay in input order, with /R too. /R swaps the operands and
    // does not negate the result, which would make equal keys each come before the other.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const std::string& a, const std::string& b) {
        const std::string_view keyA = sortKey(a, options.column);
        const std::string_view keyB = sortKey(b, options.column);
        return options.reverse ? keyBefore(keyB, keyA) : keyBefore(keyA, keyB);
    });
    for (const std::string& line : sorted) writeLine(io.out, line);
    return 0;
}

}  // namespace brindle::tools
