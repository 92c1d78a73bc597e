/*
 * Keeps a list of cell ranges, each within one row, and searches it in the order of adding, so the
 * earlier of two overlapping ranges wins.
 */
#include "shared/click_map.hpp"

#include <utility>

namespace brindle {

void ClickMap::add(int row, int column, int width, std::string key) {
    if (width <= 0) return;
    // Both ends are inclusive: column 10 with width 5 covers 10 to 14.
    places_.push_back({row, column, column + width - 1, std::move(key)});
}

void ClickMap::addText(int row, int column, std::string_view text, std::string key) {
    add(row, column, static_cast<int>(text.size()), std::move(key));
}

std::optional<std::string> ClickMap::keyAt(int row, int column) const {
    for (const Place& place : places_) {
        if (place.row == row && column >= place.firstColumn && column <= place.lastColumn)
            return place.key;
    }
    return std::nullopt;
}

}  // namespace brindle
