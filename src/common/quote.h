#pragma once
// Text in double quotes with the characters that would break a line or a
// message escaped, as messages quote file names and default values.
#include <string>

namespace common {

std::string Quote(const std::string& text);

}  // namespace common
