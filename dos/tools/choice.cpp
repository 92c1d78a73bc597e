#include "dos/tools/choice.hpp"

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>
#include <variant>

#include "platform/dos_names.hpp"
#include "shared/text.hpp"

namespace brindle::tools {

namespace {

constexpr int Failed = 255;
constexpr char Bell = '\a';
constexpr int MaxTimeoutSeconds = 99;

struct ChoiceOptions {
    std::string choices = "YN";
    bool showChoices = true;     // not /N
    bool caseSensitive = false;  // /S
    std::optional<char> timeoutChoice;
    int timeoutSeconds = 0;
    std::string text;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// "/T:c,nn" or "/Tc,nn" after the T.
bool parseTimeout(std::string_view value, ChoiceOptions& options) {
    if (!value.empty() && value.front() == ':') value.remove_prefix(1);
    if (value.size() < 3 || value.size() > 4 || value[1] != ',') return false;
    int seconds = 0;
    for (char digit : value.substr(2)) {
        if (digit < '0' || digit > '9') return false;
        seconds = seconds * 10 + (digit - '0');
    }
    if (seconds > MaxTimeoutSeconds) return false;
    options.timeoutChoice = value[0];
    options.timeoutSeconds = seconds;
    return true;
}

// The switch words before the text; the text is the rest of the tail, its blanks kept (a
// quoted text loses its quotes).
std::variant<ChoiceOptions, std::string> parseChoice(std::string_view tail) {
    ChoiceOptions options;
    std::size_t i = 0;
    for (;;) {
        while (i < tail.size() && isBlank(tail[i])) ++i;
        if (i >= tail.size() || tail[i] != '/') break;
        std::size_t end = i + 1;
        while (end < tail.size() && !isBlank(tail[end]) && tail[end] != '/') ++end;
        const std::string_view word = tail.substr(i, end - i);
        i = end;
        const char letter = word.size() > 1 ? upperLetter(word[1]) : '\0';
        std::string_view value = word.size() > 2 ? word.substr(2) : std::string_view();
        if (letter == 'C') {
            if (!value.empty() && value.front() == ':') value.remove_prefix(1);
            if (value.empty())
                return std::string(
                    "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices");
            options.choices = value;
        } else if (letter == 'N' && value.empty()) {
            options.showChoices = false;
        } else if (letter == 'S' && value.empty()) {
            options.caseSensitive = true;
        } else if (letter == 'T') {
            if (!parseTimeout(value, options))
                return std::string(
                    "CHOICE: incorrect timeout syntax.  Expected form Tc,nn or T:c,nn");
        } else {
            return "CHOICE: invalid switch - " + std::string(word);
        }
    }
    std::string_view text = tail.substr(std::min(i, tail.size()));
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    options.text = text;
    if (!options.caseSensitive) options.choices = upperCase(options.choices);
    if (options.timeoutChoice) {
        if (!options.caseSensitive) options.timeoutChoice = upperLetter(*options.timeoutChoice);
        if (options.choices.find(*options.timeoutChoice) == std::string::npos)
            return std::string("CHOICE: Timeout default not in specified (or default) choices.");
    }
    return options;
}

std::string promptOf(const ChoiceOptions& options) {
    std::string prompt = options.text;
    if (!options.showChoices) return prompt;
    if (!prompt.empty()) prompt += ' ';
    prompt += '[';
    for (std::size_t i = 0; i < options.choices.size(); ++i) {
        if (i > 0) prompt += ',';
        prompt += options.choices[i];
    }
    return prompt + "]?";
}

// The place of the key in the choices (1-based), 0 when it is none of them.
int placeOf(char key, const ChoiceOptions& options) {
    if (!options.caseSensitive) key = upperLetter(key);
    std::size_t place = options.choices.find(key);
    return place == std::string::npos ? 0 : static_cast<int>(place) + 1;
}

}  // namespace

std::optional<unsigned char> StreamKeys::readKey(std::optional<std::chrono::milliseconds> wait) {
    char key = 0;
    if (in_.get(key)) return static_cast<unsigned char>(key);
    if (wait) pause_(*wait);
    return std::nullopt;
}

void StreamKeys::sleepFor(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

int runChoice(std::string_view tail, const ToolStreams& io) {
    auto parsed = parseChoice(tail);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        writeLine(io.err, *message);
        return Failed;
    }
    const ChoiceOptions& options = std::get<ChoiceOptions>(parsed);
    io.out << promptOf(options) << std::flush;
    StreamKeys standardInput(io.in);
    KeySource& keys = io.keys != nullptr ? *io.keys : standardInput;
    // The time runs until the first key, a wrong one included.
    std::optional<std::chrono::milliseconds> wait;
    if (options.timeoutChoice) wait = std::chrono::seconds(options.timeoutSeconds);
    for (;;) {
        std::optional<unsigned char> key =
            wait && wait->count() == 0 ? std::nullopt : keys.readKey(wait);
        int place = 0;
        if (!key && wait) {
            place = placeOf(*options.timeoutChoice, options);
        } else if (!key) {
            io.out << "\r\n";
            return Failed;
        } else {
            place = placeOf(static_cast<char>(*key), options);
        }
        if (place > 0) {
            io.out << options.choices[static_cast<std::size_t>(place - 1)] << "\r\n";
            return place;
        }
        io.out << Bell << std::flush;
        wait.reset();
    }
}

}  // namespace brindle::tools
