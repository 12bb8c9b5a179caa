#pragma once
// The DNS Services instance commands, the context instance and the plans.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::instance {

std::unique_ptr<command::BaseCommand> NewInstanceCreateCommand(command::Dependencies& deps);
extern const command::CommandInfo kInstanceCreate;
std::unique_ptr<command::BaseCommand> NewInstanceDeleteCommand(command::Dependencies& deps);
extern const command::CommandInfo kInstanceDelete;
std::unique_ptr<command::BaseCommand> NewContextInstanceSetCommand(command::Dependencies& deps);
extern const command::CommandInfo kContextInstanceSet;
std::unique_ptr<command::BaseCommand> NewInstancesCommand(command::Dependencies& deps);
extern const command::CommandInfo kInstances;
std::unique_ptr<command::BaseCommand> NewInstanceCommand(command::Dependencies& deps);
extern const command::CommandInfo kInstance;
std::unique_ptr<command::BaseCommand> NewPlansCommand(command::Dependencies& deps);
extern const command::CommandInfo kPlans;
std::unique_ptr<command::BaseCommand> NewInstanceUpdateCommand(command::Dependencies& deps);
extern const command::CommandInfo kInstanceUpdate;

// All of them, in registration order: the order of the listing, the
// metadata and the command reference.
command::CommandList InstanceCommands();

}  // namespace plugin::commands::instance
