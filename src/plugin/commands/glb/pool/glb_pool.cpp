/*
 * Registers glb-pool, which shows one pool through the shared show flow with the pool family's
 * messages and calls.
 */
#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/commands/glb/pool/pool_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::pool {

std::unique_ptr<command::BaseCommand> NewGLBPoolCommand(command::Dependencies& deps) {
    // One names the single pool argument the command takes.
    return command::NewShow(deps, PoolFamily(), kGLBPool, command::BaseCommand::One(constant::ARGS_GLB_POOL));
}

const command::CommandInfo kGLBPool{
    .name = "glb-pool",
    .summary = "Show the details of a given GLB pool.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{constant::ARGS_GLB_POOL, constant::USAGE_OPTIONS}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_GLB_POOL()}; },
    .make = NewGLBPoolCommand,
};

}  // namespace plugin::commands::glb::pool
