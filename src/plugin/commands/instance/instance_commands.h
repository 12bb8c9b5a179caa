#pragma once
// The DNS Services instance commands, the context instance and the plans.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::instance {

std::unique_ptr<command::BaseCommand> NewInstanceCreateCommand(command::Dependencies& deps);
extern const command::CommandSpec kInstanceCreate;
std::unique_ptr<command::BaseCommand> NewInstanceDeleteCommand(command::Dependencies& deps);
extern const command::CommandSpec kInstanceDelete;
std::unique_ptr<command::BaseCommand> NewContextInstanceSetCommand(command::Dependencies& deps);
extern const command::CommandSpec kContextInstanceSet;
std::unique_ptr<command::BaseCommand> NewInstancesCommand(command::Dependencies& deps);
extern const command::CommandSpec kInstances;
std::unique_ptr<command::BaseCommand> NewInstanceCommand(command::Dependencies& deps);
extern const command::CommandSpec kInstance;
std::unique_ptr<command::BaseCommand> NewPlansCommand(command::Dependencies& deps);
extern const command::CommandSpec kPlans;
std::unique_ptr<command::BaseCommand> NewInstanceUpdateCommand(command::Dependencies& deps);
extern const command::CommandSpec kInstanceUpdate;

// All of them, in registration order: the order of the listing, the
// metadata and the command reference.
command::CommandList InstanceCommands();

}  // namespace plugin::commands::instance
