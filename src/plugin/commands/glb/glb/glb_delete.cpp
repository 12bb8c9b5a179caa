/*
 * Registers glb-delete, which runs the shared delete flow of the GLB family on a zone and a GLB
 * id.
 */
#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/commands/glb/glb/glb_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::glb {

std::unique_ptr<command::BaseCommand> NewGLBDeleteCommand(command::Dependencies& deps) {
    // The usage lists the zone and then the GLB. The family's remove call reads them in that
    // order, as args.at(0) and args.at(1).
    return command::NewDelete(deps, GLBFamily(), kGLBDelete, command::BaseCommand::WithZoneID(constant::ARGS_GLB));
}

const command::CommandInfo kGLBDelete{
    .name = "glb-delete",
    .summary = "Delete a global load balancer under a given zone.",
    .usage =
        [] {
            // The force word lets the user skip the confirmation prompt, as the family's
            // forceUsage text describes.
            return command::UsagePatterns{command::UsageWords{constant::ARGS_ZONE, constant::ARGS_GLB,
                                                                   constant::USAGE_INSTANCE, constant::UsgForce}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_GLB()}};
        },
    .make = NewGLBDeleteCommand,
};

}  // namespace plugin::commands::glb::glb
