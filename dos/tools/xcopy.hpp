#pragma once
// XCOPY source [destination] [/D:date] [/P] [/S [/E]] [/V] [/W]: copies files, and with /S the
// folders below the source with their files (/E: empty folders too); with /D only the files
// changed on that date (mm-dd-yy) or later. Hidden files stay behind. An existing target file is
// replaced without a question; a target that does not exist yet is asked about: file or
// folder. Errorlevel 0 when the files were copied, 1 when none was found, 4 for a wrong
// command line, 5 when a file could not be written.
#include <string_view>

#include "dos/tools/tool_io.hpp"

namespace brindle::tools {

int runXcopy(std::string_view tail, const ToolFiles& files, const ToolStreams& io);

}  // namespace brindle::tools
