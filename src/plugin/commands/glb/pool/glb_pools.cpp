/*
 * Registers glb-pools, which lists an instance's GLB pools through the generic list command built
 * from the pool family. The BaseCommand::None() argument spec is passed, and the test expects a
 * positional argument to be refused.
 */
#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/commands/glb/pool/pool_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::pool {

std::unique_ptr<command::BaseCommand> NewGLBPoolsCommand(command::Dependencies& deps) {
    return command::NewList(deps, PoolFamily(), kGLBPools, command::BaseCommand::None());
}

const command::CommandInfo kGLBPools{
    .name = "glb-pools",
    .summary = "List all GLB pools for a given service instance.",
    .usage = [] { return command::UsagePatterns{command::UsageWords{constant::USAGE_OPTIONS}}; },
    .make = NewGLBPoolsCommand,
};

}  // namespace plugin::commands::glb::pool
