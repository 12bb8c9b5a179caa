#pragma once
// --type as the record-set commands take it: one of the seven types, in any
// case, since it names a set rather than a record to create.
#include <string>

#include "common/error.h"

namespace plugin::commands::recordset {

// The type in upper case, or the `type` usage error listing the seven.
common::Result<std::string> TypeArgument(const std::string& typed);

// ASCII letters in lower case; other bytes as they are.
std::string LowerAscii(std::string text);

}  // namespace plugin::commands::recordset
