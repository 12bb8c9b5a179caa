#include "plugin/commands/glb/glb/glb_commands.h"

namespace plugin::commands::glb::glb {

std::vector<std::unique_ptr<command::BaseCommand>> NewGLBCommands(command::Dependencies& deps) {
    std::vector<std::unique_ptr<command::BaseCommand>> commands;
    commands.push_back(NewGLBCreateCommand(deps));
    commands.push_back(NewGLBUpdateCommand(deps));
    commands.push_back(NewGLBCommand(deps));
    commands.push_back(NewGLBsCommand(deps));
    commands.push_back(NewGLBDeleteCommand(deps));
    return commands;
}

}  // namespace plugin::commands::glb::glb
