/*
 * Serves read-only region and VPC listings from the shared store, behind the VPC family's
 * authentication. Each handler first authenticates through Authorized, then checks the query's
 * version and generation with ReadGeneration, and only then reads the store; the first failure
 * becomes the response. VPC records carry underscore members (_region, _generation, _account) that
 * drive filtering, and VpcView builds each VPC's href from its region's endpoint so links lead
 * back to the region-scoped routes.
 */
#include "sandbox/vpc_api.h"

#include <cctype>

#include "sandbox/api_errors.h"
#include "sandbox/auth.h"
#include "sandbox/json_input.h"
#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

namespace {

// Checks the shape only: ten characters, dashes at positions 4 and 7, digits elsewhere. Whether
// the month or day exists is not checked.
bool IsVersionDate(const std::string& v) {
    if (v.size() != 10 || v[4] != '-' || v[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!std::isdigit(static_cast<unsigned char>(v[i]))) return false;
    }
    return true;
}

// Checks version and generation; returns the generation or 0 with `bad` set.
int ReadGeneration(const ApiRequest& req, ApiResponse& bad) {
    const std::string* version = req.Query("version");
    if (!version || !IsVersionDate(*version)) {
        bad = DnsError(400, "missing_version", "The query parameter 'version' is required in the form YYYY-MM-DD.");
        return 0;
    }
    const std::string* generation = req.Query("generation");
    // An absent generation means 1, which leaves 0 as the only failure value for callers to test.
    if (!generation) return 1;
    if (*generation == "1") return 1;
    if (*generation == "2") return 2;
    bad = DnsError(400, "invalid_generation", "The query parameter 'generation' must be 1 or 2.");
    return 0;
}

std::string RegionEndpoint(const ApiRequest& req, const std::string& region) {
    return req.base_url + "/vpc/" + region;
}

json VpcView(const ApiRequest& req, const json& vpc) {
    json out = PublicView(vpc);
    // The href has the form base_url/vpc/{region}/v1/vpcs/{id}, matching the region-scoped GetVpc
    // route registered below.
    out["href"] = RegionEndpoint(req, vpc.value("_region", "")) + "/v1/vpcs/" + vpc.value("id", "");
    return out;
}

// Built-in regions and VPCs are everyone's; preloaded ones may belong to one account.
bool Visible(const json& item, const std::string& account) {
    // An empty or missing _account marks a shared item. Otherwise only the matching account sees
    // it, and other accounts get the same 404 as for an item that does not exist.
    const std::string owner = item.value("_account", "");
    return owner.empty() || owner == account;
}

// Runs fn with the caller's account.
template <class Fn>
ApiResponse Authorized(AppContext& ctx, const ApiRequest& req, Fn fn) {
    ApiResponse denied;
    // On failure Authenticate fills `denied` and returns an empty result, so fn never runs without
    // an account.
    auto account = Authenticate(ctx, req, ApiFamily::kVpc, denied);
    if (!account) return denied;
    return fn(*account);
}

ApiResponse ListVpcs(AppContext& ctx, const ApiRequest& req, const std::string& region) {
    return Authorized(ctx, req, [&](const std::string& account) {
        ApiResponse bad;
        const int generation = ReadGeneration(req, bad);
        if (!generation) return bad;
        return ctx.store.Transact([&](json& s, bool&) {
            // A named region must exist and be visible to the caller, or the answer is 404, even
            // when VPCs carrying that _region are stored.
            if (!region.empty()) {
                bool known = false;
                for (const auto& r : s["regions"]) known = known || (r.value("name", "") == region && Visible(r, account));
                if (!known) return DnsError(404, "not_found", "The region '" + region + "' does not exist.");
            }
            json vpcs = json::array();
            for (const auto& v : s["vpcs"]) {
                // Generations are kept apart: a VPC stored without _generation matches neither 1
                // nor 2 and is never listed.
                if (v.value("_generation", 0) != generation || !Visible(v, account)) continue;
                if (!region.empty() && v.value("_region", "") != region) continue;
                vpcs.push_back(VpcView(req, v));
            }
            // total_count is the number of VPCs returned; limit and the first link are fixed at
            // 50.
            json body = {{"vpcs", vpcs}, {"limit", 50}, {"total_count", vpcs.size()},
                         {"first", {{"href", req.base_url + req.path + "?limit=50"}}}};
            return JsonAnswer(200, body.dump());
        });
    });
}

ApiResponse GetVpc(AppContext& ctx, const ApiRequest& req, const std::string& region, const std::string& id) {
    return Authorized(ctx, req, [&](const std::string& account) {
        ApiResponse bad;
        const int generation = ReadGeneration(req, bad);
        if (!generation) return bad;
        return ctx.store.Transact([&](json& s, bool&) {
            for (const auto& v : s["vpcs"]) {
                // The first VPC with this id that matches generation, visibility and, when given,
                // region is returned. An empty region comes from the unscoped /v1/vpcs/{id} route.
                if (v.value("id", "") != id || v.value("_generation", 0) != generation || !Visible(v, account)) continue;
                if (!region.empty() && v.value("_region", "") != region) continue;
                return JsonAnswer(200, VpcView(req, v).dump());
            }
            return DnsError(404, "not_found", "VPC not found: " + id);
        });
    });
}

}  // namespace

void AddVpcRoutes(Router& router, AppContext& ctx) {
    router.Add("GET", "/v1/regions", [&ctx](const ApiRequest& req, const PathParams&) {
        return Authorized(ctx, req, [&](const std::string& account) {
            ApiResponse bad;
            // The generation is validated but not used, because the region list is the same for
            // both generations.
            if (!ReadGeneration(req, bad)) return bad;
            json regions = ctx.store.Read([&](const json& s) {
                json out = json::array();
                for (const auto& r : s["regions"]) {
                    if (!Visible(r, account)) continue;
                    const std::string name = r.value("name", "");
                    out.push_back({{"name", name},
                                   {"endpoint", RegionEndpoint(req, name)},
                                   {"href", req.base_url + "/v1/regions/" + name},
                                   {"status", r.value("status", "available")}});
                }
                return out;
            });
            return JsonAnswer(200, json{{"regions", regions}}.dump());
        });
    });
    // Root routes pass an empty region, which turns off the region check and filter; the
    // /vpc/{region} routes pass the region from the path.
    router.Add("GET", "/v1/vpcs", [&ctx](const ApiRequest& r, const PathParams&) { return ListVpcs(ctx, r, ""); });
    router.Add("GET", "/v1/vpcs/{id}",
               [&ctx](const ApiRequest& r, const PathParams& p) { return GetVpc(ctx, r, "", p.at("id")); });
    router.Add("GET", "/vpc/{region}/v1/vpcs",
               [&ctx](const ApiRequest& r, const PathParams& p) { return ListVpcs(ctx, r, p.at("region")); });
    router.Add("GET", "/vpc/{region}/v1/vpcs/{id}", [&ctx](const ApiRequest& r, const PathParams& p) {
        return GetVpc(ctx, r, p.at("region"), p.at("id"));
    });
}

}  // namespace sandbox
