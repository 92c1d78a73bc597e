#include "platform/terminal_device.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/charset.hpp"
#include "platform/dos_error.hpp"
#include "platform/key_decoder.hpp"
#include "platform/mouse_reporting.hpp"
#include "platform/process.hpp"
#include "platform/renderer.hpp"
#include "platform/terminal_bell.hpp"
#include "platform/terminal_guard.hpp"
#include "platform/terminfo.hpp"
#include "platform/unique_fd.hpp"
#include "platform/visible_text.hpp"

namespace brindle {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto Tick = std::chrono::microseconds(static_cast<long>(1'000'000 / TicksPerSecond));
constexpr int DefaultEscapeDelayMs = 25;
constexpr int LongestEscapeDelayMs = 5000;
constexpr const char* Bell = "\a";

termios rawModes(const termios& saved) {
    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // One byte at least per read: input is read only after poll() says it is there, so a read
    // of nothing means the terminal has hung up.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// The escape delay a text gives: whole milliseconds, at most the longest; nothing otherwise.
std::optional<int> escapeDelayNamed(const std::string& text) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int value = std::stoi(text);
    if (value > LongestEscapeDelayMs) return std::nullopt;
    return value;
}

int escapeDelayFromEnvironment() {
    const std::string text = environmentValue("BRINDLE_ESCDELAY");
    if (text.empty()) return DefaultEscapeDelayMs;
    return escapeDelayNamed(text).value_or(DefaultEscapeDelayMs);
}

// The terminal layer's settings: a value that is none of the allowed ones is refused in one
// line that names them, before anything is drawn, rather than ignored.
std::optional<std::string> terminalSettingRefusal() {
    const auto refusal = [](const char* variable, const std::string& value, const char* allowed) {
        return std::string(variable) + "=" + visibleText(value) + ": " + allowed;
    };
    const std::string charset = environmentValue("BRINDLE_CHARSET");
    if (!charset.empty() && !charsetNamed(charset))
        return refusal("BRINDLE_CHARSET", charset, "utf8, acs or ascii");
    const std::string delay = environmentValue("BRINDLE_ESCDELAY");
    if (!delay.empty() && !escapeDelayNamed(delay))
        return refusal(
            "BRINDLE_ESCDELAY", delay,
            ("whole milliseconds from 0 to " + std::to_string(LongestEscapeDelayMs)).c_str());
    const std::string wait = environmentValue("BRINDLE_WAIT");
    if (!wait.empty() && wait != "0" && wait != "1")
        return refusal("BRINDLE_WAIT", wait, "1 (wait for the other session) or 0");
    return std::nullopt;
}

// The time left until the deadline, to the nanosecond: a wait cut to whole milliseconds would
// scatter the wake-ups of programs that wait for the same moment.
timespec timeUntil(Clock::time_point deadline) {
    const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    timespec span{};
    span.tv_sec = static_cast<time_t>(seconds.count());
    span.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count());
    return span;
}

enum class Wake { Input, Signal, Timeout };

struct TerminalSetup {
    TerminalCapabilities capabilities;
    LocaleEncoding locale;
    std::vector<std::string> notices;
};

// The variable that names the locale's character encoding, as the C library picks it.
std::pair<const char*, std::string> localeVariable() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return {variable, value};
    }
    return {"LANG", ""};
}

std::optional<TerminalSize> windowSize(int output) {
    winsize window{};
    if (::ioctl(output, TIOCGWINSZ, &window) != 0 || window.ws_row == 0 || window.ws_col == 0) {
        return std::nullopt;  // a terminal that does not know its size is taken as 80 x 25
    }
    return TerminalSize{window.ws_row, window.ws_col};
}

// A terminal smaller than the screen still starts, with a line asking for a larger one; one
// too narrow even for the short form of that line shows nothing readable at all.
bool tooSmallToStart(TerminalSize size) {
    return size.columns < static_cast<int>(TooSmallShortMessage.size());
}

