#pragma once
// The one place the import reads its zone file from.
#include <string>

#include "common/error.h"

namespace plugin::commands::zonefile {

// The whole text of `path`, or of standard input when the path is "-". A read
// that fails (a closed input, a folder, an I/O error) is an error, never an
// empty file: an import with --delete-missing would take it for a zone
// without records.
common::Result<std::string> ReadZoneFileText(const std::string& path);

}  // namespace plugin::commands::zonefile
