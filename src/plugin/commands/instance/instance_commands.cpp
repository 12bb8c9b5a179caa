#include "plugin/commands/instance/instance_commands.h"

namespace plugin::commands::instance {

std::vector<std::unique_ptr<command::BaseCommand>> NewInstanceCommands(command::Dependencies& deps) {
    std::vector<std::unique_ptr<command::BaseCommand>> commands;
    commands.push_back(NewInstanceCreateCommand(deps));
    commands.push_back(NewInstanceDeleteCommand(deps));
    commands.push_back(NewContextInstanceSetCommand(deps));
    commands.push_back(NewInstancesCommand(deps));
    commands.push_back(NewInstanceCommand(deps));
    commands.push_back(NewPlansCommand(deps));
    commands.push_back(NewInstanceUpdateCommand(deps));
    return commands;
}

}  // namespace plugin::commands::instance
