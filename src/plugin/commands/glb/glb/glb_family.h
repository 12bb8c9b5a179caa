#pragma once
// The GLB family of the command flow: its messages, its
// service calls (a GLB belongs to a zone: the first argument) and the
// members the service owns.
#include "plugin/command/family_commands.h"
#include "plugin/models/glbs.h"

namespace plugin::commands::glb::glb {

using Family = command::Family<models::LoadBalancer, models::LoadBalancers>;
const Family& GLBFamily();

}  // namespace plugin::commands::glb::glb
