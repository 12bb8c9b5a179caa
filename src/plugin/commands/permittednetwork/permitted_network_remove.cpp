/*
 * Registers permitted-network-remove, which removes one permitted network from a zone through the
 * generic delete flow and the permitted network family. It takes the zone and the network ID, and
 * the family's confirmation question is skipped with the force flag.
 */
#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/commands/permittednetwork/permitted_network_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::permittednetwork {

std::unique_ptr<command::BaseCommand> NewPermittedNetworkDeleteCommand(command::Dependencies& deps) {
    // The family fetches the network before deleting it; the test shows the GET coming before the
    // DELETE.
    return command::NewDelete(deps, PermittedNetworkFamily(), kPermittedNetworkDelete,
                              command::BaseCommand::WithZoneID(constant::ARGS_PERMITTED_NETWORK));
}

const command::CommandInfo kPermittedNetworkDelete{
    .name = "permitted-network-remove",
    .summary = "Remove a permitted network.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{
                constant::ARGS_ZONE, constant::ARGS_PERMITTED_NETWORK, constant::USAGE_INSTANCE, constant::UsgForce}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_PERMITTED_NETWORK()}};
        },
    .make = NewPermittedNetworkDeleteCommand,
};

}  // namespace plugin::commands::permittednetwork
