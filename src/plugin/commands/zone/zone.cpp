/*
 * Defines the "zone" command, which shows one zone's details. NewZoneCommand builds the generic
 * show command from the zone family's messages and GetZone call, validating one zone ID argument;
 * kZone supplies the name, usage and factory.
 */
#include "plugin/commands/zone/zone_commands.h"
#include "plugin/commands/zone/zone_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::zone {

std::unique_ptr<command::BaseCommand> NewZoneCommand(command::Dependencies& deps) {
    return command::NewShow(deps, ZoneFamily(), kZone, command::BaseCommand::ZoneID());
}

const command::CommandInfo kZone{
    .name = "zone",
    .summary = "Display the given zone details.",
    .usage =
        [] {
            // The usage line is the zone argument followed by the shared options placeholder.
            return command::UsagePatterns{command::UsageWords{constant::ARGS_ZONE, constant::USAGE_OPTIONS}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewZoneCommand,
};

}  // namespace plugin::commands::zone