// What the terminal can do and the locale's encoding, or one line saying why the screens
// cannot be shown on this terminal; nothing has been written to it either way.
std::variant<TerminalSetup, std::string> examineTerminal(int input, int output) {
    if (auto refusal = terminalSettingRefusal()) return *refusal;
    if (!::isatty(input) || !::isatty(output)) {
        return std::string("needs a terminal (standard input and output must be a terminal)");
    }
    std::optional<LocaleEncoding> locale = LocaleEncoding::named("");
    if (!locale) {
        const auto [variable, name] = localeVariable();
        return std::string("the locale \"") + visibleText(name) + "\" (" + variable +
               ") is not installed here: choose one that \"locale -a\" lists, such as C.UTF-8";
    }
    TerminalDescription description =
        describeTerminal(std::getenv("TERM"), std::getenv("BRINDLE_CHARSET"), *locale);
    if (!description.capabilities) return description.refusal;
    if (const auto size = windowSize(output); size && tooSmallToStart(*size)) {
        return "the terminal is only " + std::to_string(size->columns) + " x " +
               std::to_string(size->rows) + " characters: these screens need 80 x 25";
    }
    return TerminalSetup{std::move(*description.capabilities), std::move(*locale),
                         std::move(description.notices)};
}

}  // namespace

struct TerminalDevice::State {
    State(TerminalCapabilities capabilities, LocaleEncoding typed)
        : renderer(std::move(capabilities)), locale(std::move(typed)) {}

    int input = STDIN_FILENO;
    int output = STDOUT_FILENO;
    termios saved{};
    termios raw{};
    // Worked out at the first wait, when the start-up's hold on the outside signals is over.
    std::optional<sigset_t> waitMask;
    Renderer renderer;
    LocaleEncoding locale;  // what typed characters arrive in
    TerminalSize size;
    ScreenModel shown{};
    bool presented = false;
    // Where the leave sequence puts the cursor back, and the size it was made for: it is made
    // anew only when they change, not on every clock tick.
    struct LeavePlace {
        int row;
        int column;
        int lowestDrawnRow;
        TerminalSize size;
        bool operator==(const LeavePlace&) const = default;
    };
    std::optional<LeavePlace> leavePlace;
    // The lowest row that holds a cell the program drew (0: none): an ending signal leaves the
    // cursor below it.
    int lowestDrawnRow = 0;
    // The bytes received that are not yet keys, their characters in the locale's encoding.
    KeyReader keys{[this](std::string_view bytes, bool timedOut) {
        return decodeTypedKey(bytes, timedOut, locale);
    }};
    // Keys that came while the program was busy (a pause, a child's run): no more than the PC's
    // keyboard kept, the rest dropped. The program reads them before anything newer.
    std::deque<std::string> typedAhead;
    int escapeDelayMs = DefaultEscapeDelayMs;
    bool mouse = false;  // clicks are asked for whenever raw mode is on
    BellQueue bell;

    void readSize() {
        if (const auto window = windowSize(output)) size = *window;
    }

    void enterRawMode() {
        ::tcsetattr(input, TCSADRAIN, &raw);
        noteRawMode();
        writeAllBytes(output, renderer.capabilities().hideCursor);
        if (!mouse) return;
        writeAllBytes(output, MouseReportingOn);
        noteMouseReporting();
    }

    // The leave sequences are made before the frame is written: a signal that comes once the
    // frame is on the terminal finds them fitting it.
    [[gnu::hot]] void paint() {
        const LeavePlace place{shown.cursorRow, shown.cursorColumn, lowestDrawnRow, size};
        if (leavePlace != place) {
            setLeaveSequence(renderer.leaveSequence(shown, size));
            setSignalLeaveSequence(renderer.signalLeaveSequence(lowestDrawnRow, size));
            leavePlace = place;
        }
        writeAllBytes(output, renderer.render(shown, size));
        shown.markShown();
    }

