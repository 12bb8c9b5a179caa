/*
 * Registers glb-monitor-delete, which runs the shared delete flow of the monitor family on the
 * monitor id given as the only argument. Its usage also offers the force option.
 */
#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/commands/glb/monitor/monitor_family.h"
#include "plugin/constant/args.h"

namespace plugin::commands::glb::monitor {

std::unique_ptr<command::BaseCommand> NewGLBMonitorDeleteCommand(command::Dependencies& deps) {
    return command::NewDelete(deps, MonitorFamily(), kGLBMonitorDelete,
                             command::BaseCommand::One(constant::ARGS_GLB_MON));
}

const command::CommandInfo kGLBMonitorDelete{
    .name = "glb-monitor-delete",
    .summary = "Delete the GLB monitor for a given service instance.",
    .usage =
        [] {
            return command::UsagePatterns{
                command::UsageWords{constant::ARGS_GLB_MON, constant::USAGE_INSTANCE, constant::UsgForce}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_GLB_MON()}; },
    .make = NewGLBMonitorDeleteCommand,
};

}  // namespace plugin::commands::glb::monitor
