/*
 * Adds the sandbox's /_sandbox control routes to a router: reading and clearing the request log,
 * adding, listing and clearing injected faults, setting the rate limit, preloading state, logging
 * in a test account, revoking and listing tokens, and viewing the stored state. Each handler that
 * takes a body reads it through ReadBody first. Changes to stored state run inside
 * ctx.store.Transact, where the handler sets changed to say whether it altered the state. The log,
 * fault injector, limiter and context are captured by reference, so they must outlive the router's
 * handlers.
 */
#include "sandbox/admin_api.h"

#include "sandbox/api_errors.h"
#include "sandbox/iam_api.h"
#include "sandbox/json_input.h"
#include "sandbox/preload.h"

namespace sandbox {

using nlohmann::json;

namespace {

// An empty body counts as an empty object, so a POST with no body reaches the handler with
// defaults. On a parse failure, bad already holds a 400 built from the parser's message, and
// callers return it unchanged.
bool ReadBody(const ApiRequest& req, json& body, ApiResponse& bad) {
    if (req.body.empty()) {
        body = json::object();
        return true;
    }
    std::string error;
    if (!ParseJsonObject(req.body, body, error)) {
        bad = AdminError(400, error);
        return false;
    }
    return true;
}

}  // namespace

void AddAdminRoutes(Router& router, AppContext& ctx, RequestLog& log, FaultInjector& faults, RateLimiter& limiter) {
    router.Add("GET", "/_sandbox/requests", [&log](const ApiRequest&, const PathParams&) {
        return JsonAnswer(200, json{{"requests", log.Entries()}}.dump());
    });
    router.Add("DELETE", "/_sandbox/requests", [&log](const ApiRequest&, const PathParams&) {
        log.Clear();
        return NoContent();
    });
    router.Add("POST", "/_sandbox/faults", [&faults](const ApiRequest& req, const PathParams&) {
        json body;
        ApiResponse bad;
        if (!ReadBody(req, body, bad)) return bad;
        std::string error;
        if (!faults.Add(body, error)) return AdminError(400, error);
        return JsonAnswer(201, json{{"faults", faults.List()}}.dump());
    });
    router.Add("GET", "/_sandbox/faults", [&faults](const ApiRequest&, const PathParams&) {
        return JsonAnswer(200, json{{"faults", faults.List()}}.dump());
    });
    router.Add("DELETE", "/_sandbox/faults", [&faults](const ApiRequest&, const PathParams&) {
        faults.Clear();
        return NoContent();
    });
    // Shared by the POST and GET routes so both answer with the same body. The POST handler
    // captures it by value, and the copy still refers to the same limiter.
    auto limit_answer = [&limiter] { return JsonAnswer(200, json{{"per_second", limiter.PerSecond()}}.dump()); };
    router.Add("POST", "/_sandbox/rate-limit", [&limiter, limit_answer](const ApiRequest& req, const PathParams&) {
        json body;
        ApiResponse bad;
        if (!ReadBody(req, body, bad)) return bad;
        std::optional<std::int64_t> per_second;
        std::string error;
        if (!OptInt(body, "per_second", per_second, error)) return AdminError(400, error);
        // A missing per_second is rejected along with one out of range: -1 and 100001 both give
        // 400, while 0 is accepted and switches the limit off.
        if (!per_second || *per_second < 0 || *per_second > 100000) {
            return AdminError(400, "per_second must be a whole number from 0 (off) to 100000.");
        }
        limiter.Set(*per_second);
        return limit_answer();
    });
    router.Add("GET", "/_sandbox/rate-limit",
               [limit_answer](const ApiRequest&, const PathParams&) { return limit_answer(); });
    router.Add("DELETE", "/_sandbox/rate-limit", [&limiter](const ApiRequest&, const PathParams&) {
        limiter.Set(0);
        return NoContent();
    });
    router.Add("POST", "/_sandbox/preload", [&ctx](const ApiRequest& req, const PathParams&) {
        json body;
        ApiResponse bad;
        if (!ReadBody(req, body, bad)) return bad;
        const auto now = ctx.now();
        // now is read once before the transaction and handed to Preload. changed is set only after
        // Preload succeeds, so a failed preload returns its 400 with changed still false.
        return ctx.store.Transact([&](json& s, bool& changed) {
            json created;
            std::string error;
            if (!Preload(s, body, now, created, error)) return AdminError(400, error);
            changed = true;
            return JsonAnswer(201, created.dump());
        });
    });
    router.Add("POST", "/_sandbox/login", [&ctx](const ApiRequest& req, const PathParams&) {
        json body;
        ApiResponse bad;
        if (!ReadBody(req, body, bad)) return bad;
        TestLogin login;
        std::optional<std::string> account, owner;
        std::optional<std::int64_t> expires, refresh_expires;
        std::string error;
        // The four optional fields are read in this order, and the first bad one stops the
        // reading, its message becoming the 400. Absent account and owner become empty strings.
        // The has_ flags record whether a lifetime was given, so an explicit 0 differs from none.
        if (!OptString(body, "account", account, error) || !OptString(body, "owner", owner, error) ||
            !OptInt(body, "expires_in", expires, error) || !OptInt(body, "refresh_expires_in", refresh_expires, error)) {
            return AdminError(400, error);
        }
        login.account_name = account.value_or("");
        login.owner = owner.value_or("");
        if (expires) {
            login.access_seconds = *expires;
            login.has_access_seconds = true;
        }
        if (refresh_expires) {
            login.refresh_seconds = *refresh_expires;
            login.has_refresh_seconds = true;
        }
        // The identity endpoint's URL is built from this request's own base URL plus /identity.
        return LoginTestAccount(ctx, login, req.base_url + "/identity");
    });
    router.Add("POST", "/_sandbox/tokens/revoke", [&ctx](const ApiRequest& req, const PathParams&) {
        json body;
        ApiResponse bad;
        if (!ReadBody(req, body, bad)) return bad;
        // A missing account_id reads as the empty string and is passed to RevokeAccessTokens as it
        // is.
        const std::string account = body.value("account_id", "");
        return ctx.store.Transact([&](json& s, bool& changed) {
            const int n = RevokeAccessTokens(s, account);
            // changed is true only when at least one token was revoked, so a call that revokes
            // nothing still answers 200 with a count of 0.
            changed = n > 0;
            return JsonAnswer(200, json{{"revoked", n}}.dump());
        });
    });
    router.Add("GET", "/_sandbox/tokens/issued", [&ctx](const ApiRequest&, const PathParams&) {
        return JsonAnswer(200, json{{"tokens", ctx.issued->All()}}.dump());
    });
    router.Add("GET", "/_sandbox/state", [&ctx](const ApiRequest&, const PathParams&) {
        // The view is a copy with the tokens and signing_key entries erased, so neither appears in
        // the answer while the store keeps both.
        json view = ctx.store.Read([](const json& s) {
            json copy = s;
            copy.erase("tokens");
            copy.erase("signing_key");
            return copy;
        });
        return JsonAnswer(200, view.dump());
    });
}

}  // namespace sandbox
