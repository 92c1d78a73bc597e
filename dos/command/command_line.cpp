#include "dos/command/command_line.hpp"

#include "platform/dos_error.hpp"
#include "platform/dos_names.hpp"
#include "shared/text.hpp"

namespace brindle::dos {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimLeft(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view trim(std::string_view text) {
    text = trimLeft(text);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::pair<std::string, std::string_view> firstWord(std::string_view text) {
    text = trimLeft(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) ++end;
    return {std::string(text.substr(0, end)), text.substr(end)};
}

namespace {

std::vector<std::string> splitAt(std::string_view text, std::string_view separators) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (separators.find(c) != std::string_view::npos) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

std::vector<std::string> splitWords(std::string_view text) {
    return splitAt(text, " \t");
}

std::vector<std::string> splitHostArguments(std::string_view tail) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (true) {
        while (i < tail.size() && isBlank(tail[i])) ++i;
        if (i == tail.size()) return arguments;
        std::string argument;
        bool quoted = false;
        while (i < tail.size() && (quoted || !isBlank(tail[i]))) {
            if (tail[i] != '\\' && tail[i] != '"') {
                argument += tail[i++];
                continue;
            }
            std::size_t backslashes = 0;
            while (i < tail.size() && tail[i] == '\\') ++backslashes, ++i;
            if (i == tail.size() || tail[i] != '"') {
                argument.append(backslashes, '\\');
                continue;
            }
            argument.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1) {
                argument += '"';
            } else if (quoted && i + 1 < tail.size() && tail[i + 1] == '"') {
                argument += '"';  // "" inside a quoted part
                ++i;
            } else {
                quoted = !quoted;
            }
            ++i;
        }
        arguments.push_back(std::move(argument));
    }
}

std::vector<std::string> splitParameters(std::string_view text) {
    return splitAt(text, " \t,;=");
}

bool isSwitch(std::string_view word) {
    return !word.empty() && word.front() == '/';
}

std::string_view TailWord::body() const {
    return isSwitch() ? std::string_view(text).substr(1) : std::string_view();
}

char TailWord::letter() const {
    return body().empty() ? '\0' : upperLetter(body().front());
}

std::string_view TailWord::value() const {
    std::string_view rest = body().empty() ? std::string_view() : body().substr(1);
    if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
    return rest;
}

bool TailWord::is(char upper) const {
    return body().size() == 1 && letter() == upper;
}

std::vector<TailWord> scanTail(std::string_view tail) {
    std::vector<TailWord> words;
    TailWord word;
    bool quoted = false;
    auto finish = [&] {
        if (!word.text.empty()) words.push_back(std::move(word));
        word = TailWord{};
    };
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if (!quoted && (isBlank(c) || c == '\r')) {
            finish();
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '/') finish();
        if (word.text.empty()) word.offset = i;
        word.text += c;
    }
    finish();
    return words;
}

std::string invalidSwitch(std::string_view word) {
    return dos_text::named(dos_text::InvalidSwitch, word);
}

std::string_view withoutAtSigns(std::string_view line, bool* hadAt) {
    std::string_view text = trimLeft(line);
    bool at = false;
    while (!text.empty() && text.front() == '@') {
        at = true;
        text = trimLeft(text.substr(1));
    }
    if (hadAt != nullptr) *hadAt = at;
    return text;
}

SimpleCommand splitRedirections(std::string_view line) {
    SimpleCommand result;
    std::size_t i = 0;
    bool quoted = false;
    auto readTarget = [&]() {
        while (i < line.size() && isBlank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]) && line[i] != '<' && line[i] != '>') ++i;
        return std::string(line.substr(start, i - start));
    };
    while (i < line.size()) {
        char c = line[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '>') {
            ++i;
            result.append = i < line.size() && line[i] == '>';
            if (result.append) ++i;
            result.output = readTarget();
        } else if (!quoted && c == '<') {
            ++i;
            result.input = readTarget();
        } else {
            result.text += c;
            ++i;
        }
    }
    return result;
}

ParsedLine parseLine(std::string_view line) {
    ParsedLine parsed;
    std::string_view text = withoutAtSigns(line, &parsed.quiet);
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '"') quoted = !quoted;
        if (i == text.size() || (!quoted && text[i] == '|')) {
            parsed.commands.push_back(splitRedirections(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    return parsed;
}

bool isNullDevice(std::string_view name) {
    std::string upper = upperCase(name);
    if (std::size_t cut = upper.find_last_of("\\/:"); cut != std::string::npos) {
        // "NUL:" and "\DEV\NUL" name it too.
        if (cut + 1 == upper.size() && upper.back() == ':')
            upper.pop_back();
        else
            upper = upper.substr(cut + 1);
    }
    return upper == "NUL" || upper.rfind("NUL.", 0) == 0;
}

bool isConsoleDevice(std::string_view name) {
    std::string upper = upperCase(name);
    return upper == "CON" || upper == "CON:";
}

}  // namespace brindle::dos
