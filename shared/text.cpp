/*
 * Trims, pads and tests fixed-width text, where only the space counts as blank (not tab or NUL),
 * and rounds halves to the even neighbour.
 */
#include "shared/text.hpp"

#include <cmath>
#include <limits>

namespace brindle {

std::string trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string fitField(std::string_view text, std::size_t width) {
    // Longer text loses its tail, shorter text is padded next: "AB" at width 4 becomes "AB" and
    // two spaces.
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

bool isBlankField(std::string_view field) {
    return field.find_first_not_of(' ') == std::string_view::npos;
}

[[gnu::hot]] long roundHalfEven(double value) {
    // Values beyond the range of long (and NaN) have no nearest long; clamp them rather
    // than invoke undefined conversion.
    constexpr double limit = static_cast<double>(std::numeric_limits<long>::max());
    if (std::isnan(value)) return 0;
    if (value >= limit) return std::numeric_limits<long>::max();
    if (value <= -limit) return std::numeric_limits<long>::min();
    const double lower = std::floor(value);
    const double fraction = value - lower;
    long result = static_cast<long>(lower);
    // Floor leaves a fraction from 0 up to 1 for negatives too: 2.5 stays 2, 3.5 becomes 4, and
    // -2.5 goes from -3 to -2.
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
    return result;
}

}  // namespace brindle
