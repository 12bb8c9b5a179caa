#pragma once
// The monitor family of the load-balancing command flow: its messages, its
// service calls and the members the service owns.
#include "plugin/commands/glb/flow/lb_flow.h"
#include "plugin/models/glbs.h"

namespace plugin::commands::glb::monitor {

using Family = flow::LBFamily<models::LoadBalancerMonitor, models::LoadBalancerMonitors>;
const Family& MonitorFamily();

}  // namespace plugin::commands::glb::monitor
