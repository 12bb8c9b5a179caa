#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/commands/glb/monitor/monitor_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::monitor {

std::unique_ptr<command::BaseCommand> NewGLBMonitorCommand(command::Dependencies& deps) {
    return flow::NewLBShow(deps, MonitorFamily(),
                           {"glb-monitor", T("Show the GLB monitor for a given service instance."),
                            std::vector<std::string>{constant::ARGS_GLB_MON, constant::USAGE_OPTIONS},
                            constant::ARGS_USAGE_GLB_MON(), command::BaseCommand::One(constant::ARGS_GLB_MON)});
}

}  // namespace plugin::commands::glb::monitor
