#pragma once
// A record name as users type it on the command line, made the owner it
// names: relative to the zone or fully qualified, in any case.
#include <string>
#include <string_view>

#include "common/error.h"

namespace plugin::commands::recordset {

// `name` fully qualified under `zone`, lower case, without the trailing dot.
// "@" is the apex; a name ending in a dot, or in the zone's name, is already
// fully qualified (as resource-record-create takes names); any other is
// relative to the zone. A usage error for an empty name and for a fully
// qualified one outside the zone.
common::Result<std::string> QualifiedName(std::string_view name, std::string_view zone);

}  // namespace plugin::commands::recordset
