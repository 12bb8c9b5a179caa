/*
 * Registers glbs, which lists every GLB in the zone given as the only argument, through the shared
 * list flow. The family's list call reads that zone as args.at(0).
 */
#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/commands/glb/glb/glb_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::glb {

std::unique_ptr<command::BaseCommand> NewGLBsCommand(command::Dependencies& deps) {
    return command::NewList(deps, GLBFamily(), kGLBs, command::BaseCommand::ZoneID());
}

const command::CommandInfo kGLBs{
    .name = "glbs",
    .summary = "List all load balancers for the given zone.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{constant::ARGS_ZONE, constant::USAGE_OPTIONS}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewGLBsCommand,
};

}  // namespace plugin::commands::glb::glb
