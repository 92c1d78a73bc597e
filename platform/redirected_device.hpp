#pragma once
// The PC screen and keyboard of a program whose screen output or keyboard input is redirected
// to a file or a pipe: nothing is drawn while it runs, and when it ends the screen it leaves
// is written to standard output as text.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.hpp"

namespace brindle {

// The input of a redirected run ended while the program still waited for a key.
class InputEnded : public std::exception {
  public:
    const char* what() const noexcept override {
        return "the input ended before a key that the program waited for";
    }
};

class RedirectedDevice : public Device {
  public:
    // Keys come from standard input when it is a file or a pipe (each byte a key, a line end
    // the Enter key), else from the terminal, one key at a time.
    static std::unique_ptr<RedirectedDevice> open();
    // Writes the screen as last shown: one line a row, code page 437 as UTF-8, without the
    // trailing blanks of a row and the empty rows at the bottom.
    ~RedirectedDevice() override;

    void present(const ScreenModel& screen) override;
    // "" while no key has come within one clock tick; throws InputEnded after the end of the
    // input, where a key loop would otherwise wait forever.
    std::string pollKey() override;
    void discardTypedAhead() override {}  // a redirected input is not typed ahead
    void tone(int, int) override {}
    void beep() override {}
    ClockReading now() override;
    void pause(int hundredths) override;
    int runProcess(const std::string& program, const std::vector<std::string>& arguments) override;
    [[noreturn]] void holdForever() override;

    struct Keys;

  private:
    explicit RedirectedDevice(std::unique_ptr<Keys> keys);
    std::unique_ptr<Keys> keys_;
    ScreenModel shown_;
};

// The text that the device writes for a screen (exposed for its tests).
std::string screenAsText(const ScreenModel& screen);

}  // namespace brindle
