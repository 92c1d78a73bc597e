#pragma once
// The DOS environment of the interpreter: variables in the order they were made, names found
// without regard to case. SET keeps the names it makes in upper case.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/drives.hpp"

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

// The environment's PATH is a DOS list of folders ("C:\\DOS;C:\\UTIL"). The host PATH the
// interpreter was started with is kept apart and searched after it. A host program gets the
// DOS folders mapped to host folders in front of that host PATH, and the DOS list itself under
// DosPathCarrier, so that an interpreter it starts goes on with the same PATH.
inline constexpr std::string_view DosPathCarrier = "BRINDLE_DOS_PATH";
inline constexpr std::string_view DefaultDosPath = "C:\\DOS";
inline constexpr std::string_view DefaultComspec = "C:\\COMMAND.COM";

struct StartingEnvironment {
    DosEnvironment dos;
    std::string hostPath;
};

// The interpreter's environment from the host entries it was started with: the DOS PATH from
// DosPathCarrier (DefaultDosPath when there is none), COMSPEC kept or DefaultComspec.
StartingEnvironment environmentFromHost(const std::vector<std::string>& entries);

// The "NAME=value" entries a host program is started with.
std::vector<std::string> environmentForHostProgram(const DosEnvironment& environment,
                                                   std::string_view hostPath,
                                                   const DriveTable& drives,
                                                   const DosLocation& current);

}  // namespace brindle::dos
