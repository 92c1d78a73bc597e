#pragma once
// The DOS environment of the interpreter: variables in the order they were made, names found
// without regard to case. SET keeps the names it makes in upper case. Beside the DOS variables
// it holds the host's, which %NAME% expands and host programs get, but which SET lists only
// when they are named in HostNamesListed or were set again.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/drives.hpp"

namespace brindle::dos {

struct EnvironmentVariable {
    std::string name;
    std::string value;
    bool dos = true;  // a variable of the DOS environment, which SET lists
};

class DosEnvironment {
  public:
    DosEnvironment() = default;
    // From "NAME=value" entries (entries without "=" are passed over), as host variables.
    static DosEnvironment fromEntries(const std::vector<std::string>& entries);

    std::optional<std::string> find(std::string_view name) const;
    // The value, or "" when the variable is not set.
    std::string value(std::string_view name) const;
    // Sets the variable under its name as given, as a DOS variable; an empty value removes it.
    void set(std::string_view name, std::string value);
    // The same for a host variable, which SET does not list.
    void setFromHost(std::string_view name, std::string value);
    // A host variable becomes one of the DOS environment.
    void makeDos(std::string_view name);
    void remove(std::string_view name);

    const std::vector<EnvironmentVariable>& variables() const { return variables_; }

  private:
    std::vector<EnvironmentVariable>::iterator position(std::string_view name);
    void put(std::string_view name, std::string value, bool dos);

    std::vector<EnvironmentVariable> variables_;
};

// The environment's PATH is a DOS list of folders ("C:\\DOS;C:\\UTIL"). The host PATH the
// interpreter was started with is kept apart and searched after it. A host program gets the
// DOS folders mapped to host folders in front of that host PATH, and the DOS list itself under
// DosPathCarrier, so that an interpreter it starts goes on with the same PATH.
inline constexpr std::string_view DosPathCarrier = "BRINDLE_DOS_PATH";
inline constexpr std::string_view DefaultDosPath = "C:\\DOS";
inline constexpr std::string_view DefaultComspec = "C:\\COMMAND.COM";
// The host variables that belong to the DOS environment too, comma-separated ("TERM,LANG"):
// SET lists them beside COMSPEC, PATH, PROMPT and what was set. A host program gets it with
// the names of every DOS variable added, so that an interpreter it starts lists the same.
inline constexpr std::string_view HostNamesListed = "BRINDLE_DOS_ENV";
// What --help says of it.
inline constexpr std::string_view HostNamesListedMeaning =
    "host variables (names, comma-separated) that SET lists beside COMSPEC, PATH, PROMPT and "
    "what batch files set; %NAME% expands every host variable all the same";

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
