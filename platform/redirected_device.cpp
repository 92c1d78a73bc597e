#include "platform/redirected_device.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "platform/console_keyboard.hpp"
#include "platform/cp437.hpp"
#include "platform/process.hpp"
#include "platform/terminal_device.hpp"

namespace brindle {

namespace {

// How long a poll for a key may wait: one tick of the PC clock.
constexpr std::chrono::milliseconds OneTick{55};

// Each byte of a file or a pipe on standard input is a key.
class StandardInputKeys : public KeySource {
  public:
    std::optional<unsigned char> readKey(std::optional<std::chrono::milliseconds> wait) override {
        pollfd request{STDIN_FILENO, POLLIN, 0};
        const int limit = wait ? static_cast<int>(wait->count()) : -1;
        if (::poll(&request, 1, limit) <= 0) return std::nullopt;
        unsigned char key = 0;
        for (;;) {
            const ssize_t count = ::read(STDIN_FILENO, &key, 1);
            if (count == 1) return key;
            if (count < 0 && errno == EINTR) continue;
            ended_ = true;  // the end of the file, or an input that can no longer be read
            return std::nullopt;
        }
    }
    bool ended() const { return ended_; }

  private:
    bool ended_ = false;
};

std::string trimmedRow(const ScreenModel& screen, int row) {
    int last = ScreenColumns;
    while (last > 0 && screen.at(row, last).character == ' ') --last;
    std::string text;
    for (int column = 1; column <= last; ++column)
        text += cp437ToUtf8(screen.at(row, column).character);
    return text;
}

}  // namespace

struct RedirectedDevice::Keys {
    std::unique_ptr<StandardInputKeys> standardInput;  // when it is a file or a pipe
    std::unique_ptr<ConsoleKeyboard> terminal;         // else the terminal, when there is one

    KeySource* source() {
        if (standardInput) return standardInput.get();
        return terminal.get();
    }
    bool ended() const { return !terminal && (!standardInput || standardInput->ended()); }
};

std::string screenAsText(const ScreenModel& screen) {
    int lastRow = ScreenRows;
    while (lastRow > 0 && trimmedRow(screen, lastRow).empty()) --lastRow;
    std::string text;
    for (int row = 1; row <= lastRow; ++row) text += trimmedRow(screen, row) + "\n";
    return text;
}

std::unique_ptr<RedirectedDevice> RedirectedDevice::open() {
    auto keys = std::make_unique<Keys>();
    if (!standardInputIsTerminal()) {
        keys->standardInput = std::make_unique<StandardInputKeys>();
    } else {
        keys->terminal = ConsoleKeyboard::open();
    }
    return std::unique_ptr<RedirectedDevice>(new RedirectedDevice(std::move(keys)));
}

RedirectedDevice::RedirectedDevice(std::unique_ptr<Keys> keys) : keys_(std::move(keys)) {}

RedirectedDevice::~RedirectedDevice() {
    const std::string text = screenAsText(shown_);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void RedirectedDevice::present(const ScreenModel& screen) {
    shown_ = screen;
}

std::string RedirectedDevice::pollKey() {
    KeySource* source = keys_->source();
    if (source != nullptr) {
        if (std::optional<unsigned char> key = source->readKey(OneTick)) {
            if (*key == '\n') return "\r";  // a line end of a text file is the Enter key
            return std::string(1, static_cast<char>(*key));
        }
    }
    if (keys_->ended()) throw InputEnded();
    return "";
}

ClockReading RedirectedDevice::now() {
    return hostClock();
}

void RedirectedDevice::pause(int hundredths) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * std::max(hundredths, 0)));
}

int RedirectedDevice::runProcess(const std::string& program,
                                 const std::vector<std::string>& arguments) {
    return spawnAndWait(program, arguments);
}

void RedirectedDevice::holdForever() {
    for (;;) ::pause();
}

}  // namespace brindle
