#include "shared/console.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/dos_error.hpp"
#include "platform/keys.hpp"
#include "shared/text.hpp"

namespace brindle {

namespace {

struct Tone {
    int frequency;
    int ticks;
};

constexpr std::array<Tone, 4> ShortAlarm{{{600, 1}, {700, 1}, {600, 1}, {500, 1}}};
constexpr std::array<Tone, 4> LongAlarm{{{600, 2}, {700, 2}, {600, 2}, {500, 2}}};

// Hundredths between two looks at the clock while waiting: about one clock tick.
constexpr int WaitStep = 5;

[[noreturn]] void illegalFunctionCall() {
    throw DosError(dos_text::IllegalFunctionCall);
}

void requireRange(long value, long lowest, long highest) {
    if (value < lowest || value > highest) illegalFunctionCall();
}

// The last two digits of the value at `at`; the texts of the clock are put together in place,
// with no strings to join on every tick.
[[gnu::hot]] char* putTwoDigits(char* at, long value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
    return at + 2;
}

// The fewest significant digits, up to the 17 that every double needs, that read back as the
// same value.
int shortestDigits(double magnitude) {
    std::array<char, 64> buffer{};
    for (int digits = 1; digits < 17; ++digits) {
        std::snprintf(buffer.data(), buffer.size(), "%.*e", digits - 1, magnitude);
        if (std::strtod(buffer.data(), nullptr) == magnitude) return digits;
    }
    return 17;
}

// The digits of a non-negative number: whole numbers without a point, others in the
// shortest form that reads back as the same value. Written by the C library: the C++ one would
// bring the maths library into every program for its rounding modes.
std::string numberDigits(double magnitude) {
    const int digits = shortestDigits(magnitude);
    std::array<char, 400> buffer{};
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-5 && magnitude < 1e16);
    if (!plain) {
        std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, magnitude);
        return buffer.data();
    }
    // As many decimals as the digits reach past the point, from the rounded value's exponent.
    std::snprintf(buffer.data(), buffer.size(), "%.*e", digits - 1, magnitude);
    const int exponent = std::atoi(std::strchr(buffer.data(), 'e') + 1);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", std::max(0, digits - 1 - exponent),
                  magnitude);
    return buffer.data();
}

}  // namespace

Console::Console(Device& device, std::vector<std::string> arguments)
    : device_(device), arguments_(std::move(arguments)) {}

void Console::setScrollArea(int top, int bottom) {
    requireRange(top, 1, ScreenRows);
    requireRange(bottom, top, ScreenRows);
    scrollTop_ = top;
    scrollBottom_ = bottom;
    screen_.cursorRow = top;
    screen_.cursorColumn = 1;
}

void Console::clearScreen() {
    for (int row = scrollTop_; row <= scrollBottom_; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            screen_.at(row, column) = Cell{' ', attribute_, true};
        }
    }
    screen_.noteRowsChanged(scrollTop_, scrollBottom_);
    screen_.cursorRow = scrollTop_;
    screen_.cursorColumn = 1;
}

[[gnu::hot]] void Console::setColour(int foreground, int background) {
    requireRange(foreground, 0, HighestForeground);
    requireRange(background, 0, HighestBackground);
    attribute_ = makeAttribute(foreground, background);
}

[[gnu::hot]] void Console::setColour(double foreground, double background) {
    if (!std::isfinite(foreground) || !std::isfinite(background)) illegalFunctionCall();
    const long roundedForeground = roundHalfEven(foreground);
    const long roundedBackground = roundHalfEven(background);
    requireRange(roundedForeground, 0, HighestForeground);
    requireRange(roundedBackground, 0, HighestBackground);
    setColour(static_cast<int>(roundedForeground), static_cast<int>(roundedBackground));
}

[[gnu::hot]] void Console::moveCursor(int row, int column) {
    requireRange(row, 1, ScreenRows);
    requireRange(column, 1, ScreenColumns);
    const bool inScrollArea = row >= scrollTop_ && row <= scrollBottom_;
    if (!inScrollArea && row != ScreenRows) illegalFunctionCall();
    screen_.cursorRow = row;
    screen_.cursorColumn = column;
}

int Console::cursorRow() const {
    return screen_.cursorRow;
}

int Console::cursorColumn() const {
    return screen_.cursorColumn;
}

void Console::printText(std::string_view text) {
    for (char character : text) putCharacter(character);
}

[[gnu::hot]] void Console::printLine(std::string_view text) {
    printText(text);
    lineEnd();
}

std::string Console::repeatChar(int count, char character) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), character);
}

// Every byte is a character of the page, control codes included: the texts come from the
// programs and their records, and a cell shows whatever byte was put there.
void Console::putCharacter(char character) {
    if (screen_.cursorColumn > ScreenColumns) lineEnd();
    screen_.at(screen_.cursorRow, screen_.cursorColumn) =
        Cell{static_cast<std::uint8_t>(character), attribute_, true};
    screen_.noteChange(screen_.cursorRow, screen_.cursorColumn);
    ++screen_.cursorColumn;
}

// Row 25 below the scroll area has no row after it: a line end there stays on row 25.
void Console::lineEnd() {
    if (screen_.cursorRow == scrollBottom_) {
        scrollUp();
    } else if (screen_.cursorRow < ScreenRows) {
        ++screen_.cursorRow;
    }
    screen_.cursorColumn = 1;
}

