/*
 * Registers glb-monitor, which shows one GLB monitor through the shared show flow of the monitor
 * family. The monitor id is the only positional argument. Unlike the GLB commands, it takes no
 * zone.
 */
#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/commands/glb/monitor/monitor_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::monitor {

std::unique_ptr<command::BaseCommand> NewGLBMonitorCommand(command::Dependencies& deps) {
    return command::NewShow(deps, MonitorFamily(), kGLBMonitor, command::BaseCommand::One(constant::ARGS_GLB_MON));
}

const command::CommandInfo kGLBMonitor{
    .name = "glb-monitor",
    .summary = "Show the GLB monitor for a given service instance.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{constant::ARGS_GLB_MON, constant::USAGE_OPTIONS}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_GLB_MON()}; },
    .make = NewGLBMonitorCommand,
};

}  // namespace plugin::commands::glb::monitor
