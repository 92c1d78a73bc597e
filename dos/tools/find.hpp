#pragma once
// FIND [/V] [/C] [/N] [/I] "string" [[drive:][path]filename[ ...]]: the lines of the files
// (or of standard input) that hold the string. Errorlevel 0 when a line was found, 1 when
// none was, 2 after an error.
#include <string_view>

#include "dos/tools/tool_io.hpp"

namespace brindle::tools {

int runFind(std::string_view tail, const ToolFiles& files, const ToolStreams& io);

}  // namespace brindle::tools
