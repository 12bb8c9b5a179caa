#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/commands/glb/pool/pool_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::pool {

std::unique_ptr<command::BaseCommand> NewGLBPoolDeleteCommand(command::Dependencies& deps) {
    return flow::NewLBDelete(
        deps, PoolFamily(),
        {"glb-pool-delete", T("Delete a given GLB pool."),
         std::vector<std::string>{constant::ARGS_GLB_POOL, constant::USAGE_INSTANCE, constant::UsgForce},
         constant::ARGS_USAGE_GLB_POOL(), command::BaseCommand::One(constant::ARGS_GLB_POOL)});
}

}  // namespace plugin::commands::glb::pool
