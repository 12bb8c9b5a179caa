#pragma once
// The commands that move a whole zone in and out as a zone file.
#include <memory>

#include "plugin/command/base.h"

namespace plugin::commands::zonefile {

std::unique_ptr<command::BaseCommand> NewZoneExportCommand(command::Dependencies& deps);
extern const command::CommandInfo kZoneExport;
std::unique_ptr<command::BaseCommand> NewZoneImportCommand(command::Dependencies& deps);
extern const command::CommandInfo kZoneImport;
std::unique_ptr<command::BaseCommand> NewZoneCheckCommand(command::Dependencies& deps);
extern const command::CommandInfo kZoneCheck;

// All of them, in registration order: after the zone family, so after the
// commands every host knows.
command::CommandList ZoneFileCommands();

}  // namespace plugin::commands::zonefile
