#pragma once
// The permitted network commands of one zone.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::permittednetwork {

std::unique_ptr<command::BaseCommand> NewPermittedNetworkCreateCommand(command::Dependencies& deps);
extern const command::CommandInfo kPermittedNetworkCreate;
std::unique_ptr<command::BaseCommand> NewPermittedNetworkDeleteCommand(command::Dependencies& deps);
extern const command::CommandInfo kPermittedNetworkDelete;
std::unique_ptr<command::BaseCommand> NewPermittedNetworksCommand(command::Dependencies& deps);
extern const command::CommandInfo kPermittedNetworks;
std::unique_ptr<command::BaseCommand> NewPermittedNetworkCommand(command::Dependencies& deps);
extern const command::CommandInfo kPermittedNetwork;

// All of them, in registration order: the order of the listing, the
// metadata and the command reference.
command::CommandList PermittedNetworkCommands();

}  // namespace plugin::commands::permittednetwork
