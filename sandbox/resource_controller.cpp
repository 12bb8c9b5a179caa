/*
 * Serves the resource controller's instance and resource group routes over the shared JSON state.
 * Each handler authenticates through WithCaller, then reads through ctx.store.Read or works inside
 * ctx.store.Transact, setting `changed` only when it alters the state. Every lookup is limited to
 * the caller's account. MakeInstance builds new instances, and RemoveInstanceData deletes an
 * instance's zones with their records, permitted networks and load balancers, along with its
 * monitors and pools. AddResourceControllerRoutes captures ctx by reference, so ctx must outlive
 * the router.
 */
#include "sandbox/resource_controller.h"

#include "sandbox/api_errors.h"
#include "sandbox/auth.h"
#include "sandbox/catalog.h"
#include "sandbox/json_input.h"
#include "sandbox/paging.h"
#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

namespace {

// Both the default page size and the largest one accepted.
constexpr std::int64_t kMaxInstancesPerPage = 100;

// For "crn:v1:x:public:..." the colons after "crn" sit at 6 and 8, giving "x"; a non-CRN target or
// an empty third field falls back to the default name.
std::string CloudNameOf(const std::string& target) {
    // The cloud-name field of a CRN target; production otherwise.
    if (target.rfind("crn:", 0) == 0) {
        size_t a = target.find(':', 4);
        size_t b = a == std::string::npos ? a : target.find(':', a + 1);
        if (b != std::string::npos && b > a + 1) return target.substr(a + 1, b - a - 1);
    }
    return "skyvane";
}

// Linear scan; both id and account must match exactly.
const json* FindGroup(const json& state, const std::string& id, const std::string& account) {
    for (const auto& g : state["resource_groups"]) {
        if (g.value("id", "") == id && g.value("account_id", "") == account) return &g;
    }
    return nullptr;
}

// On failure returns the response Authenticate filled in; otherwise runs `fn` with the caller's
// account id.
template <class Fn>
ApiResponse WithCaller(AppContext& ctx, const ApiRequest& req, Fn fn) {
    ApiResponse denied;
    auto account = Authenticate(ctx, req, ApiFamily::kResourceController, denied);
    if (!account) return denied;
    return fn(*account);
}

ApiResponse ListInstances(AppContext& ctx, const ApiRequest& req) {
    return WithCaller(ctx, req, [&](const std::string& account) {
        std::int64_t limit = kMaxInstancesPerPage, start = 0;
        if (const auto* v = req.Query("limit")) {
            // A limit outside 1..100 is rejected with 400 rather than clamped.
            if (!ParseCount(*v, limit) || limit < 1 || limit > kMaxInstancesPerPage) {
                return RcError(400, "invalid_limit", "The limit must be a whole number from 1 to 100.");
            }
        }
        if (const auto* v = req.Query("start")) {
            if (!ParseCount(*v, start)) return RcError(400, "invalid_start", "The start token is not valid.");
        }
        // Each of these given in the query must equal the instance's field exactly; filters not
        // given are ignored.
        static const char* const kFilters[] = {"guid", "name", "resource_group_id", "resource_id", "resource_plan_id",
                                               "type", "sub_type"};
        // Only the matching public views are collected inside Read; paging is done on the copy
        // afterwards.
        std::vector<json> matches = ctx.store.Read([&](const json& s) {
            std::vector<json> out;
            for (const auto& inst : s["instances"]) {
                if (inst.value("account_id", "") != account) continue;
                bool keep = true;
                for (const char* f : kFilters) {
                    const auto* want = req.Query(f);
                    if (want && inst.value(f, "") != *want) keep = false;
                }
                if (keep) out.push_back(PublicView(inst));
            }
            return out;
        });
        json page = json::array();
        // A start at or past the number of matches yields an empty page with rows_count 0.
        for (std::int64_t i = start; i < static_cast<std::int64_t>(matches.size()) && i < start + limit; ++i) {
            page.push_back(matches[static_cast<size_t>(i)]);
        }
        json body = {{"rows_count", page.size()}, {"resources", page}, {"next_url", nullptr}};
        // With 250 matches and limit 100, start 100 gives next_url start=200; at start 200, 300 is
        // not below 250, so next_url stays null.
        if (start + limit < static_cast<std::int64_t>(matches.size())) {
            std::string next = "/v2/resource_instances?";
            for (const char* f : kFilters) {
                // Filter values are percent-encoded again, and each pair ends with '&' before
                // limit is appended.
                if (const auto* v = req.Query(f)) next += std::string(f) + "=" + PercentEncode(*v) + "&";
            }
            next += "limit=" + std::to_string(limit) + "&start=" + std::to_string(start + limit);
            body["next_url"] = next;
        }
        return JsonAnswer(200, body.dump());
    });
}

ApiResponse CreateInstance(AppContext& ctx, const ApiRequest& req) {
    return WithCaller(ctx, req, [&](const std::string& account) {
        json in;
        std::string error;
        if (!ParseJsonObject(req.body, in, error)) return RcError(400, "invalid_body", error);
        std::optional<std::string> name, target, group, plan;
        std::optional<bool> allow_cleanup;
        std::optional<std::vector<std::string>> tags;
        std::optional<json> parameters;
        if (!OptString(in, "name", name, error) || !OptString(in, "target", target, error) ||
            !OptString(in, "resource_group", group, error) || !OptString(in, "resource_plan_id", plan, error) ||
            !OptBool(in, "allow_cleanup", allow_cleanup, error) || !OptStringList(in, "tags", tags, error) ||
            !OptObject(in, "parameters", parameters, error)) {
            return RcError(400, "invalid_body", error);
        }
        // Checked in this order, so the first missing or empty member is the one reported.
        for (auto [field, value] : {std::pair{"name", &name}, std::pair{"target", &target},
                                    std::pair{"resource_group", &group}, std::pair{"resource_plan_id", &plan}}) {
            if (!*value || (*value)->empty()) {
                return RcError(400, "missing_field", std::string("The member '") + field + "' is required.");
            }
        }
        // The plan is checked against the catalog before the transaction; the group can only be
        // checked inside it, since groups live in the state.
        if (!FindPlan(*plan)) {
            return RcError(400, "invalid_plan", "The plan '" + *plan + "' does not exist in the catalog.");
        }
        // Taken once, so created_at, updated_at and the first plan_history entry carry the same
        // time.
        const auto now = ctx.now();
        return ctx.store.Transact([&](json& s, bool& changed) {
            const json* g = FindGroup(s, *group, account);
            if (!g) {
                return RcError(400, "invalid_resource_group",
                               "The resource group '" + *group + "' does not exist in the account.");
            }
            json inst = MakeInstance(NewUuid(), *name, account, *g, *plan, *target, now);
            // Applied after MakeInstance so that given values replace its defaults.
            if (allow_cleanup) inst["allow_cleanup"] = *allow_cleanup;
            if (parameters) inst["parameters"] = *parameters;
            s["instances"].push_back(inst);
            changed = true;
            return JsonAnswer(201, PublicView(inst).dump());
        });
    });
}

ApiResponse GetInstance(AppContext& ctx, const ApiRequest& req, const std::string& id) {
    return WithCaller(ctx, req, [&](const std::string& account) {
        // Runs inside Transact but leaves `changed` untouched, so a read never marks the state
        // altered.
        return ctx.store.Transact([&](json& s, bool&) {
            json* inst = FindInstance(s, id, account);
            if (!inst) return RcError(404, "not_found", "Instance '" + id + "' was not found.");
            return JsonAnswer(200, PublicView(*inst).dump());
        });
    });
}

ApiResponse UpdateInstance(AppContext& ctx, const ApiRequest& req, const std::string& id) {
    return WithCaller(ctx, req, [&](const std::string& account) {
        json in;
        std::string error;
        if (!ParseJsonObject(req.body, in, error)) return RcError(400, "invalid_body", error);
        std::optional<std::string> name, plan;
        std::optional<bool> allow_cleanup;
        std::optional<json> parameters;
        if (!OptString(in, "name", name, error) || !OptString(in, "resource_plan_id", plan, error) ||
            !OptBool(in, "allow_cleanup", allow_cleanup, error) || !OptObject(in, "parameters", parameters, error)) {
            return RcError(400, "invalid_body", error);
        }
        // An empty name is rejected before the store is touched; an absent name leaves the current
        // one.
        if (name && name->empty()) return RcError(400, "invalid_name", "The instance name cannot be empty.");
        const auto now = ctx.now();
        return ctx.store.Transact([&](json& s, bool& changed) {
            json* inst = FindInstance(s, id, account);
            if (!inst) return RcError(404, "not_found", "Instance '" + id + "' was not found.");
            if (plan) {
                const PlanInfo* p = FindPlan(*plan);
                if (!p) return RcError(400, "invalid_plan", "The plan '" + *plan + "' does not exist in the catalog.");
                // The new plan must belong to the instance's service, compared with its stored
                // resource_id.
                if (p->service_id != (*inst)["resource_id"]) {
                    return RcError(400, "invalid_plan", "The plan '" + *plan + "' belongs to another service.");
                }
                // The plan history grows only when the plan really changes; a PATCH with the
                // current plan adds nothing.
                if ((*inst)["resource_plan_id"] != *plan) {
                    (*inst)["resource_plan_id"] = *plan;
                    (*inst)["plan_history"].push_back({{"resource_plan_id", *plan}, {"start_date", Rfc3339(now)}});
                }
            }
            if (name) (*inst)["name"] = *name;
            if (allow_cleanup) (*inst)["allow_cleanup"] = *allow_cleanup;
            if (parameters) (*inst)["parameters"] = *parameters;
            (*inst)["updated_at"] = Rfc3339(now);
            (*inst)["last_operation"] = {{"type", "update"}, {"state", "succeeded"}, {"async", false},
                                         {"description", "Completed update instance operation"}};
            // Set for every PATCH that reaches here, even one with no members, since updated_at
            // and last_operation always change.
            changed = true;
            return JsonAnswer(200, PublicView(*inst).dump());
        });
    });
}

ApiResponse DeleteInstance(AppContext& ctx, const ApiRequest& req, const std::string& id) {
    return WithCaller(ctx, req, [&](const std::string& account) {
        return ctx.store.Transact([&](json& s, bool& changed) {
            json* inst = FindInstance(s, id, account);
            if (!inst) return RcError(404, "not_found", "Instance '" + id + "' was not found.");
            // `id` may be a guid or a CRN; the guid is what erasing and cleanup go by.
            const std::string guid = inst->value("guid", "");
            auto& list = s["instances"];
            // Only the first instance with this guid is erased; the loop breaks because the
            // iterator is invalid after erase.
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->value("guid", "") == guid) {
                    list.erase(it);
                    break;
                }
            }
            // Dependent data goes after the instance, in the same transaction.
            RemoveInstanceData(s, guid);
            changed = true;
            return NoContent();
        });
    });
}

