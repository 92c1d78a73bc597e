/*
 * Asks for one key out of a set and turns it into an errorlevel. The tail is first parsed into
 * options or an error message, so no prompt appears when a switch is wrong. Then the prompt goes
 * out and keys are read until one is among the choices, the time limit passes or the input ends.
 * Parsing and key lookup must fold case in the same way, since the lookup compares against the
 * choices as parsing left them.
 */
#include "dos/tools/choice.hpp"

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>
#include <variant>

#include "platform/dos_error.hpp"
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

// "c,nn" (the ":" after the T already taken off).
bool parseTimeout(std::string_view value, ChoiceOptions& options) {
    // Sizes 3 and 4 leave one or two digits after the comma: "N,30" gives 3 * 10 + 0 = 30 seconds.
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

// One switch onto the options; the message when it is wrong.
std::optional<std::string> applySwitch(const dos::TailWord& word, ChoiceOptions& options) {
    if (word.letter() == 'C') {
        if (word.value().empty()) return dos_text::ChoiceSwitchSyntax;
        options.choices = word.value();
    } else if (word.letter() == 'T') {
        if (!parseTimeout(word.value(), options)) return dos_text::ChoiceTimeoutSyntax;
    } else if (word.is('N')) {
        options.showChoices = false;
    } else if (word.is('S')) {
        options.caseSensitive = true;
    } else {
        return dos_text::named(dos_text::ChoiceInvalidSwitch, word.text);
    }
    return std::nullopt;
}

// The text: the rest of the tail from its first word that is no switch, blanks kept; a quoted
// text loses its quotes.
std::string textFrom(std::string_view rest) {
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
}

// The switches before the text, then the text.
std::variant<ChoiceOptions, std::string> parseChoice(std::string_view tail) {
    ChoiceOptions options;
    for (const dos::TailWord& word : dos::scanTail(tail)) {
        // The first word that is no switch ends the switches, so in "/N Go /S now" the text is "Go
        // /S now" and /S has no effect.
        if (!word.isSwitch()) {
            options.text = textFrom(tail.substr(word.offset));
            break;
        }
        if (std::optional<std::string> problem = applySwitch(word, options)) return *problem;
    }
    // Folded only after the loop, since /S may come after /C or /T.
    if (!options.caseSensitive) options.choices = upperCase(options.choices);
    if (!options.timeoutChoice) return options;
    if (!options.caseSensitive) options.timeoutChoice = upperLetter(*options.timeoutChoice);
    // With this check the timeout choice has a place, so a time that runs out gives a valid
    // errorlevel.
    if (options.choices.find(*options.timeoutChoice) == std::string::npos)
        return std::string(dos_text::ChoiceTimeoutNotAChoice);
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
    // A key listed twice gives its first place: with /C:ABA, A is 1.
    std::size_t place = options.choices.find(key);
    return place == std::string::npos ? 0 : static_cast<int>(place) + 1;
}

}  // namespace

// The limit does not shorten the read itself; it is waited out only once the stream has no byte
// left. Without a limit the end is reported at once.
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
        // With /T:Y,0 no key is read, so Y is taken even when a key is ready.
        std::optional<unsigned char> key =
            wait && wait->count() == 0 ? std::nullopt : keys.readKey(wait);
        int place = 0;
        if (!key && wait) {
            place = placeOf(*options.timeoutChoice, options);
        } else if (!key) {
            // No key and no limit means the input has ended, and asking again would bring none.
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
        // A wrong key lifts the limit for good: with "x" piped into /T:Y,5, x rings the bell, then
        // the end of the input gives 255 and not Y.
        wait.reset();
    }
}

}  // namespace brindle::tools
