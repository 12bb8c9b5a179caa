#pragma once
// The one place the import reads its zone file from.
#include <istream>
#include <string>

#include "common/error.h"

namespace plugin::commands::zonefile {

// The whole text of `path`, or of `standard_input` when the path is "-".
common::Result<std::string> ReadZoneFileText(const std::string& path, std::istream& standard_input);

}  // namespace plugin::commands::zonefile
