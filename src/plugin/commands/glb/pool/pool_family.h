#pragma once
// The pool family of the load-balancing command flow: its messages, its
// service calls and the members the service owns.
#include "plugin/commands/glb/flow/lb_flow.h"
#include "plugin/models/glbs.h"

namespace plugin::commands::glb::pool {

using Family = flow::LBFamily<models::LoadBalancerPool, models::LoadBalancerPools>;
const Family& PoolFamily();

}  // namespace plugin::commands::glb::pool
