#pragma once
// Test controls under /_sandbox, only with the admin token (header
// X-Sandbox-Admin-Token): the request log, preloading, faults, the rate
// limit, first tokens for test accounts and token revocation.
#include "sandbox/app_context.h"
#include "sandbox/faults.h"
#include "sandbox/rate_limit.h"
#include "sandbox/request_log.h"
#include "sandbox/router.h"

namespace sandbox {

inline constexpr const char* kAdminPrefix = "/_sandbox/";

void AddAdminRoutes(Router& router, AppContext& ctx, RequestLog& log, FaultInjector& faults, RateLimiter& limiter);

}  // namespace sandbox
