#pragma once
// The DNS Services instance commands, the context instance and the plans.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::instance {

std::unique_ptr<command::BaseCommand> NewInstanceCreateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewInstanceDeleteCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewContextInstanceSetCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewInstancesCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewInstanceCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewPlansCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewInstanceUpdateCommand(command::Dependencies& deps);

// All of them, in registration order.
std::vector<std::unique_ptr<command::BaseCommand>> NewInstanceCommands(command::Dependencies& deps);

}  // namespace plugin::commands::instance
