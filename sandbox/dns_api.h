#pragma once
// The DNS Services API v1 under /v1/instances/{instance_id}: zones,
// resource records, permitted networks, and global load balancing.
#include "sandbox/app_context.h"
#include "sandbox/router.h"

namespace sandbox {

void AddZoneRoutes(Router& router, AppContext& ctx);
void AddRecordRoutes(Router& router, AppContext& ctx);
void AddPermittedNetworkRoutes(Router& router, AppContext& ctx);
void AddGlbRoutes(Router& router, AppContext& ctx);

inline constexpr std::int64_t kDefaultPageSize = 200;
inline constexpr std::int64_t kMaxPageSize = 1000;

}  // namespace sandbox
