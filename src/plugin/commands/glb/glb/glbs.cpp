#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/commands/glb/glb/glb_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::glb {

std::unique_ptr<command::BaseCommand> NewGLBsCommand(command::Dependencies& deps) {
    return flow::NewLBList(deps, GLBFamily(),
                           {"glbs", T("List all load balancers for the given zone."),
                            std::vector<std::string>{constant::ARGS_ZONE, constant::USAGE_OPTIONS},
                            constant::ARGS_USAGE_ZONE(), command::BaseCommand::ZoneID()});
}

}  // namespace plugin::commands::glb::glb
