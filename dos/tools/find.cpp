#include "dos/tools/find.hpp"

#include <iostream>
#include <optional>
#include <variant>

#include "platform/dos_error.hpp"
#include "shared/text.hpp"

namespace brindle::tools {

namespace {

constexpr int Found = 0;
constexpr int NotFound = 1;
constexpr int Failed = 2;

struct FindOptions {
    bool invert = false;      // /V
    bool countOnly = false;   // /C
    bool numbered = false;    // /N
    bool ignoreCase = false;  // /I
    std::optional<std::string> text;
    std::vector<std::string> files;
};

// "string" as typed: the part between the quotes, "" standing for one quote.
std::optional<std::string> quotedText(std::string_view word) {
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        text += word[i];
        if (word[i] == '"' && word[i + 1] == '"') ++i;
    }
    return text;
}

// The options, or the message that ends FIND.
std::variant<FindOptions, std::string> parseFind(std::string_view tail) {
    FindOptions options;
    for (const dos::TailWord& word : dos::scanTail(tail)) {
        if (word.is('V')) {
            options.invert = true;
        } else if (word.is('C')) {
            options.countOnly = true;
        } else if (word.is('N')) {
            options.numbered = true;
        } else if (word.is('I')) {
            options.ignoreCase = true;
        } else if (word.isSwitch()) {
            return std::string(dos_text::FindInvalidSwitch);
        } else if (!options.text) {
            options.text = quotedText(word.text);
            if (!options.text) return std::string(dos_text::FindParameterFormat);
        } else {
            options.files.push_back(word.text);
        }
    }
    if (!options.text) return std::string(dos_text::FindParameterFormat);
    return options;
}

bool holds(std::string_view line, const FindOptions& options) {
    // An empty string is in no line: FIND /V "" lists every line.
    if (options.text->empty()) return false;
    if (!options.ignoreCase) return line.find(*options.text) != std::string_view::npos;
    return upperCase(line).find(upperCase(*options.text)) != std::string::npos;
}

// The lines of one text that FIND reports, and their count. header: the file's name line.
std::size_t search(dos::ByteSource& text, const FindOptions& options,
                   std::optional<std::string> header, std::ostream& out) {
    std::size_t count = 0;
    std::size_t number = 0;
    if (header && !options.countOnly) out << "\r\n---------- " << *header << "\r\n";
    dos::LineReader lines(text);
    while (std::optional<std::string> line = lines.next()) {
        ++number;
        if (holds(*line, options) == options.invert) continue;
        ++count;
        if (options.countOnly) continue;
        if (options.numbered) out << '[' << number << ']';
        writeLine(out, *line);
    }
    if (options.countOnly) {
        if (header)
            out << "\r\n---------- " << *header << ": " << count << "\r\n";
        else
            out << count << "\r\n";
    }
    return count;
}

}  // namespace

int runFind(std::string_view tail, const ToolFiles& files, const ToolStreams& io) {
    auto parsed = parseFind(tail);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        writeLine(io.err, *message);
        return Failed;
    }
    const FindOptions& options = std::get<FindOptions>(parsed);
    if (options.files.empty()) {
        dos::StreamSource input(io.in);
        return search(input, options, std::nullopt, io.out) > 0 ? Found : NotFound;
    }
    std::size_t found = 0;
    bool failed = false;
    for (const std::string& name : options.files) {
        const std::vector<std::string> names = files.matchingNames(name);
        if (names.empty()) {
            io.out.flush();
            writeLine(io.err, dos_text::named(dos_text::FileNotFound, upperCase(name)));
            failed = true;
        }
        for (const std::string& each : names) {
            // A file that cannot be read after all is searched as an empty one.
            std::optional<dos::FileSource> file = files.openFile(each);
            dos::StringSource nothing("");
            found += search(file ? static_cast<dos::ByteSource&>(*file) : nothing, options,
                            upperCase(each), io.out);
        }
    }
    if (failed) return Failed;
    return found > 0 ? Found : NotFound;
}

}  // namespace brindle::tools
