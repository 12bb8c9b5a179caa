#include "plugin/commands/glb/monitor/monitor_commands.h"

namespace plugin::commands::glb::monitor {

std::vector<std::unique_ptr<command::BaseCommand>> NewGLBMonitorCommands(command::Dependencies& deps) {
    std::vector<std::unique_ptr<command::BaseCommand>> commands;
    commands.push_back(NewGLBMonitorCreateCommand(deps));
    commands.push_back(NewGLBMonitorUpdateCommand(deps));
    commands.push_back(NewGLBMonitorCommand(deps));
    commands.push_back(NewGLBMonitorDeleteCommand(deps));
    commands.push_back(NewGLBMonitorsCommand(deps));
    return commands;
}

}  // namespace plugin::commands::glb::monitor
