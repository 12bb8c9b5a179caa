#pragma once
// The pool family of the command flow: its messages, its
// service calls and the members the service owns.
#include "plugin/command/family_commands.h"
#include "plugin/models/glbs.h"

namespace plugin::commands::glb::pool {

using Family = command::Family<models::LoadBalancerPool, models::LoadBalancerPools>;
const Family& PoolFamily();

}  // namespace plugin::commands::glb::pool
