#pragma once
// The global load balancer commands of one zone.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::glb::glb {

std::unique_ptr<command::BaseCommand> NewGLBCreateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBUpdateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBsCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBDeleteCommand(command::Dependencies& deps);

// All of them, in registration order.
std::vector<std::unique_ptr<command::BaseCommand>> NewGLBCommands(command::Dependencies& deps);

}  // namespace plugin::commands::glb::glb
