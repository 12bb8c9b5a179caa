/*
 * Defines zone-delete as the generic delete command, built from the zone family's confirmation and
 * deletion messages and its DeleteZone call, with one zone ID argument.
 */
#include "plugin/commands/zone/zone_commands.h"
#include "plugin/commands/zone/zone_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::zone {

std::unique_ptr<command::BaseCommand> NewZoneDeleteCommand(command::Dependencies& deps) {
    return command::NewDelete(deps, ZoneFamily(), kZoneDelete, command::BaseCommand::ZoneID());
}

const command::CommandInfo kZoneDelete{
    .name = "zone-delete",
    .summary = "Delete a zone.",
    .usage =
        [] {
            // The usage shows the instance and force options but no output option, unlike the
            // other zone commands.
            return command::UsagePatterns{
                command::UsageWords{constant::ARGS_ZONE, constant::USAGE_INSTANCE, constant::UsgForce}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewZoneDeleteCommand,
};

}  // namespace plugin::commands::zone
