#include "plugin/commands/glb/monitor/monitor_commands.h"

namespace plugin::commands::glb::monitor {

command::CommandList GLBMonitorCommands() {
    // A new command is one more line here.
    static constexpr const command::CommandInfo* kCommands[] = {
        &kGLBMonitorCreate,
        &kGLBMonitorUpdate,
        &kGLBMonitor,
        &kGLBMonitorDelete,
        &kGLBMonitors,
    };
    return kCommands;
}

}  // namespace plugin::commands::glb::monitor
