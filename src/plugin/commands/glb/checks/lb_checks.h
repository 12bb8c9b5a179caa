#pragma once
// Readers of option values that the load-balancing commands share.
#include <cstdint>
#include <string>
#include <vector>

#include "common/error.h"

namespace plugin::commands::glb::checks {

// A decimal integer given to `flag`; a usage error quoting the text otherwise.
common::Result<int64_t> ParseNumber(const std::string& text, const std::string& flag);
// "on" or "off"; a usage error otherwise.
common::Result<bool> ParseSwitch(const std::string& text, const std::string& flag);
// The pieces between every `separator`; "" gives one empty piece.
std::vector<std::string> Split(const std::string& text, char separator);

}  // namespace plugin::commands::glb::checks
