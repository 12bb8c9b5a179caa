/*
 * Checks the bearer token of an API request against the tokens held in the state store, and builds
 * the 401 answer in the error shape of the caller's API family; it also compares the admin header
 * with the configured admin token.
 */
#include "sandbox/auth.h"

#include "sandbox/api_errors.h"
#include "sandbox/text_util.h"

namespace sandbox {

namespace {

// The resource controller family gets the RcError shape with code unauthorized; DNS and VPC both
// get the DnsError shape with not_authorized.
ApiResponse Unauthorized(ApiFamily family, const std::string& message) {
    ApiResponse r = family == ApiFamily::kResourceController ? RcError(401, "unauthorized", message)
                                                             : DnsError(401, "not_authorized", message);
    r.headers["WWW-Authenticate"] = "Bearer";
    return r;
}

}  // namespace

std::optional<std::string> Authenticate(const AppContext& ctx, const ApiRequest& req, ApiFamily family,
                                        ApiResponse& denied) {
    std::string token = StripBearer(req.Header("Authorization"));
    // Only the VPC family falls back to X-Auth-User-Token, and only when Authorization gave no
    // token.
    if (token.empty() && family == ApiFamily::kVpc) token = StripBearer(req.Header("X-Auth-User-Token"));
    if (token.empty()) {
        denied = Unauthorized(family, "The request has no IAM access token.");
        return std::nullopt;
    }
    std::string account;
    const auto now = ctx.now();
    const TokenStatus status =
        ctx.store.Read([&](const nlohmann::json& s) { return CheckToken(s, token, "access", now, account); });
    if (status == TokenStatus::kExpired) {
        denied = Unauthorized(family, "The IAM access token has expired.");
        return std::nullopt;
    }
    if (status != TokenStatus::kValid) {
        denied = Unauthorized(family, "The IAM access token is not valid.");
        return std::nullopt;
    }
    return account;
}

bool IsAdmin(const AppContext& ctx, const ApiRequest& req) {
    const std::string given = req.Header("X-Sandbox-Admin-Token");
    // An empty configured admin token turns every admin request away.
    return !given.empty() && !ctx.admin_token.empty() && ConstantTimeEquals(given, ctx.admin_token);
}

}  // namespace sandbox