ApiResponse ListGroups(AppContext& ctx, const ApiRequest& req) {
    return WithCaller(ctx, req, [&](const std::string& account) {
        const auto* wanted = req.Query("account_id");
        // An account_id filter that is given and not empty must be the caller's own; otherwise
        // 403.
        if (wanted && !wanted->empty() && *wanted != account) {
            return RcError(403, "forbidden", "You are not authorized to list the resource groups of account '" +
                                                 *wanted + "'.");
        }
        json resources = ctx.store.Read([&](const json& s) {
            json out = json::array();
            for (const auto& g : s["resource_groups"]) {
                if (g.value("account_id", "") == account) out.push_back(g);
            }
            return out;
        });
        return JsonAnswer(200, json{{"resources", resources}}.dump());
    });
}

ApiResponse GetGroup(AppContext& ctx, const ApiRequest& req, const std::string& id) {
    return WithCaller(ctx, req, [&](const std::string& account) {
        return ctx.store.Transact([&](json& s, bool&) {
            const json* g = FindGroup(s, id, account);
            if (!g) return RcError(404, "not_found", "Resource group '" + id + "' was not found.");
            return JsonAnswer(200, g->dump());
        });
    });
}

}  // namespace

// Returns the first instance of the account whose guid or CRN equals `id`, or null.
json* FindInstance(json& state, const std::string& id, const std::string& account) {
    for (auto& inst : state["instances"]) {
        if (inst.value("account_id", "") != account) continue;
        if (inst.value("guid", "") == id || inst.value("crn", "") == id) return &inst;
    }
    return nullptr;
}

