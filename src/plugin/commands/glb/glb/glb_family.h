#pragma once
// The GLB family of the load-balancing command flow: its messages, its
// service calls (a GLB belongs to a zone: the first argument) and the
// members the service owns.
#include "plugin/commands/glb/flow/lb_flow.h"
#include "plugin/models/glbs.h"

namespace plugin::commands::glb::glb {

using Family = flow::LBFamily<models::LoadBalancer, models::LoadBalancers>;
const Family& GLBFamily();

}  // namespace plugin::commands::glb::glb
