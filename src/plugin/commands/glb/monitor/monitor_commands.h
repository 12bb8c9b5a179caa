#pragma once
// The GLB health monitor commands of one DNS Services instance.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::glb::monitor {

std::unique_ptr<command::BaseCommand> NewGLBMonitorCreateCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBMonitorCreate;
std::unique_ptr<command::BaseCommand> NewGLBMonitorUpdateCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBMonitorUpdate;
std::unique_ptr<command::BaseCommand> NewGLBMonitorCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBMonitor;
std::unique_ptr<command::BaseCommand> NewGLBMonitorDeleteCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBMonitorDelete;
std::unique_ptr<command::BaseCommand> NewGLBMonitorsCommand(command::Dependencies& deps);
extern const command::CommandInfo kGLBMonitors;

// All of them, in registration order: the order of the listing, the
// metadata and the command reference.
command::CommandList GLBMonitorCommands();

}  // namespace plugin::commands::glb::monitor
