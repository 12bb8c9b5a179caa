/*
 * Turns each request into one answer. Paths under the admin prefix go to the admin router after an
 * admin token check. Every other path may be replaced or delayed by an injected fault, and
 * otherwise goes to the API router. Both routers are filled once in the constructor with handlers
 * that share one context, so every API sees the same store, clock and issued-token list. Non-admin
 * requests are logged with their status and the caller's token state.
 */
#include "sandbox/sandbox_app.h"

#include <exception>
#include <iostream>

#include "sandbox/admin_api.h"
#include "sandbox/api_errors.h"
#include "sandbox/auth.h"
#include "sandbox/dns_api.h"
#include "sandbox/iam_api.h"
#include "sandbox/resource_controller.h"
#include "sandbox/text_util.h"
#include "sandbox/vpc_api.h"

namespace sandbox {

SandboxApp::SandboxApp(StateStore& store, std::string admin_token, TokenLifetimes lifetimes,
                       std::function<std::int64_t()> now)
    : ctx_{store, lifetimes, now ? std::move(now) : std::function<std::int64_t()>(NowSeconds), std::move(admin_token),
            std::make_shared<IssuedTokens>()} {
    AddIamRoutes(api_, ctx_);
    AddResourceControllerRoutes(api_, ctx_);
    AddZoneRoutes(api_, ctx_);
    AddRecordRoutes(api_, ctx_);
    AddPermittedNetworkRoutes(api_, ctx_);
    AddGlbRoutes(api_, ctx_);
    AddVpcRoutes(api_, ctx_);
    AddAdminRoutes(admin_, ctx_, log_, faults_);
}

ApiResponse SandboxApp::Route(const Router& router, const ApiRequest& req) {
    Handler handler;
    PathParams params;
    // Find fills handler and params only for kFound; the other two outcomes answer here in the DNS
    // error format.
    switch (router.Find(req, handler, params)) {
        case Router::Outcome::kNoRoute:
            return DnsError(404, "not_found", "No API answers " + req.method + " " + req.path + ".");
        case Router::Outcome::kWrongMethod:
            return DnsError(405, "method_not_allowed", "The method " + req.method + " is not allowed on " + req.path + ".");
        case Router::Outcome::kFound:
            break;
    }
    try {
        return handler(req, params);
    } catch (const std::exception& e) {
        // A handler fault must not take the server down; the client gets a 500.
        std::cerr << "quillmere-sandbox: " << req.method << " " << req.path << ": " << e.what() << std::endl;
        return DnsError(500, "internal_error", "The sandbox failed to handle the request.");
    }
}

std::string SandboxApp::TokenState(const ApiRequest& req) const {
    std::string token = StripBearer(req.Header("Authorization"));
    if (token.empty()) token = StripBearer(req.Header("X-Auth-User-Token"));
    if (token.empty()) return "none";
    // StripBearer leaves a "Basic ..." value whole, so it arrives here as a non-empty token; it is
    // reported as basic and never looked up.
    if (ToLower(req.Header("Authorization")).rfind("basic ", 0) == 0) return "basic";
    std::string account;
    const auto now = ctx_.now();
    // The token is looked up only as an access token, under a shared read of the store, so a
    // refresh token sent here reads as unknown.
    switch (ctx_.store.Read([&](const nlohmann::json& s) { return CheckToken(s, token, "access", now, account); })) {
        case TokenStatus::kValid: return "valid";
        case TokenStatus::kExpired: return "expired";
        case TokenStatus::kUnknown: return "unknown";
    }
    return "unknown";
}

ApiResponse SandboxApp::Handle(const ApiRequest& req) {
    if (req.path.rfind(kAdminPrefix, 0) == 0) {
        // Health answers before the admin check, so it works without the admin token.
        if (req.path == "/_sandbox/health") return JsonAnswer(200, R"({"status":"ok"})");
        if (!IsAdmin(ctx_, req)) return AdminError(401, "The admin token is missing or wrong.");
        return Route(admin_, req);
    }
    ApiResponse answer;
    // A delay fault still runs the real handler and only adds the wait. Any other kind replaces
    // the answer with its canned status, body and type, and close also asks the transport to cut
    // the answer short.
    if (auto fault = faults_.Take(req.method, req.path, req.raw_query)) {
        if (fault->kind == "delay") {
            answer = Route(api_, req);
            answer.delay_ms = fault->delay_ms;
        } else {
            answer.status = fault->status;
            answer.body = fault->body;
            answer.content_type = fault->content_type;
            if (fault->kind == "close") answer.action = TransportAction::kCloseMidAnswer;
        }
    } else {
        answer = Route(api_, req);
    }
    // Logging happens after the answer is chosen, so injected faults are logged with their own
    // status; admin requests returned earlier and are not logged.
    log_.Add(req, answer.status, TokenState(req));
    return answer;
}

}  // namespace sandbox
