#pragma once
// The DOS environment of the interpreter: variables in the order they were made, names found
// without regard to case. SET keeps the names it makes in upper case.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindle::dos {

class DosEnvironment {
  public:
    DosEnvironment() = default;
    // From "NAME=value" entries (entries without "=" are passed over).
    static DosEnvironment fromEntries(const std::vector<std::string>& entries);

    std::optional<std::string> find(std::string_view name) const;
    // The value, or "" when the variable is not set.
    std::string value(std::string_view name) const;
    // Sets the variable under its name as given; an empty value removes it.
    void set(std::string_view name, std::string value);
    void remove(std::string_view name);

    const std::vector<std::pair<std::string, std::string>>& variables() const { return variables_; }

  private:
    std::vector<std::pair<std::string, std::string>>::iterator position(std::string_view name);

    std::vector<std::pair<std::string, std::string>> variables_;
};

}  // namespace brindle::dos
