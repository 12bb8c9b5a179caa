/*
 * Defines the `instance` command, which shows one DNS Services instance through the shared show
 * flow, using the instance family's lookup.
 */
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/commands/instance/instance_family.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {

std::unique_ptr<command::BaseCommand> NewInstanceCommand(command::Dependencies& deps) {
    return command::NewShow(deps, InstanceFamily(), kInstance, command::BaseCommand::One("INSTANCE"));
}

// The usage and argument texts are lambdas, so the T() translation runs when they are called and
// not during static initialization.
const command::CommandInfo kInstance{
    .name = "instance",
    .summary = "Show details of a DNS Services instance.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{"INSTANCE", "[--output FORMAT]"}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{T("INSTANCE is the name or ID of a DNS Services instance.")}};
        },
    .make = NewInstanceCommand,
};

}  // namespace plugin::commands::instance
