#pragma once
// The real terminal as the PC screen, keyboard and speaker.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.hpp"

namespace brindle {

class TerminalDevice : public Device {
  public:
    // Takes over standard input and output, which must be a terminal that can show the
    // screens: otherwise it throws, with terminalRefusal()'s line, before anything is written
    // to the terminal. Raw mode is restored on every way out of the process.
    static std::unique_ptr<TerminalDevice> open(const std::string& programName);
    ~TerminalDevice() override;

    void present(const ScreenModel& screen) override;
    std::string pollKey() override;
    std::string waitForKey(std::optional<int> hundredths) override;
    void discardTypedAhead() override;
    void tone(int frequency, int ticks) override;
    void beep() override;
    ClockReading now() override;
    void pause(int hundredths) override;
    int runProcess(const std::string& program, const std::vector<std::string>& arguments) override;
    [[noreturn]] void holdForever() override;

    struct State;

  private:
    // The next key, or "" when the deadline (if any) has passed or a signal came first.
    std::string keyBefore(std::optional<std::chrono::steady_clock::time_point> deadline);

    explicit TerminalDevice(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Why standard input and output cannot show the screens (no terminal, TERM unset, dumb or
// unknown, a locale this machine lacks, a terminal too small for any text), or nothing when
// they can. Programs that write to the drives first ask before they start.
std::optional<std::string> terminalRefusal();

// Host clock reading (local time), shared by every device that uses the real clock.
ClockReading hostClock();

// The moment, on the steady clock, at which hostClock() has moved on by that many hundredths:
// the start of that hundredth, so that every program waiting for the same clock text wakes at
// the same instant and the kernel serves them all with one timer.
std::chrono::steady_clock::time_point whenHostClockAdvances(int hundredths);

}  // namespace brindle