// The whole area moves, also the rows that show what a child process left: they are written
// now, so that the device shows them moved, as the PC moved its video memory.
void Console::scrollUp() {
    for (int row = scrollTop_; row < scrollBottom_; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            screen_.at(row, column) = screen_.at(row + 1, column);
            screen_.at(row, column).written = true;
        }
    }
    for (int column = 1; column <= ScreenColumns; ++column) {
        screen_.at(scrollBottom_, column) = Cell{' ', attribute_, true};
    }
    screen_.noteRowsChanged(scrollTop_, scrollBottom_);
}

std::string Console::readKey() {
    flush();
    std::string key = device_.pollKey();
    if (!key.empty()) noteActivity();
    return keyOfClick(key);
}

[[gnu::hot]] std::string Console::waitForKey(std::optional<int> hundredths) {
    return keyOfClick(waitForKeyOrClick(hundredths));
}

[[gnu::hot]] std::string Console::waitForKeyOrClick(std::optional<int> hundredths) {
    flush();
    if (!idle_.armed()) return device_.waitForKey(hundredths);
    if (idle_.passed(device_.now())) endIdleSession();
    std::string key = device_.waitForKey(idle_.sleepFor(hundredths, device_.now()));
    // A click counts as a key here, whatever it stands for on the screen.
    if (!key.empty()) {
        noteActivity();
    } else if (idle_.passed(device_.now())) {
        endIdleSession();
    }
    return key;
}

void Console::endIdleSession() {
    audit(AuditFacility::User, {{"event", "idle-logout"}});
    throw IdleLogout{};
}

[[gnu::hot]] std::string Console::keyOfClick(std::string key) const {
    const std::optional<key::ClickedCell> cell = key::clickedCell(key);
    if (!cell) return key;
    return clicks_.keyAt(cell->row, cell->column).value_or("");
}

void Console::printNumber(double value) {
    const bool negative = value < 0;
    std::string text = negative ? "-" : " ";
    text += numberDigits(negative ? -value : std::fabs(value));
    text += ' ';
    printLine(text);
}

void Console::playTone(int frequency, int ticks) {
    device_.tone(frequency, ticks);
}

void Console::playShortAlarm() {
    for (const Tone& t : ShortAlarm) playTone(t.frequency, t.ticks);
}

void Console::playLongAlarm() {
    for (const Tone& t : LongAlarm) playTone(t.frequency, t.ticks);
}

void Console::waitSeconds(double seconds, const std::function<void()>& whileWaiting) {
    const std::int64_t wanted = std::max(0L, roundHalfEven(seconds * 100.0));
    std::int64_t last = device_.now().hundredths;
    std::int64_t elapsed = 0;
    for (;;) {
        if (whileWaiting) whileWaiting();
        flush();
        if (elapsed >= wanted) {
            noteActivity();  // a pause the program makes is no idle time of the user's
            return;
        }
        device_.pause(static_cast<int>(std::min<std::int64_t>(wanted - elapsed, WaitStep)));
        const std::int64_t now = device_.now().hundredths;
        // The time of day starts again at 0 at midnight.
        elapsed += (now - last + HundredthsPerDay) % HundredthsPerDay;
        last = now;
    }
}

[[gnu::hot]] std::string Console::timeText() {
    const std::int64_t seconds = (device_.now().hundredths + 50) / 100;
    char text[8];
    char* at = putTwoDigits(text, seconds / 3600);
    *at++ = ':';
    at = putTwoDigits(at, seconds / 60 % 60);
    *at++ = ':';
    putTwoDigits(at, seconds % 60);
    return std::string(text, sizeof text);
}

[[gnu::hot]] int Console::hundredthsUntilTimeTextChanges() {
    const std::int64_t now = device_.now().hundredths;
    // The text of second s is shown from s - 0.5 s on, as timeText rounds.
    const std::int64_t shownSecond = (now + 50) / 100;
    const std::int64_t next = std::min(shownSecond * 100 + 50, HundredthsPerDay);
    return static_cast<int>(std::max<std::int64_t>(1, next - now));
}

[[gnu::hot]] std::string Console::dateText() {
    const ClockReading today = device_.now();
    char text[10];
    char* at = putTwoDigits(text, today.month);
    *at++ = '-';
    at = putTwoDigits(at, today.day);
    *at++ = '-';
    at = putTwoDigits(at, today.year / 100);
    putTwoDigits(at, today.year % 100);
    return std::string(text, sizeof text);
}

std::string Console::commandTail() const {
    return commandTailOf(arguments_);
}

std::string commandTailOf(const std::vector<std::string>& arguments) {
    std::string tail;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) tail += ' ';
        tail += arguments[i];
    }
    tail = tail.substr(0, tail.find_first_of(std::string_view("\r\0", 2)));
    const auto first = tail.find_first_not_of(' ');
    return upperCase(first == std::string::npos ? std::string() : tail.substr(first));
}

int Console::runProcess(const std::string& program, const std::vector<std::string>& arguments) {
    flush();
    try {
        const int status = device_.runProcess(program, arguments);
        screen_.forgetContent();
        noteActivity();  // the time the program had the terminal is no idle time
        return status;
    } catch (...) {
        screen_.forgetContent();
        throw;
    }
}

void Console::holdForever() {
    flush();
    device_.holdForever();
    std::terminate();  // a device that comes back from the lock-out breaks its promise
}

void Console::flush() {
    device_.present(screen_);
    screen_.markShown();
}

}  // namespace brindle
