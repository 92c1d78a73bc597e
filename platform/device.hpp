#pragma once
// Everything physical of the PC that the console needs: show the screen, poll the keyboard,
// sound the speaker, read the clock, hand the terminal to a child process, hold for good.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audit_log.hpp"
#include "platform/screen.hpp"

namespace brindle {

struct ClockReading {
    int year = 1992;
    int month = 1;
    int day = 1;
    std::int64_t hundredths = 0;  // since midnight, 0 to 8639999
};

inline constexpr double TicksPerSecond = 18.2;
// The PC's keyboard kept this many keys ahead of the program and dropped the rest.
inline constexpr std::size_t KeysKeptAhead = 15;
inline constexpr std::int64_t HundredthsPerDay = 8'640'000;

class Device {
  public:
    virtual ~Device() = default;
    // Show the screen model (renders the difference to what is shown now).
    virtual void present(const ScreenModel& screen) = 0;
    // "" when no key is waiting, else the DOS key text: one character, or "\0" and the scan
    // code. May wait up to one clock tick for input before it answers "".
    virtual std::string pollKey() = 0;
    // Sleeps until a key arrives or the clock (now()) has moved on by that many hundredths
    // (with none: until a key arrives), so that a screen waiting for a key uses no processor;
    // "" when the time ran out or a signal woke it. A device that cannot sleep so looks once.
    virtual std::string waitForKey(std::optional<int> hundredths) {
        (void)hundredths;
        return pollKey();
    }
    // Throws away the keys typed so far and not yet read: a password prompt takes only what
    // is typed after it appeared.
    virtual void discardTypedAhead() = 0;
    virtual void tone(int frequency, int ticks) = 0;
    // The short beep of line input when the line is full.
    virtual void beep() = 0;
    virtual ClockReading now() = 0;
    // Sleeps (does not spin) for about that many hundredths of a second.
    virtual void pause(int hundredths) = 0;
    // Runs a host program with the terminal handed over to it (normal mode, cursor shown) and
    // takes the terminal back afterwards. Returns its exit status; throws DosError
    // ("Illegal function call") when it cannot be started.
    virtual int runProcess(const std::string& program,
                           const std::vector<std::string>& arguments) = 0;
    // The password lock-out: never returns, reads no key, uses no processor.
    [[noreturn]] virtual void holdForever() = 0;
    // One line of the audit log (auditLine); the system log unless the device keeps it.
    virtual void audit(AuditFacility facility, const std::string& line) {
        sendToSystemLog(facility, line);
    }
};

}  // namespace brindle
