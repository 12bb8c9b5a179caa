#pragma once
// The zone commands of one DNS Services instance.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::zone {

std::unique_ptr<command::BaseCommand> NewZoneCreateCommand(command::Dependencies& deps);
extern const command::CommandInfo kZoneCreate;
std::unique_ptr<command::BaseCommand> NewZoneUpdateCommand(command::Dependencies& deps);
extern const command::CommandInfo kZoneUpdate;
std::unique_ptr<command::BaseCommand> NewZoneDeleteCommand(command::Dependencies& deps);
extern const command::CommandInfo kZoneDelete;
std::unique_ptr<command::BaseCommand> NewZonesCommand(command::Dependencies& deps);
extern const command::CommandInfo kZones;
std::unique_ptr<command::BaseCommand> NewZoneCommand(command::Dependencies& deps);
extern const command::CommandInfo kZone;

// The options zone-create and zone-update share, in listing order.
void AddZoneFlags(cli::Command& cmd, std::string& description, std::string& label);
std::string DescriptionUsage();
std::string LabelUsage();

// All of them, in registration order: the order of the listing, the
// metadata and the command reference.
command::CommandList ZoneCommands();

}  // namespace plugin::commands::zone
