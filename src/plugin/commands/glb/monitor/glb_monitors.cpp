#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/commands/glb/monitor/monitor_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::monitor {

std::unique_ptr<command::BaseCommand> NewGLBMonitorsCommand(command::Dependencies& deps) {
    return flow::NewLBList(deps, MonitorFamily(),
                           {"glb-monitors", T("List GLB monitors for a given service instance."),
                            std::vector<std::string>{constant::USAGE_OPTIONS}, {}, command::BaseCommand::None()});
}

}  // namespace plugin::commands::glb::monitor
