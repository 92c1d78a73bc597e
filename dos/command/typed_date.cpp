/*
 * Turns typed text into checked numbers in two stages. One pass splits the text at its separators
 * into small integers. The date parser then wants exactly three of them, widens a short year and
 * checks month and day against the calendar.
 */
#include "dos/command/typed_date.hpp"

#include <array>
#include <string>

namespace brindle::dos {

namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table; parseTypedDate checks that before it
// calls.
int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : Days[month - 1];
}

}  // namespace

std::optional<std::vector<int>> typedNumbers(std::string_view text, std::string_view separators) {
    std::vector<int> numbers;
    std::string digits;
    auto flush = [&]() {
        // An empty run of digits fails, so a leading, doubled or trailing separator is refused. At
        // most four digits also keep stoi within int.
        if (digits.empty() || digits.size() > 4) return false;
        numbers.push_back(std::stoi(digits));
        digits.clear();
        return true;
    };
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (separators.find(c) != std::string_view::npos) {
            if (!flush()) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!flush()) return std::nullopt;
    return numbers;
}

std::optional<TypedDate> parseTypedDate(std::string_view text) {
    std::optional<std::vector<int>> parts = typedNumbers(text, "-/.");
    if (!parts || parts->size() != 3) return std::nullopt;
    TypedDate date{(*parts)[2], (*parts)[0], (*parts)[1]};
    // 79 becomes 2079 and 80 becomes 1980; this has to come before the range check, which knows
    // full years only.
    if (date.year < 100) date.year += date.year < 80 ? 2000 : 1900;
    if (date.year < 1980 || date.year > 2099 || date.month < 1 || date.month > 12)
        return std::nullopt;
    if (date.day < 1 || date.day > daysInMonth(date.year, date.month)) return std::nullopt;
    return date;
}

}  // namespace brindle::dos
