#include "plugin/commands/permittednetwork/permitted_network_commands.h"

namespace plugin::commands::permittednetwork {

std::vector<std::unique_ptr<command::BaseCommand>> NewPermittedNetworkCommands(command::Dependencies& deps) {
    std::vector<std::unique_ptr<command::BaseCommand>> commands;
    commands.push_back(NewPermittedNetworkCreateCommand(deps));
    commands.push_back(NewPermittedNetworkDeleteCommand(deps));
    commands.push_back(NewPermittedNetworksCommand(deps));
    commands.push_back(NewPermittedNetworkCommand(deps));
    return commands;
}

}  // namespace plugin::commands::permittednetwork
