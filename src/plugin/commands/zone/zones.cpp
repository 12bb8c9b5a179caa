/*
 * Defines the zones command: kZones gives its name, summary and usage, and its make hook
 * NewZonesCommand builds a generic list command over ZoneFamily.
 */
#include "plugin/commands/zone/zone_commands.h"
#include "plugin/commands/zone/zone_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::zone {

std::unique_ptr<command::BaseCommand> NewZonesCommand(command::Dependencies& deps) {
    return command::NewList(deps, ZoneFamily(), kZones, command::BaseCommand::None());
}

const command::CommandInfo kZones{
    .name = "zones",
    .summary = "List zones for a given service instance.",
    .usage = [] { return command::UsagePatterns{command::UsageWords{constant::USAGE_OPTIONS}}; },
    .make = NewZonesCommand,
};

}  // namespace plugin::commands::zone
