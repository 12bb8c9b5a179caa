#pragma once
// The whole sandbox behind one call: routes a request to IAM, the resource
// controller and manager, the DNS Services API, the VPC API or the test
// controls, logs it and applies the rate limit and injected faults.
#include <functional>
#include <string>

#include "sandbox/app_context.h"
#include "sandbox/faults.h"
#include "sandbox/rate_limit.h"
#include "sandbox/request_log.h"
#include "sandbox/router.h"

namespace sandbox {

class SandboxApp {
public:
    SandboxApp(StateStore& store, std::string admin_token, TokenLifetimes lifetimes = {},
               std::function<std::int64_t()> now = nullptr);

    ApiResponse Handle(const ApiRequest& req);

    RequestLog& log() { return log_; }
    FaultInjector& faults() { return faults_; }
    RateLimiter& limiter() { return limiter_; }
    AppContext& context() { return ctx_; }

private:
    ApiResponse Route(const Router& router, const ApiRequest& req);
    std::string TokenState(const ApiRequest& req) const;

    AppContext ctx_;
    RequestLog log_;
    FaultInjector faults_;
    RateLimiter limiter_;
    Router api_;
    Router admin_;
};

}  // namespace sandbox
