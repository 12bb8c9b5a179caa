#pragma once
// The monitor family of the command flow: its messages, its
// service calls and the members the service owns.
#include "plugin/command/family_commands.h"
#include "plugin/models/glbs.h"

namespace plugin::commands::glb::monitor {

using Family = command::Family<models::LoadBalancerMonitor, models::LoadBalancerMonitors>;
const Family& MonitorFamily();

}  // namespace plugin::commands::glb::monitor
