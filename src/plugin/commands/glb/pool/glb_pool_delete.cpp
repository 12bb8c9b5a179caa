/*
 * Registers glb-pool-delete, built by the shared delete flow from the pool family and one pool
 * argument; its usage lists the instance option and UsgForce.
 */
#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/commands/glb/pool/pool_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::pool {

std::unique_ptr<command::BaseCommand> NewGLBPoolDeleteCommand(command::Dependencies& deps) {
    return command::NewDelete(deps, PoolFamily(), kGLBPoolDelete, command::BaseCommand::One(constant::ARGS_GLB_POOL));
}

const command::CommandInfo kGLBPoolDelete{
    .name = "glb-pool-delete",
    .summary = "Delete a given GLB pool.",
    .usage =
        [] {
            return command::UsagePatterns{
                command::UsageWords{constant::ARGS_GLB_POOL, constant::USAGE_INSTANCE, constant::UsgForce}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_GLB_POOL()}; },
    .make = NewGLBPoolDeleteCommand,
};

}  // namespace plugin::commands::glb::pool
