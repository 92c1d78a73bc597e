#pragma once
// The device of the tests: keys from a script, a clock the test sets that advances as the
// program polls, tones recorded, the screen open to inspection. When the script runs out, or
// the program reaches the lock-out, it throws ScriptStop, which no program catches.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/device.hpp"

namespace brindle {

// Deliberately not a std::exception: the programs' fatal error handlers let it through.
struct ScriptStop {
    enum class Reason { KeysExhausted, LockedOut } reason;
};

struct ToneRecord {
    int frequency;
    int ticks;
    bool operator==(const ToneRecord&) const = default;
};

class ScriptedDevice : public Device {
  public:
    ScriptedDevice();

    // Keys: each string is one key text ("A", "\x13", key::Up ...). typeText queues one key
    // per character; typeLine adds Enter.
    void pressKey(std::string key);
    void typeText(std::string_view cp437Text);
    void typeLine(std::string_view cp437Text);
    // Keys already waiting when the program comes to read them, as a paste leaves them:
    // discardTypedAhead throws these away (the keys of the calls above arrive one by one, as
    // the program reads, and are never thrown away).
    void typeAhead(std::string_view cp437Text);
    // Polls answering "" before the next key (default 0): lets clock-driven code run.
    void idlePolls(int count);

    void setClock(ClockReading reading);
    ClockReading clock() const { return clock_; }
    // Hundredths the clock advances at each poll of the keyboard (default: one tick, 5).
    void setPollAdvance(int hundredths) { pollAdvance_ = hundredths; }

    // What the program left on the screen at its last present.
    const ScreenModel& screen() const { return screen_; }
    std::string rowText(int row) const { return screen_.rowText(row); }
    std::vector<std::string> screenLines() const;

    const std::vector<ToneRecord>& tones() const { return tones_; }
    int beeps() const { return beeps_; }
    bool lockedOut() const { return lockedOut_; }
    int presents() const { return presents_; }
    // The clock (hundredths since midnight) at which each key was handed to the program.
    const std::vector<std::int64_t>& keyTimes() const { return keyTimes_; }
    // Each waitForKey: the clock when it was called and the longest sleep it asked for.
    struct KeyWait {
        std::int64_t at;
        std::optional<int> hundredths;
    };
    const std::vector<KeyWait>& keyWaits() const { return keyWaits_; }

    // Child processes: recorded; the handler (if set) stands in for running them.
    struct ProcessCall {
        std::string program;
        std::vector<std::string> arguments;
    };
    const std::vector<ProcessCall>& processes() const { return processes_; }
    void onProcess(std::function<int(const ProcessCall&)> handler) {
        handler_ = std::move(handler);
    }

    // Device
    void present(const ScreenModel& screen) override;
    std::string pollKey() override;
    // Looks once, as pollKey does, and notes how long the program would have slept.
    std::string waitForKey(std::optional<int> hundredths) override;
    void discardTypedAhead() override;
    void tone(int frequency, int ticks) override;
    void beep() override;
    ClockReading now() override;
    void pause(int hundredths) override;
    int runProcess(const std::string& program, const std::vector<std::string>& arguments) override;
    [[noreturn]] void holdForever() override;
    // Kept here instead of the system log.
    void audit(AuditFacility facility, const std::string& line) override;

    struct AuditRecord {
        AuditFacility facility;
        std::string line;
        bool operator==(const AuditRecord&) const = default;
    };
    const std::vector<AuditRecord>& auditLines() const { return audit_; }

  private:
    void advance(std::int64_t hundredths);

    struct ScriptedKey {
        std::string text;
        int idleBefore = 0;
        bool typedAhead = false;
    };

    void queueKey(std::string key, bool typedAhead);

    std::deque<ScriptedKey> keys_;
    std::vector<std::int64_t> keyTimes_;
    std::vector<KeyWait> keyWaits_;
    int pendingIdle_ = 0;
    ClockReading clock_{};
    int pollAdvance_ = 5;
    ScreenModel screen_{};
    std::vector<ToneRecord> tones_;
    int beeps_ = 0;
    bool lockedOut_ = false;
    int presents_ = 0;
    std::vector<ProcessCall> processes_;
    std::vector<AuditRecord> audit_;
    std::function<int(const ProcessCall&)> handler_;
};

}  // namespace brindle
