#include "plugin/commands/permittednetwork/permitted_network_commands.h"

namespace plugin::commands::permittednetwork {

command::CommandList PermittedNetworkCommands() {
    // A new command is one more line here.
    static constexpr const command::CommandInfo* kCommands[] = {
        &kPermittedNetworkCreate,
        &kPermittedNetworkDelete,
        &kPermittedNetworks,
        &kPermittedNetwork,
    };
    return kCommands;
}

}  // namespace plugin::commands::permittednetwork
