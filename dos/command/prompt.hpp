#pragma once
// The prompt: PROMPT's text with its $ codes ($P path, $G >, $N drive, $D date, $T time,
// $V version, $_ new line, $$ and the rest) turned into what is shown.
#include <string>
#include <string_view>

#include "dos/command/dos_state.hpp"
#include "platform/device.hpp"

namespace brindle::dos {

inline constexpr std::string_view DefaultPrompt = "$P$G";

std::string expandPrompt(std::string_view prompt, const DosState& state, const ClockReading& now);
// With the interpreter's clock (the host's unless a test sets another).
std::string expandPrompt(std::string_view prompt, const DosState& state);

// "Thu 12-31-1992", as $D and DATE show the date.
std::string dosDateText(const ClockReading& now);
// "13:05:09.27", as $T and TIME show the time.
std::string dosTimeText(const ClockReading& now);

}  // namespace brindle::dos