    // Looks only at the rows the screen notes as changed, unless it notes a whole change.
    [[gnu::hot]] void noteDrawnRows(const ScreenModel& screen) {
        const auto drawnIn = [&](int row, int first, int last) {
            for (int column = first; column <= last; ++column) {
                if (screen.at(row, column).written) return true;
            }
            return false;
        };
        if (screen.wholeChanged) {
            lowestDrawnRow = 0;
            for (int row = ScreenRows; row >= 1 && lowestDrawnRow == 0; --row) {
                if (drawnIn(row, 1, ScreenColumns)) lowestDrawnRow = row;
            }
            return;
        }
        for (int row = ScreenRows; row > lowestDrawnRow; --row) {
            const RowChange& change = screen.changes[static_cast<std::size_t>(row - 1)];
            if (change.any() && drawnIn(row, change.first, change.last)) {
                lowestDrawnRow = row;
                return;
            }
        }
    }

    // Acts on the resizes noted since the last look (every other signal that reaches the
    // handler ends the process there): the new size is read and everything painted anew.
    [[gnu::hot]] void handleSignals() {
        if (!takeSignalNote()) return;
        readSize();
        if (presented) paint();
    }

    // Without a deadline: until input or a signal comes.
    [[gnu::hot]] Wake waitForInput(std::optional<Clock::time_point> deadline, bool watchKeyboard) {
        pollfd keyboard{input, POLLIN, 0};
        const std::optional<timespec> left =
            deadline ? std::optional<timespec>(timeUntil(*deadline)) : std::nullopt;
        if (!waitMask) waitMask = waitingSignalMask();
        const int ready =
            ::ppoll(&keyboard, watchKeyboard ? 1 : 0, left ? &*left : nullptr, &*waitMask);
        if (ready < 0) {
            if (errno == EINTR) return Wake::Signal;
            throwDosErrno(errno);
        }
        if (ready == 0) return Wake::Timeout;
        return Wake::Input;
    }

    void readInput() {
        std::array<char, 512> buffer{};
        const ssize_t count = ::read(input, buffer.data(), buffer.size());
        if (count > 0) {
            keys.receive(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            endBySignal(SIGHUP);  // the terminal has hung up
        }
    }

    // Reads what the keyboard has sent meanwhile and keeps its keys up to the limit.
    void keepTypedAhead() {
        for (;;) {
            pollfd ready{input, POLLIN, 0};
            if (::poll(&ready, 1, 0) <= 0) break;
            readInput();
        }
        while (auto key = keys.next(false)) {
            if (typedAhead.size() < KeysKeptAhead) typedAhead.push_back(std::move(*key));
        }
    }

    void sleepFor(Clock::duration length) {
        const auto deadline = Clock::now() + length;
        while (Clock::now() < deadline) {
            switch (waitForInput(deadline, true)) {
                case Wake::Input:
                    keepTypedAhead();
                    break;
                case Wake::Signal:
                    handleSignals();
                    break;
                case Wake::Timeout:
                    break;
            }
        }
    }

    void installSignalHandlers() { installEndingSignalHandlers(); }
};

std::optional<std::string> terminalRefusal() {
    auto examined = examineTerminal(STDIN_FILENO, STDOUT_FILENO);
    if (auto* refusal = std::get_if<std::string>(&examined)) return std::move(*refusal);
    return std::nullopt;
}

namespace {

// The terminal lent to a child for its run, in the modes the shell had and with the cursor
// shown where the program left it. Out of raw mode the keyboard sends signals again: none may
// reach this process, so the shield goes up before the normal modes and comes down only once
// raw mode is back.
class TerminalLoan {
  public:
    explicit TerminalLoan(TerminalDevice::State& state) : state_(state) { restoreTerminal(); }
    ~TerminalLoan() {
        state_.enterRawMode();
        state_.renderer.forget();
        state_.readSize();
        // What the child left unread was typed while this program was busy.
        state_.keepTypedAhead();
    }
    TerminalLoan(const TerminalLoan&) = delete;
    TerminalLoan& operator=(const TerminalLoan&) = delete;

