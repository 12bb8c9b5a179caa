#pragma once
// The permitted network commands of one zone.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::permittednetwork {

std::unique_ptr<command::BaseCommand> NewPermittedNetworkCreateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewPermittedNetworkDeleteCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewPermittedNetworksCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewPermittedNetworkCommand(command::Dependencies& deps);

// All of them, in registration order.
std::vector<std::unique_ptr<command::BaseCommand>> NewPermittedNetworkCommands(command::Dependencies& deps);

}  // namespace plugin::commands::permittednetwork
