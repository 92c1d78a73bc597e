#pragma once
// Which key a left click stands for on the screen shown: the cells of the letters, descriptions
// and help texts that a screen drew, each with its key. A click on any other cell means nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class ClickMap {
  public:
    // The cells of a text of that width, from row, column along the row, stand for key.
    void add(int row, int column, int width, std::string key);
    // The same for the cells of text printed at row, column.
    void addText(int row, int column, std::string_view text, std::string key);
    // The key of the first place that holds the cell, or none.
    std::optional<std::string> keyAt(int row, int column) const;

  private:
    struct Place {
        int row;
        int firstColumn;
        int lastColumn;
        std::string key;
    };
    std::vector<Place> places_;
};

}  // namespace brindle
