#pragma once
// DIR: the entries of a folder in the DOS layout, with the volume lines, the 8.3 columns and
// the totals; /W wide, /P a pause after each screen, /B bare names, /S subfolders, /A
// attributes, /O order, /L lower case.
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "dos/command/dos_state.hpp"

namespace brindle::dos {

class DosEnvironment;

// The words of the command; switches in DIRCMD come first, as DOS took them. With /P,
// waitForKey shows the prompt and takes a key after each screenful.
int listDirectory(const DosState& state, const DosEnvironment& environment,
                  std::string_view arguments, std::ostream& out,
                  const std::function<void()>& waitForKey);

// " Volume in drive C has no label" and the serial number line, as DIR and VOL print them.
std::array<std::string, 2> volumeLines(const DosState& state, char drive);

// 1234567 as "1,234,567".
std::string withThousands(std::uint64_t number);

}  // namespace brindle::dos
