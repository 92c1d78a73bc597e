#pragma once
// The environment block this process was started with, as "NAME=value" entries.
#include <string>
#include <vector>

namespace brindle {

std::vector<std::string> hostEnvironment();

}  // namespace brindle
