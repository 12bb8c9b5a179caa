/*
 * Registers permitted-networks, which lists the permitted networks of one zone through the generic
 * list flow and the permitted network family.
 */
#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/commands/permittednetwork/permitted_network_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::permittednetwork {

std::unique_ptr<command::BaseCommand> NewPermittedNetworksCommand(command::Dependencies& deps) {
    // ZoneID() takes the zone as the only argument, and each listed network gets its VPC name from
    // the family's completion step.
    return command::NewList(deps, PermittedNetworkFamily(), kPermittedNetworks, command::BaseCommand::ZoneID());
}

const command::CommandInfo kPermittedNetworks{
    .name = "permitted-networks",
    .summary = "List permitted networks for a given zone.",
    .usage =
        [] {
            return command::UsagePatterns{
                command::UsageWords{constant::ARGS_ZONE, constant::USAGE_INSTANCE, constant::USAGE_OUTPUT}};
        },
    .make = NewPermittedNetworksCommand,
};

}  // namespace plugin::commands::permittednetwork
