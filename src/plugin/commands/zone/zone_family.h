#pragma once
// The zone family of the command flow: its messages and its service calls.
#include "plugin/command/family_commands.h"
#include "plugin/models/zone.h"

namespace plugin::commands::zone {

using Family = command::Family<models::Zone, models::Zones>;
const Family& ZoneFamily();

}  // namespace plugin::commands::zone
