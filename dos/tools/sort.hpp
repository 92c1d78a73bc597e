#pragma once
// SORT [/R] [/+n] [[drive:][path]filename]: the lines of the file (or of standard input) in
// order, without regard to the case of a-z, compared from column n on; /R reverses the order.
#include <string_view>

#include "dos/tools/tool_io.hpp"

namespace brindle::tools {

int runSort(std::string_view tail, const ToolFiles& files, const ToolStreams& io);

}  // namespace brindle::tools
