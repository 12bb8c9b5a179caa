#include "plugin/commands/glb/pool/pool_commands.h"

namespace plugin::commands::glb::pool {

std::vector<std::unique_ptr<command::BaseCommand>> NewGLBPoolCommands(command::Dependencies& deps) {
    std::vector<std::unique_ptr<command::BaseCommand>> commands;
    commands.push_back(NewGLBPoolCreateCommand(deps));
    commands.push_back(NewGLBPoolUpdateCommand(deps));
    commands.push_back(NewGLBPoolCommand(deps));
    commands.push_back(NewGLBPoolsCommand(deps));
    commands.push_back(NewGLBPoolDeleteCommand(deps));
    return commands;
}

}  // namespace plugin::commands::glb::pool
