#pragma once
// The console services of the system: a 25 x 80 code page 437 screen with colours, a cursor
// with its column 81 state and a scroll area, printing, line and number input, tones, timed
// waits and the date and time. All texts are code page 437 bytes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device.hpp"
#include "platform/screen.hpp"
#include "shared/click_map.hpp"
#include "shared/idle_logout.hpp"

namespace brindle {

namespace box {
inline constexpr char TopLeft = '\xC9';
inline constexpr char Horizontal = '\xCD';
inline constexpr char TopRight = '\xBB';
inline constexpr char Vertical = '\xBA';
inline constexpr char BottomLeft = '\xC8';
inline constexpr char BottomRight = '\xBC';
inline constexpr char LeftTee = '\xCC';
inline constexpr char RightTee = '\xB9';
inline constexpr char SingleHorizontal = '\xC4';
inline constexpr char Fill = '\xFA';  // the menu program's password fields
}  // namespace box

// The colour numbers that setColour takes: foregrounds 16-31 blink.
inline constexpr int HighestForeground = 31;
inline constexpr int HighestBackground = 15;

class Console {
  public:
    // arguments: the program's arguments after its name (joined by single blanks for the tail).
    Console(Device& device, std::vector<std::string> arguments);

    void setScrollArea(int top, int bottom);
    void clearScreen();
    void setColour(int foreground,
                   int background);  // DosError "Illegal function call" out of range
    void setColour(double foreground, double background);  // colour values rounded half to even
    void moveCursor(int row, int column);                  // DosError out of range
    int cursorRow() const;
    int cursorColumn() const;
    void printText(std::string_view text);
    void printLine(std::string_view text = {});
    static std::string repeatChar(int count, char character);

    // A click comes as the key of the clicked cell in the click map, "" when it has none.
    std::string readKey();
    // Sleeps until a key comes or that many hundredths have passed (none: until a key);
    // "" when none came. A click comes as readKey gives it. When the idle logout is armed and
    // its time has passed without a key or a click, it writes the idle-logout event and throws
    // IdleLogout.
    std::string waitForKey(std::optional<int> hundredths);
    // What clicks stand for from now on (see ScreenClicks); readLine takes no clicks at all.
    void setClickMap(ClickMap clicks) { clicks_ = std::move(clicks); }
    // From now on, a run that waits that many seconds for a key ends (none: never).
    void armIdleLogout(std::optional<int> seconds) { idle_.arm(seconds, device_.now()); }
    // A key or a click resets the idle deadline.
    void noteActivity() { idle_.restart(device_.now()); }
    // One line of the audit log.
    void audit(AuditFacility facility, const std::vector<AuditField>& fields) {
        device_.audit(facility, auditLine(fields));
    }
    // Throws away the keys typed ahead and not yet read (before a password is asked for).
    void discardTypedAhead() { device_.discardTypedAhead(); }
    std::string readLine(std::optional<char> mask = std::nullopt);
    double readNumber();
    void printNumber(double value);

    void playTone(int frequency, int ticks);
    void playShortAlarm();
    void playLongAlarm();
    // Returns when that many seconds of the time-of-day clock have passed (across midnight
    // too), sleeping between looks at the clock; whileWaiting runs at each look.
    void waitSeconds(double seconds, const std::function<void()>& whileWaiting = {});
    std::string timeText();
    // Hundredths of a second from now until timeText or dateText gives another text (the
    // next second as timeText rounds it, or the new day at midnight); at least 1.
    int hundredthsUntilTimeTextChanges();
    std::string dateText();
    std::string commandTail() const;

    // Hands the terminal to a host program; afterwards the screen shows what the program left,
    // and only what this program then draws is painted over it.
    int runProcess(const std::string& program, const std::vector<std::string>& arguments);
    // The password lock-out.
    [[noreturn]] void holdForever();

    // Makes the device show the screen now (readKey and readLine do it themselves).
    void flush();
    const ScreenModel& screen() const { return screen_; }

  private:
    class LineEditor;  // the editing keys of readLine (line_input.cpp)

    void putCharacter(char character);
    void lineEnd();
    void scrollUp();
    // Every wait for a key goes through here, line input's too: a click comes as it is.
    std::string waitForKeyOrClick(std::optional<int> hundredths);
    // The key a click stands for ("" for none); any other key text as it is.
    std::string keyOfClick(std::string key) const;
    // One line typed at the cursor, read again after "Redo from start" until accepted.
    std::string readItem(std::optional<char> mask, bool number);

    [[noreturn]] void endIdleSession();

    Device& device_;
    std::vector<std::string> arguments_;
    IdleDeadline idle_;
    ScreenModel screen_{};
    std::uint8_t attribute_ = 0x07;
    int scrollTop_ = 1;
    int scrollBottom_ = 24;
    ClickMap clicks_;
};

// The click map of a screen, for as long as the screen is shown: made once the screen is drawn,
// it leaves no map behind for the next screen, which may take no clicks.
class ScreenClicks {
  public:
    ScreenClicks(Console& console, ClickMap clicks) : console_(console) {
        console_.setClickMap(std::move(clicks));
    }
    ~ScreenClicks() { console_.setClickMap({}); }
    ScreenClicks(const ScreenClicks&) = delete;
    ScreenClicks& operator=(const ScreenClicks&) = delete;

  private:
    Console& console_;
};

// The DOS command tail of a program's arguments, as commandTail gives it: the words joined by
// blanks, cut at a CR or NUL, without leading blanks, upper-cased.
std::string commandTailOf(const std::vector<std::string>& arguments);

}  // namespace brindle
