#pragma once
// The GLB origin pool commands of one DNS Services instance.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::glb::pool {

std::unique_ptr<command::BaseCommand> NewGLBPoolCreateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBPoolUpdateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBPoolCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBPoolsCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBPoolDeleteCommand(command::Dependencies& deps);

// All of them, in registration order.
std::vector<std::unique_ptr<command::BaseCommand>> NewGLBPoolCommands(command::Dependencies& deps);

}  // namespace plugin::commands::glb::pool
