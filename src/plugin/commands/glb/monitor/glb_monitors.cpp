/*
 * Registers glb-monitors, which lists every GLB monitor through the shared list flow of the
 * monitor family. Its usage names no positional argument.
 */
#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/commands/glb/monitor/monitor_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::monitor {

std::unique_ptr<command::BaseCommand> NewGLBMonitorsCommand(command::Dependencies& deps) {
    return command::NewList(deps, MonitorFamily(), kGLBMonitors, command::BaseCommand::None());
}

const command::CommandInfo kGLBMonitors{
    .name = "glb-monitors",
    .summary = "List GLB monitors for a given service instance.",
    .usage = [] { return command::UsagePatterns{command::UsageWords{constant::USAGE_OPTIONS}}; },
    .make = NewGLBMonitorsCommand,
};

}  // namespace plugin::commands::glb::monitor
