#pragma once
// The zone commands of one DNS Services instance.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::zone {

std::unique_ptr<command::BaseCommand> NewZoneCreateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewZoneUpdateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewZoneDeleteCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewZonesCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewZoneCommand(command::Dependencies& deps);

// The options zone-create and zone-update share, in listing order.
void AddZoneFlags(cli::Command& cmd, std::string& description, std::string& label);
std::string DescriptionUsage();
std::string LabelUsage();

// All of them, in registration order.
std::vector<std::unique_ptr<command::BaseCommand>> NewZoneCommands(command::Dependencies& deps);

}  // namespace plugin::commands::zone
