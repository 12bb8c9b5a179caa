/*
 * Defines instance-delete on the shared delete flow with the instance family, which supplies the
 * confirmation question, the -f text and the removal through the service and the cache.
 */
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/commands/instance/instance_family.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {

std::unique_ptr<command::BaseCommand> NewInstanceDeleteCommand(command::Dependencies& deps) {
    // The single INSTANCE argument is a name or ID, looked up through the context.
    return command::NewDelete(deps, InstanceFamily(), kInstanceDelete, command::BaseCommand::One("INSTANCE"));
}

const command::CommandInfo kInstanceDelete{
    .name = "instance-delete",
    .summary = "Delete a DNS Services instance.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{"INSTANCE", "[-f,--force]"}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{T("INSTANCE is the name or ID of a DNS Services instance.")}};
        },
    .make = NewInstanceDeleteCommand,
};

}  // namespace plugin::commands::instance
