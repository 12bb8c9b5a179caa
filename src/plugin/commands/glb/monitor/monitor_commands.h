#pragma once
// The GLB health monitor commands of one DNS Services instance.
#include <memory>
#include <vector>

#include "plugin/command/base.h"

namespace plugin::commands::glb::monitor {

std::unique_ptr<command::BaseCommand> NewGLBMonitorCreateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBMonitorUpdateCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBMonitorCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBMonitorDeleteCommand(command::Dependencies& deps);
std::unique_ptr<command::BaseCommand> NewGLBMonitorsCommand(command::Dependencies& deps);

// All of them, in registration order.
std::vector<std::unique_ptr<command::BaseCommand>> NewGLBMonitorCommands(command::Dependencies& deps);

}  // namespace plugin::commands::glb::monitor
