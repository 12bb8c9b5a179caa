#pragma once
// The commands that work on records by name rather than by id: find them
// across every page, and make one name's set of one type exactly so.
#include <memory>

#include "plugin/command/base.h"

namespace plugin::commands::recordset {

std::unique_ptr<command::BaseCommand> NewRRSearchCommand(command::Dependencies& deps);
extern const command::CommandInfo kRRSearch;
std::unique_ptr<command::BaseCommand> NewRRSetCommand(command::Dependencies& deps);
extern const command::CommandInfo kRRSet;

// All of them, in registration order: after the zone-file commands.
command::CommandList RecordSetCommands();

}  // namespace plugin::commands::recordset
