/*
 * Registers the permitted-network command, which shows one permitted network through the generic
 * show flow and the permitted network family. Its arguments are the zone and the permitted network
 * ID, and its usage adds the instance and output options.
 */
#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/commands/permittednetwork/permitted_network_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::permittednetwork {

std::unique_ptr<command::BaseCommand> NewPermittedNetworkCommand(command::Dependencies& deps) {
    // WithZoneID takes the zone and then the network argument, in the args[0] and args[1] order
    // that the family's get reads.
    return command::NewShow(deps, PermittedNetworkFamily(), kPermittedNetwork,
                            command::BaseCommand::WithZoneID(constant::ARGS_PERMITTED_NETWORK));
}

const command::CommandInfo kPermittedNetwork{
    .name = "permitted-network",
    .summary = "Display the given permitted network details.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{constant::ARGS_ZONE,
                                                                   constant::ARGS_PERMITTED_NETWORK,
                                                                   constant::USAGE_INSTANCE, constant::USAGE_OUTPUT}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_PERMITTED_NETWORK()}};
        },
    .make = NewPermittedNetworkCommand,
};

}  // namespace plugin::commands::permittednetwork
