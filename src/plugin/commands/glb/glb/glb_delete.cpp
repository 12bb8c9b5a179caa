#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/commands/glb/glb/glb_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::glb {

std::unique_ptr<command::BaseCommand> NewGLBDeleteCommand(command::Dependencies& deps) {
    return flow::NewLBDelete(
        deps, GLBFamily(),
        {"glb-delete", T("Delete a global load balancer under a given zone."),
         std::vector<std::string>{constant::ARGS_ZONE, constant::ARGS_GLB, constant::USAGE_INSTANCE,
                                  constant::UsgForce},
         std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_GLB()},
         command::BaseCommand::WithZoneID(constant::ARGS_GLB)});
}

}  // namespace plugin::commands::glb::glb
