#pragma once
// The GLB origin pool commands of one DNS Services instance.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::glb::pool {

std::unique_ptr<command::BaseCommand> NewGLBPoolCreateCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBPoolCreate;
std::unique_ptr<command::BaseCommand> NewGLBPoolUpdateCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBPoolUpdate;
std::unique_ptr<command::BaseCommand> NewGLBPoolCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBPool;
std::unique_ptr<command::BaseCommand> NewGLBPoolsCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBPools;
std::unique_ptr<command::BaseCommand> NewGLBPoolDeleteCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBPoolDelete;

// All of them, in registration order: the order of the listing, the
// metadata and the command reference.
command::CommandList GLBPoolCommands();

}  // namespace plugin::commands::glb::pool
