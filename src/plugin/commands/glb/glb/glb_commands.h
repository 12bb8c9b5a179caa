#pragma once
// The global load balancer commands of one zone.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::glb::glb {

std::unique_ptr<command::BaseCommand> NewGLBCreateCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBCreate;
std::unique_ptr<command::BaseCommand> NewGLBUpdateCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBUpdate;
std::unique_ptr<command::BaseCommand> NewGLBCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLB;
std::unique_ptr<command::BaseCommand> NewGLBsCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBs;
std::unique_ptr<command::BaseCommand> NewGLBDeleteCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBDelete;

// All of them, in registration order: the order of the listing, the
// metadata and the command reference.
command::CommandList GLBCommands();

}  // namespace plugin::commands::glb::glb
