#include "shared/clock_line.hpp"

#include <array>
#include <string>
#include <string_view>

namespace brindle {

namespace {

struct HourForm {
    const char* hour;
    const char* half;
};

// Indexed by the hour of timeText, 00 to 24 (24:00:00 is the last half second of the day).
constexpr std::array<HourForm, 25> HourForms{{
    {" 12:", "AM "}, {" 1:", "AM "},  {" 2:", "AM "},  {" 3:", "AM "},  {" 4:", "AM "},
    {" 5:", "AM "},  {" 6:", "AM "},  {" 7:", "AM "},  {" 8:", "AM "},  {" 9:", "AM "},
    {" 10:", "AM "}, {" 11:", "AM "}, {" 12:", "PM "}, {" 1:", "PM "},  {" 2:", "PM "},
    {" 3:", "PM "},  {" 4:", "PM "},  {" 5:", "PM "},  {" 6:", "PM "},  {" 7:", "PM "},
    {" 8:", "PM "},  {" 9:", "PM "},  {" 10:", "PM "}, {" 11:", "PM "}, {" 12:", "AM "},
}};

// Each part of the line is put in place in one small buffer, with no strings to join on every
// tick.
class LinePieces {
  public:
    LinePieces& operator<<(std::string_view piece) {
        for (const char c : piece.substr(0, text_.size() - length_)) text_[length_++] = c;
        return *this;
    }
    std::string_view text() const { return {text_.data(), length_}; }

  private:
    std::array<char, 16> text_{};
    std::size_t length_ = 0;
};

}  // namespace

[[gnu::hot]] void DrawClockLine(Console& console) {
    const std::string time = console.timeText();
    const int hour = (time[0] - '0') * 10 + (time[1] - '0');
    const HourForm& form = HourForms.at(static_cast<std::size_t>(hour));
    const std::string_view digits = time;
    console.moveCursor(1, 60);
    LinePieces clock;
    clock << form.hour << digits.substr(3, 2) << ":" << digits.substr(6, 2) << form.half;
    console.printLine(clock.text());
    console.moveCursor(1, 10);
    LinePieces date;
    date << " " << console.dateText() << " ";
    console.printLine(date.text());
}

}  // namespace brindle
