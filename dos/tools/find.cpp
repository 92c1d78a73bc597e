#include "dos/tools/find.hpp"

#include <algorithm>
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

// What FIND reports of one text, found a block of lines at a time: the string is looked for in
// the whole block at once, and only the lines that are shown are taken apart, so that a large
// file passes at the speed of the search.
class Search {
  public:
    Search(const FindOptions& options, std::ostream& out)
        : options_(options),
          out_(out),
          wanted_(options.ignoreCase ? upperCase(*options.text) : *options.text) {}

    void block(std::string_view lines) {
        if (options_.ignoreCase) {
            upper_ = upperCase(lines);
            searched_ = upper_;
        } else {
            searched_ = lines;
        }
        std::size_t position = 0;
        while (position < lines.size()) {
            const std::size_t hitStart = nextHitLine(position);
            passLines(lines.substr(position, hitStart - position));
            if (hitStart == lines.size()) break;
            std::size_t hitEnd = lines.find('\n', hitStart);
            hitEnd = hitEnd == std::string_view::npos ? lines.size() : hitEnd + 1;
            ++number_;
            if (!options_.invert) report(lines.substr(hitStart, hitEnd - hitStart));
            position = hitEnd;
        }
    }

    std::size_t count() const { return count_; }

  private:
    // The start of the first line at or after the position that holds the string (an empty
    // string is in no line: FIND /V "" lists every line); the block's end when none does.
    std::size_t nextHitLine(std::size_t position) const {
        if (wanted_.empty()) return searched_.size();
        const std::size_t at = searched_.find(wanted_, position);
        if (at == std::string_view::npos) return searched_.size();
        const std::size_t lineEnd = searched_.rfind('\n', at);
        return lineEnd == std::string_view::npos || lineEnd < position ? position : lineEnd + 1;
    }

    // Lines without the string: shown with /V, else only counted, and that only for /N.
    void passLines(std::string_view lines) {
        if (!options_.invert) {
            if (!options_.numbered) return;
            number_ += static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
            if (!lines.empty() && lines.back() != '\n') ++number_;
            return;
        }
        while (!lines.empty()) {
            std::size_t end = lines.find('\n');
            end = end == std::string_view::npos ? lines.size() : end + 1;
            ++number_;
            report(lines.substr(0, end));
            lines.remove_prefix(end);
        }
    }

    // One line that FIND reports, its LF and the CR before it taken off.
    void report(std::string_view line) {
        ++count_;
        if (options_.countOnly) return;
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (options_.numbered) out_ << '[' << number_ << ']';
        writeLine(out_, line);
    }

    const FindOptions& options_;
    std::ostream& out_;
    std::string wanted_;
    std::string upper_;
    std::string_view searched_;
    std::size_t count_ = 0;
    std::size_t number_ = 0;  // the lines of the text so far
};

// The lines of one text that FIND reports, and their count. header: the file's name line.
std::size_t search(dos::ByteSource& text, const FindOptions& options,
                   std::optional<std::string> header, std::ostream& out) {
    if (header && !options.countOnly) out << "\r\n---------- " << *header << "\r\n";
    Search search(options, out);
    dos::LineBlockReader blocks(text);
    while (std::optional<std::string_view> lines = blocks.next()) search.block(*lines);
    const std::size_t count = search.count();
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
