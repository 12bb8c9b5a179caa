#pragma once
// The read-only VPC API: /v1/regions and /v1/vpcs of both generations. Each
// region's endpoint points back at the sandbox under /vpc/{region}, where
// the VPCs of that region are served; /v1/vpcs at the root serves them all.
#include "sandbox/app_context.h"
#include "sandbox/router.h"

namespace sandbox {

void AddVpcRoutes(Router& router, AppContext& ctx);

}  // namespace sandbox
