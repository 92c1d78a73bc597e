#pragma once
// MORE [[drive:][path]filename ...], MORE < file, command | MORE: the text one screen at a
// time. After each 24 screen rows it shows "-- More --" and waits for a key at the console;
// without a console it shows the whole text.
#include <string_view>

#include "dos/tools/tool_io.hpp"

namespace brindle::tools {

int runMore(std::string_view tail, const ToolFiles& files, const ToolStreams& io);

}  // namespace brindle::tools