// The id and crn are the same string, of the form
// "crn:v1:<cloud>:public:<service>:global:a/<account>:<guid>::". resource_id is empty when the
// plan is not in the catalog.
json MakeInstance(const std::string& guid, const std::string& name, const std::string& account, const json& group,
                  const std::string& plan_id, const std::string& target, std::int64_t now) {
    const PlanInfo* plan = FindPlan(plan_id);
    const std::string crn = "crn:v1:" + CloudNameOf(target) + ":public:" + kServiceName + ":global:a/" + account +
                            ":" + guid + "::";
    const std::string url = "/v2/resource_instances/" + guid;
    return {{"id", crn},
            {"guid", guid},
            {"crn", crn},
            {"url", url},
            {"name", name},
            {"region_id", "global"},
            {"account_id", account},
            {"resource_plan_id", plan_id},
            {"resource_group_id", group.value("id", "")},
            {"resource_group_crn", group.value("crn", "")},
            {"target_crn", target},
            {"resource_id", plan ? plan->service_id : ""},
            {"state", "active"},
            {"type", "service_instance"},
            {"allow_cleanup", false},
            {"locked", false},
            {"last_operation",
             {{"type", "create"}, {"state", "succeeded"}, {"async", false},
              {"description", "Completed create instance operation"}}},
            {"dashboard_url", ""},
            {"plan_history", json::array({{{"resource_plan_id", plan_id}, {"start_date", Rfc3339(now)}}})},
            {"resource_aliases_url", url + "/resource_aliases"},
            {"resource_bindings_url", url + "/resource_bindings"},
            {"resource_keys_url", url + "/resource_keys"},
            {"created_at", Rfc3339(now)},
            {"updated_at", Rfc3339(now)}};
}

