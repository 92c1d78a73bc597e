/*
 * Plays a prepared list of keys to a program and records what the program does in return. Queued
 * keys wait in a deque, each with the idle polls due before it; pollKey moves the clock on, then
 * answers with an empty string or the next key, or throws ScriptStop. Apart from setClock, time
 * moves only in pollKey and pause, both through advance, so a run does not depend on real time.
 */
#include "tests/support/scripted_device.hpp"

namespace brindle {

namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return days[(month - 1) % 12];
}

// Carries from day to month to year: 31 December 1999 becomes 1 January 2000.
void nextDay(ClockReading& reading) {
    if (++reading.day <= daysInMonth(reading.year, reading.month)) return;
    reading.day = 1;
    if (++reading.month <= 12) return;
    reading.month = 1;
    ++reading.year;
}

}  // namespace

ScriptedDevice::ScriptedDevice() = default;

void ScriptedDevice::queueKey(std::string key, bool typedAhead) {
    // Takes over the idle polls gathered so far: after idlePolls(2) and idlePolls(1) the next key
    // has three before it, and the reset leaves none for the key after that.
    keys_.push_back({std::move(key), pendingIdle_, typedAhead});
    pendingIdle_ = 0;
}

void ScriptedDevice::pressKey(std::string key) {
    queueKey(std::move(key), false);
}

void ScriptedDevice::typeAhead(std::string_view cp437Text) {
    for (char c : cp437Text) queueKey(std::string(1, c), true);
}

void ScriptedDevice::typeText(std::string_view cp437Text) {
    for (char c : cp437Text) pressKey(std::string(1, c));
}

void ScriptedDevice::typeLine(std::string_view cp437Text) {
    typeText(cp437Text);
    pressKey("\r");
}

void ScriptedDevice::idlePolls(int count) {
    if (count > 0) pendingIdle_ += count;
}

void ScriptedDevice::setClock(ClockReading reading) {
    clock_ = reading;
}

std::vector<std::string> ScriptedDevice::screenLines() const {
    std::vector<std::string> lines;
    lines.reserve(ScreenRows);
    for (int row = 1; row <= ScreenRows; ++row) lines.push_back(screen_.rowText(row));
    return lines;
}

void ScriptedDevice::present(const ScreenModel& screen) {
    screen_ = screen;
    ++presents_;
}

std::string ScriptedDevice::pollKey() {
    advance(pollAdvance_);
    if (!keys_.empty()) {
        if (keys_.front().idleBefore > 0) {
            --keys_.front().idleBefore;
            return "";
        }
        std::string key = std::move(keys_.front().text);
        keys_.pop_front();
        // Noted after this poll's advance: with the clock at 100 and the default step of 5, the
        // key is recorded at 105.
        keyTimes_.push_back(clock_.hundredths);
        return key;
    }
    // Idle polls asked for after the last key still run down before the script stops.
    if (pendingIdle_ > 0) {
        --pendingIdle_;
        return "";
    }
    // Nothing more will ever arrive: stop the program rather than let it poll forever.
    throw ScriptStop{ScriptStop::Reason::KeysExhausted};
}

std::string ScriptedDevice::waitForKey(std::optional<int> hundredths) {
    // Recorded before polling, because pollKey moves the clock and may throw.
    keyWaits_.push_back({clock_.hundredths, hundredths});
    return pollKey();
}

// Stops at the first key not typed ahead, so typed-ahead keys queued behind a pressed one stay.
void ScriptedDevice::discardTypedAhead() {
    while (!keys_.empty() && keys_.front().typedAhead) keys_.pop_front();
}

void ScriptedDevice::tone(int frequency, int ticks) {
    tones_.push_back({frequency, ticks});
}

void ScriptedDevice::beep() {
    ++beeps_;
}

ClockReading ScriptedDevice::now() {
    return clock_;
}

void ScriptedDevice::pause(int hundredths) {
    if (hundredths > 0) advance(hundredths);
}

int ScriptedDevice::runProcess(const std::string& program,
                               const std::vector<std::string>& arguments) {
    processes_.push_back({program, arguments});
    if (!handler_) return 0;
    const ProcessCall call = processes_.back();  // the handler may start another process
    return handler_(call);
}

void ScriptedDevice::audit(AuditFacility facility, const std::string& line) {
    audit_.push_back({facility, line});
}

void ScriptedDevice::holdForever() {
    lockedOut_ = true;
    throw ScriptStop{ScriptStop::Reason::LockedOut};
}

void ScriptedDevice::advance(std::int64_t hundredths) {
    clock_.hundredths += hundredths;
    // A loop, since one long pause can cross several midnights.
    while (clock_.hundredths >= HundredthsPerDay) {
        clock_.hundredths -= HundredthsPerDay;
        nextDay(clock_);
    }
}

}  // namespace brindle
