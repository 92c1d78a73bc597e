#pragma once
// Dates and times as DOS read them when typed (DATE, TIME, XCOPY /D:date): numbers parted by
// separators, dates as mm-dd-yy.
#include <optional>
#include <string_view>
#include <vector>

namespace brindle::dos {

struct TypedDate {
    int year;
    int month;
    int day;
    auto operator<=>(const TypedDate&) const = default;
};

// Numbers of at most four digits split at the given separators; nullopt when anything else is
// in the text or a number is missing between two separators.
std::optional<std::vector<int>> typedNumbers(std::string_view text, std::string_view separators);

// mm-dd-yy or mm-dd-yyyy (also with "/" or "."), years 1980 to 2099 as DOS took them (a year
// under 80 is in the 2000s); nullopt for a day that the month does not have.
std::optional<TypedDate> parseTypedDate(std::string_view text);

}  // namespace brindle::dos
