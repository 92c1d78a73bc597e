// The interpreter's commands about the system: VER, VOL, BREAK, VERIFY, DATE and TIME. DATE
// and TIME show the clock; an entered value is checked as DOS checked it, but the host's
// clock is never changed.
#include <array>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string>

#include "dos/command/builtins.hpp"
#include "dos/command/command_line.hpp"
#include "dos/command/dir_command.hpp"
#include "dos/command/dos_state.hpp"
#include "dos/command/prompt.hpp"
#include "dos/command/typed_date.hpp"
#include "dos/command/version.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_folders.hpp"
#include "platform/dos_names.hpp"

namespace brindle::dos {

namespace {

int version(CommandContext& context, std::string_view) {
    context.out << "\r\n" << VersionText << "\r\n";
    return 0;
}

int volume(CommandContext& context, std::string_view arguments) {
    std::string_view name = trim(arguments);
    char drive = context.state.drive();
    if (!name.empty()) {
        std::optional<char> named = drivePrefix(name);
        // The argument must be the drive prefix alone: "A:" is taken, "A:X" is refused.
        if (!named || name.size() != 2) {
            context.out << dos_text::InvalidParameter << "\r\n";
            return 1;
        }
        drive = *named;
    }
    context.state.requireDrive(drive);
    context.out << "\r\n";
    for (const std::string& line : volumeLines(context.state, drive)) context.out << line << "\r\n";
    return 0;
}

// BREAK and VERIFY: no word shows the setting, ON or OFF changes it.
int onOffSetting(CommandContext& context, std::string_view arguments, const char* name,
                 bool (DosState::*get)() const, void (DosState::*set)(bool)) {
    std::string word = upperCase(trim(arguments));
    if (word.empty()) {
        // The member pointers let BREAK and VERIFY share this code; get is called only when no
        // word was given.
        context.out << name << " is " << ((context.state.*get)() ? "on" : "off") << "\r\n";
        return 0;
    }
    // A wrong word returns before the setter, so the setting stays as it was. Past this check the
    // word is ON or OFF, and comparing it with "ON" is enough to choose the value.
    if (word != "ON" && word != "OFF") {
        context.out << dos_text::MustSpecifyOnOrOff << "\r\n";
        return 1;
    }
    (context.state.*set)(word == "ON");
    return 0;
}

int breakSetting(CommandContext& context, std::string_view arguments) {
    return onOffSetting(context, arguments, "BREAK", &DosState::breakChecking,
                        &DosState::setBreakChecking);
}

int verifySetting(CommandContext& context, std::string_view arguments) {
    return onOffSetting(context, arguments, "VERIFY", &DosState::verifying,
                        &DosState::setVerifying);
}

std::string timeText(const ClockReading& clock) {
    const long long hundredths = clock.hundredths;
    // Works from hundredths since midnight, 360000 to the hour and 6000 to the minute: 4710927
    // gives hour 13, minute 5, second 9 and 27 hundredths, shown as " 1:05:09.27p".
    const int hour = static_cast<int>(hundredths / 360000);
    const int minute = static_cast<int>(hundredths / 6000 % 60);
    const int second = static_cast<int>(hundredths / 100 % 60);
    // Hours 0 and 12 both show as 12, and only the letter tells them apart: "a" after midnight,
    // "p" after noon.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%2d:%02d:%02d.%02d%c", hour12, minute, second,
                  static_cast<int>(hundredths % 100), hour < 12 ? 'a' : 'p');
    return text;
}

bool isValidDate(std::string_view text) {
    // Only whether the text parses matters; the parsed date is dropped, since nothing is set from
    // it.
    return parseTypedDate(text).has_value();
}

// hh[:mm[:ss[.xx]]] with an optional a or p.
bool isValidTime(std::string_view text) {
    bool twelveHour = false;
    // The letter comes off before the numbers are parsed: "5:30p" leaves "5:30" and turns on the
    // 12-hour check at the end.
    if (!text.empty() && (upperLetter(text.back()) == 'A' || upperLetter(text.back()) == 'P')) {
        twelveHour = true;
        text.remove_suffix(1);
    }
    std::optional<std::vector<int>> parts = typedNumbers(text, ":.");
    // More than four parts would run past Limits in the loop below.
    if (!parts || parts->size() > 4) return false;
    // Upper limits by position: hour, minute, second, hundredths. "23:59" passes, while "24:00"
    // fails at its first part.
    static constexpr std::array<int, 4> Limits = {23, 59, 59, 99};
    for (std::size_t i = 0; i < parts->size(); ++i)
        if ((*parts)[i] > Limits[i]) return false;
    // With a letter the hour must be 1 to 12, so "13:00p" and "0:30a" fail here although both are
    // within the limits above.
    return !twelveHour || ((*parts)[0] >= 1 && (*parts)[0] <= 12);
}

// What differs between DATE and TIME, so that clockCommand can run the same dialogue for both.
struct ClockEntry {
    const char* shown;     // "Current date is "
    const char* question;  // "Enter new date (mm-dd-yy): "
    const char* invalid;   // "Invalid date"
    const char* kept;      // the line that says the host clock stays as it is
    bool (*valid)(std::string_view);
};

// Shows the value; then takes the one given, or asks until a valid one or an empty line comes.
int clockCommand(CommandContext& context, std::string_view arguments, const ClockEntry& entry,
                 const std::string& current) {
    std::string value(trim(arguments));
    // Three ways in: no argument shows the current value and asks, a valid one ends the command at
    // once, and an invalid one is reported and then asked for again, without the current value
    // being shown.
    if (value.empty()) {
        context.out << entry.shown << current << "\r\n";
    } else if (entry.valid(value)) {
        context.out << entry.kept << "\r\n";
        return 0;
    } else {
        context.out << entry.invalid << "\r\n";
    }
    for (;;) {
        // Flushed so that the question is visible before getline waits for the answer.
        context.out << entry.question << std::flush;
        std::string line;
        // The end of the input counts as no change and gives status 0; without this exit the loop
        // would ask for ever. The line end closes the line on which the question stands.
        if (!std::getline(context.in, line)) {
            context.out << "\r\n";
            return 0;
        }
        std::string_view answer = trim(line);
        if (answer.empty()) return 0;
        if (entry.valid(answer)) {
            context.out << entry.kept << "\r\n";
            return 0;
        }
        // The loop goes back to the question, so a wrong answer never ends the command.
        context.out << entry.invalid << "\r\n";
    }
}

int date(CommandContext& context, std::string_view arguments) {
    static const ClockEntry Entry{
        "Current date is ", "Enter new date (mm-dd-yy): ", dos_text::InvalidDate,
        "The date is not changed: the host's clock stays as it is", isValidDate};
    // The texts are built once, but the clock is read anew on each call.
    return clockCommand(context, arguments, Entry, dosDateText(context.state.now()));
}

int time(CommandContext& context, std::string_view arguments) {
    static const ClockEntry Entry{"Current time is ", "Enter new time: ", dos_text::InvalidTime,
                                  "The time is not changed: the host's clock stays as it is",
                                  isValidTime};
    // TIME shows the 12-hour form of timeText, not the 24-hour dosTimeText that the prompt uses.
    return clockCommand(context, arguments, Entry, timeText(context.state.now()));
}

// The handlers share one signature, context and argument text in and a status out, so a new
// command needs only a function of that shape and a row here.
constexpr std::array Commands = {
    BuiltinCommand{"BREAK", breakSetting},
    BuiltinCommand{"DATE", date},
    BuiltinCommand{"TIME", time},
    BuiltinCommand{"VER", version},
    BuiltinCommand{"VERIFY", verifySetting},
    BuiltinCommand{"VOL", volume},
};

}  // namespace

std::span<const BuiltinCommand> systemCommands() {
    // The table has static storage, so the span stays valid after the call.
    return Commands;
}

}  // namespace brindle::dos
