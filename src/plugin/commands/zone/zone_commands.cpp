#include "plugin/commands/zone/zone_commands.h"

namespace plugin::commands::zone {

std::vector<std::unique_ptr<command::BaseCommand>> NewZoneCommands(command::Dependencies& deps) {
    std::vector<std::unique_ptr<command::BaseCommand>> commands;
    commands.push_back(NewZoneCreateCommand(deps));
    commands.push_back(NewZoneUpdateCommand(deps));
    commands.push_back(NewZoneDeleteCommand(deps));
    commands.push_back(NewZonesCommand(deps));
    commands.push_back(NewZoneCommand(deps));
    return commands;
}

}  // namespace plugin::commands::zone
