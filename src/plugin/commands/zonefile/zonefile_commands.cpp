/*
 * Builds the list of zone-file commands from the shared dependencies; zone import is its only
 * entry.
 */
#include "plugin/commands/zonefile/zonefile_commands.h"

namespace plugin::commands::zonefile {

std::vector<std::unique_ptr<command::BaseCommand>> NewZoneFileCommands(command::Dependencies& deps) {
    std::vector<std::unique_ptr<command::BaseCommand>> commands;
    commands.push_back(NewZoneImportCommand(deps));
    return commands;
}

}  // namespace plugin::commands::zonefile