  private:
    const KeyboardSignalsIgnored shield_;  // made first, undone last
    TerminalDevice::State& state_;
};

}  // namespace

std::unique_ptr<TerminalDevice> TerminalDevice::open(const std::string& programName) {
    auto examined = examineTerminal(STDIN_FILENO, STDOUT_FILENO);
    if (auto* refusal = std::get_if<std::string>(&examined)) throw std::runtime_error(*refusal);
    TerminalSetup& setup = std::get<TerminalSetup>(examined);
    for (const std::string& notice : setup.notices) {
        std::fprintf(stderr, "%s: %s\n", programName.c_str(), notice.c_str());
    }
    const bool mouse = setup.capabilities.reportsMouse && mouseReportingWanted();
    auto state = std::make_unique<State>(std::move(setup.capabilities), std::move(setup.locale));
    state->mouse = mouse;
    if (::tcgetattr(state->input, &state->saved) != 0) throwDosErrno(errno);
    state->raw = rawModes(state->saved);
    state->escapeDelayMs = escapeDelayFromEnvironment();
    state->readSize();

    guardTerminal(state->input, state->output, state->saved, state->renderer.leaveSequence());

    // Raw mode first: in the normal modes a key could raise a signal whose handler ends the
    // program, and the menu and the editor start with those signals ignored. A signal from
    // outside meanwhile waits for its handler.
    {
        const OutsideSignalsHeld held;
        state->enterRawMode();
        state->installSignalHandlers();
    }
    return std::unique_ptr<TerminalDevice>(new TerminalDevice(std::move(state)));
}

TerminalDevice::TerminalDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

TerminalDevice::~TerminalDevice() {
    removeEndingSignalHandlers();
    // A signal that came in since the last look still ends the process, now restored.
    state_->handleSignals();
    restoreTerminal();
}

[[gnu::hot]] void TerminalDevice::present(const ScreenModel& screen) {
    state_->handleSignals();
    state_->noteDrawnRows(screen);
    state_->shown.takeChanges(screen);
    state_->presented = true;
    state_->paint();
}

std::string TerminalDevice::pollKey() {
    return keyBefore(Clock::now() + Tick);
}

[[gnu::hot]] std::string TerminalDevice::waitForKey(std::optional<int> hundredths) {
    if (!hundredths) return keyBefore(std::nullopt);
    return keyBefore(whenHostClockAdvances(std::max(0, *hundredths)));
}

[[gnu::hot]] std::string TerminalDevice::keyBefore(
    std::optional<std::chrono::steady_clock::time_point> deadline) {
    State& s = *state_;
    s.handleSignals();
    if (!s.typedAhead.empty()) {
        std::string key = std::move(s.typedAhead.front());
        s.typedAhead.pop_front();
        return key;
    }
    for (;;) {
        if (auto key = s.keys.next(false)) return std::move(*key);
        const bool partial = s.keys.waiting();
        // A partial sequence waits for its rest only the escape delay, then counts as typed.
        const auto waitUntil =
            partial ? std::optional(Clock::now() + std::chrono::milliseconds(s.escapeDelayMs))
                    : deadline;
        switch (s.waitForInput(waitUntil, true)) {
            case Wake::Input:
                s.readInput();
                break;
            case Wake::Signal:
                s.handleSignals();
                if (!partial) return "";
                break;
            case Wake::Timeout:
                if (!partial) return "";
                if (auto key = s.keys.next(true)) return std::move(*key);
                break;
        }
    }
}

void TerminalDevice::discardTypedAhead() {
    state_->handleSignals();
    ::tcflush(state_->input, TCIFLUSH);
    state_->keys.clear();
    state_->typedAhead.clear();
}

void TerminalDevice::tone(int frequency, int ticks) {
    if (frequency <= 0) return;
    if (state_->bell.queue(Clock::now(), ticks)) writeAllBytes(state_->output, Bell);
}

void TerminalDevice::beep() {
    writeAllBytes(state_->output, Bell);
}

[[gnu::hot]] ClockReading TerminalDevice::now() {
    return hostClock();
}

void TerminalDevice::pause(int hundredths) {
    state_->sleepFor(std::chrono::milliseconds(std::max(0, hundredths) * 10));
}

int TerminalDevice::runProcess(const std::string& program,
                               const std::vector<std::string>& arguments) {
    state_->handleSignals();
    const TerminalLoan loan(*state_);
    return spawnAndWait(program, arguments);
}

void TerminalDevice::holdForever() {
    for (;;) {
        state_->waitForInput(std::nullopt, false);
        state_->handleSignals();
    }
}

}  // namespace brindle
