#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/commands/glb/pool/pool_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::pool {

std::unique_ptr<command::BaseCommand> NewGLBPoolsCommand(command::Dependencies& deps) {
    return flow::NewLBList(deps, PoolFamily(),
                           {"glb-pools", T("List all GLB pools for a given service instance."),
                            std::vector<std::string>{constant::USAGE_OPTIONS}, {}, command::BaseCommand::None()});
}

}  // namespace plugin::commands::glb::pool
