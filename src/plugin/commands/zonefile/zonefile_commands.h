#pragma once
// The commands that move a zone's records in and out as a zone file.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::zonefile {

std::unique_ptr<command::BaseCommand> NewZoneImportCommand(command::Dependencies& deps);

// All of them, in registration order.
std::vector<std::unique_ptr<command::BaseCommand>> NewZoneFileCommands(command::Dependencies& deps);

}  // namespace plugin::commands::zonefile
