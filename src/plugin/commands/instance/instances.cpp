/*
 * Registers the instances command, which lists DNS Services instances through the generic list
 * flow with the instance family, takes no positional argument and offers the --output format.
 */
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/commands/instance/instance_family.h"

namespace plugin::commands::instance {

std::unique_ptr<command::BaseCommand> NewInstancesCommand(command::Dependencies& deps) {
    return command::NewList(deps, InstanceFamily(), kInstances, command::BaseCommand::None());
}

const command::CommandInfo kInstances{
    .name = "instances",
    .summary = "List all DNS Services instances.",
    .usage = [] { return command::UsagePatterns{command::UsageWords{"[--output FORMAT]"}}; },
    .make = NewInstancesCommand,
};

}  // namespace plugin::commands::instance