// Zone ids are gathered before any erasing, because records, networks and load balancers are
// matched to them after their zones are gone.
void RemoveInstanceData(json& state, const std::string& instance_guid) {
    std::vector<std::string> zones;
    for (const auto& z : state["zones"]) {
        if (z.value("instance_id", "") == instance_guid) zones.push_back(z.value("id", ""));
    }
    // Rebuilds the collection from the items `pred` rejects, moving each kept item into a new
    // array that then replaces the old one.
    auto erase_if = [&](const char* collection, auto pred) {
        json kept = json::array();
        for (auto& item : state[collection]) {
            if (!pred(item)) kept.push_back(std::move(item));
        }
        state[collection] = std::move(kept);
    };
    // A linear search of the gathered zone ids for each item's `_zone`.
    auto in_zones = [&](const json& item) {
        return std::find(zones.begin(), zones.end(), item.value("_zone", "")) != zones.end();
    };
    erase_if("records", in_zones);
    erase_if("permitted_networks", in_zones);
    erase_if("load_balancers", in_zones);
    erase_if("zones", [&](const json& z) { return z.value("instance_id", "") == instance_guid; });
    // Monitors and pools belong to the instance through `_instance`, not to a zone.
    erase_if("monitors", [&](const json& m) { return m.value("_instance", "") == instance_guid; });
    erase_if("pools", [&](const json& p) { return p.value("_instance", "") == instance_guid; });
}

// Binds each method and path to its handler; `{id}` comes from the path parameters.
void AddResourceControllerRoutes(Router& router, AppContext& ctx) {
    router.Add("GET", "/v2/resource_instances",
               [&ctx](const ApiRequest& r, const PathParams&) { return ListInstances(ctx, r); });
    router.Add("POST", "/v2/resource_instances",
               [&ctx](const ApiRequest& r, const PathParams&) { return CreateInstance(ctx, r); });
    router.Add("GET", "/v2/resource_instances/{id}",
               [&ctx](const ApiRequest& r, const PathParams& p) { return GetInstance(ctx, r, p.at("id")); });
    router.Add("PATCH", "/v2/resource_instances/{id}",
               [&ctx](const ApiRequest& r, const PathParams& p) { return UpdateInstance(ctx, r, p.at("id")); });
    router.Add("DELETE", "/v2/resource_instances/{id}",
               [&ctx](const ApiRequest& r, const PathParams& p) { return DeleteInstance(ctx, r, p.at("id")); });
    router.Add("GET", "/v2/resource_groups",
               [&ctx](const ApiRequest& r, const PathParams&) { return ListGroups(ctx, r); });
    router.Add("GET", "/v2/resource_groups/{id}",
               [&ctx](const ApiRequest& r, const PathParams& p) { return GetGroup(ctx, r, p.at("id")); });
}

}  // namespace sandbox
