// Global load balancing: health monitors and origin pools of an instance,
// load balancers of a zone. Creates and updates (PUT) merge the given members
// into the record and then check the whole record, as the service does.
#include <set>

#include "sandbox/api_errors.h"
#include "sandbox/dns_api.h"
#include "sandbox/dns_common.h"
#include "sandbox/json_input.h"
#include "sandbox/paging.h"
#include "sandbox/text_util.h"
#include "sandbox/validation.h"

namespace sandbox {

using nlohmann::json;

namespace {

// Selects which reader MergeMembers uses to check a member's JSON type; only kInt stores the value
// the reader converted, every other kind stores the input as given.
enum class Kind { kString, kInt, kBool, kStringList, kArray };

// One member that a create or PUT may set; members of the input that are absent from a kind's
// table are ignored by MergeMembers.
struct Field {
    const char* key;
    Kind kind;
};

// Copies the members of `fields` present in `in` into `record`, checking each
// member's JSON type; JSON null removes the member.
bool MergeMembers(const json& in, const std::vector<Field>& fields, json& record, std::string& error) {
    for (const auto& f : fields) {
        // Members absent from the input leave the record untouched, so a PUT with only
        // "description" keeps every other stored value.
        if (!in.contains(f.key)) continue;
        const json& v = in.at(f.key);
        // After an erase, the Check* step that follows fills the default again; for example, a
        // monitor "type": null becomes "HTTP".
        if (v.is_null()) {
            record.erase(f.key);
            continue;
        }
        // Only the optional that matches the kind is filled; the values are dropped, and the
        // readers serve only to check the type and set `error`.
        std::optional<std::string> s;
        std::optional<std::int64_t> i;
        std::optional<bool> b;
        std::optional<std::vector<std::string>> list;
        std::optional<json> arr;
        bool ok = true;
        switch (f.kind) {
            case Kind::kString: ok = OptString(in, f.key, s, error); break;
            case Kind::kInt: ok = OptInt(in, f.key, i, error); break;
            case Kind::kBool: ok = OptBool(in, f.key, b, error); break;
            case Kind::kStringList: ok = OptStringList(in, f.key, list, error); break;
            case Kind::kArray: ok = OptArray(in, f.key, arr, error); break;
        }
        // The record may already hold earlier members here; write() merges into a copy, so the
        // stored record is not affected.
        if (!ok) return false;
        // Storing the reader's integer means InRange and the checks can read these members with
        // get<std::int64_t>.
        record[f.key] = f.kind == Kind::kInt ? json(*i) : v;
    }
    return true;
}

// Bounds are inclusive and an absent member passes. For example, ttl 59 against 60..86400 fails
// with "The member 'ttl' must be from 60 to 86400."
bool InRange(const json& r, const char* key, std::int64_t lo, std::int64_t hi, std::string& error) {
    if (!r.contains(key)) return true;
    const auto v = r[key].get<std::int64_t>();
    if (v < lo || v > hi) {
        error = std::string("The member '") + key + "' must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ".";
        return false;
    }
    return true;
}

bool RequireName(const json& r, std::string& error) {
    // An empty name counts as missing, the same as an absent one.
    if (r.value("name", "").empty()) {
        error = "The member 'name' is required.";
        return false;
    }
    return true;
}

// ---- monitors ----

const std::vector<Field> kMonitorFields = {
    {"name", Kind::kString},         {"description", Kind::kString}, {"type", Kind::kString},
    {"port", Kind::kInt},            {"interval", Kind::kInt},       {"retries", Kind::kInt},
    {"timeout", Kind::kInt},         {"method", Kind::kString},      {"path", Kind::kString},
    {"headers", Kind::kArray},       {"allow_insecure", Kind::kBool}, {"expected_codes", Kind::kString},
    {"expected_body", Kind::kString}};

// Defaults are filled before the range checks, so interval and timeout always exist when they are
// compared.
bool CheckMonitor(json& m, std::string& error) {
    if (!RequireName(m, error)) return false;
    if (!m.contains("type")) m["type"] = "HTTP";
    const std::string type = m["type"];
    if (type != "HTTP" && type != "HTTPS" && type != "TCP") {
        error = "The monitor type must be HTTP, HTTPS or TCP.";
        return false;
    }
    // Defaults are interval 60, retries 1 and timeout 5.
    if (!m.contains("interval")) m["interval"] = 60;
    if (!m.contains("retries")) m["retries"] = 1;
    if (!m.contains("timeout")) m["timeout"] = 5;
    if (!InRange(m, "interval", 5, 3600, error) || !InRange(m, "retries", 0, 5, error) ||
        !InRange(m, "timeout", 1, 10, error) || !InRange(m, "port", 1, 65535, error)) {
        return false;
    }
    // The check is strict. For example, "interval": 5 without a timeout fails, because the default
    // timeout of 5 is not below 5.
    if (m["timeout"].get<std::int64_t>() >= m["interval"].get<std::int64_t>()) {
        error = "The monitor timeout must be shorter than its interval.";
        return false;
    }
    // TCP returns here, so method, path, expected codes, allow_insecure and headers are neither
    // defaulted nor checked, and a port must be given.
    if (type == "TCP") {
        if (!m.contains("port")) {
            error = "A TCP monitor needs a port.";
            return false;
        }
        return true;
    }
    // The default port is 80 for HTTP and 443 for HTTPS.
    if (!m.contains("port")) m["port"] = type == "HTTP" ? 80 : 443;
    // An empty string is treated like an absent member and is replaced by the default.
    if (!m.contains("method") || m["method"] == "") m["method"] = "GET";
    if (m["method"] != "GET" && m["method"] != "HEAD") {
        error = "The monitor method must be GET or HEAD.";
        return false;
    }
    if (!m.contains("path") || m["path"] == "") m["path"] = "/";
    if (m["path"].get<std::string>()[0] != '/') {
        error = "The monitor path must start with '/'.";
        return false;
    }
    if (!m.contains("expected_codes") || m["expected_codes"] == "") m["expected_codes"] = "200";
    const std::string codes = m["expected_codes"];
    // The value must be exactly three characters: a first digit from 1 to 5, then either two
    // digits or "xx". "204" and "5xx" pass; "600", "2x0" and "20" fail.
    const bool codes_ok = codes.size() == 3 && codes[0] >= '1' && codes[0] <= '5' &&
                          ((std::isdigit(static_cast<unsigned char>(codes[1])) &&
                            std::isdigit(static_cast<unsigned char>(codes[2]))) ||
                           codes.substr(1) == "xx");
    if (!codes_ok) {
        error = "The expected codes '" + codes + "' must be a status code such as 200 or a range such as 2xx.";
        return false;
    }
    if (!m.contains("allow_insecure")) m["allow_insecure"] = false;
    if (m.contains("headers")) {
        // Only the shape of each entry is checked: an object with a string "name", and a "value"
        // that is absent, null or an array.
        for (const auto& h : m["headers"]) {
            const bool ok = h.is_object() && h.contains("name") && h["name"].is_string() &&
                            (!h.contains("value") || h["value"].is_null() || h["value"].is_array());
            if (!ok) {
                error = "Each monitor header needs a 'name' string and a 'value' list of strings.";
                return false;
            }
        }
    }
    return true;
}

// ---- pools ----

const std::vector<Field> kPoolFields = {
    {"name", Kind::kString},           {"description", Kind::kString},         {"enabled", Kind::kBool},
    {"healthy_origins_threshold", Kind::kInt}, {"origins", Kind::kArray},      {"monitor", Kind::kString},
    {"notification_channel", Kind::kString},   {"healthcheck_region", Kind::kString},
    {"healthcheck_subnets", Kind::kStringList}};

bool CheckPool(json& p, const json& state, const std::string& instance, std::string& error) {
    if (!RequireName(p, error)) return false;
    // Defaults are enabled true and a threshold of 1; they are applied before the origins are
    // checked.
    if (!p.contains("enabled")) p["enabled"] = true;
    if (!p.contains("healthy_origins_threshold")) p["healthy_origins_threshold"] = 1;
    if (!p.contains("origins") || p["origins"].empty()) {
        error = "A pool needs at least one origin.";
        return false;
    }
    // Each origin is validated, then gets enabled true by default. Its health is reset to healthy
    // with an empty reason on every write, whatever the client sent.
    for (auto& o : p["origins"]) {
        const bool ok = o.is_object() && o.contains("name") && o["name"].is_string() && o.contains("address") &&
                        o["address"].is_string() && !o["name"].get<std::string>().empty() &&
                        !o["address"].get<std::string>().empty() &&
                        (!o.contains("enabled") || o["enabled"].is_boolean()) &&
                        (!o.contains("description") || o["description"].is_string());
        if (!ok) {
            error = "Each origin needs a 'name' and an 'address' (strings), and 'enabled' must be a boolean.";
            return false;
        }
        if (!o.contains("enabled")) o["enabled"] = true;
        o["health"] = true;
        o["health_failure_reason"] = "";
    }
    // The check runs after the origins are counted. With 3 origins, a threshold of 3 passes and 4
    // fails.
    const auto threshold = p["healthy_origins_threshold"].get<std::int64_t>();
    if (threshold < 1 || threshold > static_cast<std::int64_t>(p["origins"].size())) {
        error = "The healthy origins threshold must be from 1 to the number of origins.";
        return false;
    }
    const std::string region = p.value("healthcheck_region", "");
    if (!region.empty()) {
        // The region is optional unless a monitor is set; when given, it must be one of these six.
        static const std::set<std::string> kRegions = {"us-south", "us-east", "eu-gb", "eu-du", "au-syd", "jp-tok"};
        if (!kRegions.count(region)) {
            error = "The health check region '" + region + "' is not one of us-south, us-east, eu-gb, eu-du, au-syd, jp-tok.";
            return false;
        }
    }
    const std::string monitor = p.value("monitor", "");
    if (!monitor.empty()) {
        bool found = false;
        // The monitor must belong to the same instance; the loop accumulates the match with ||
        // rather than stopping at the first one.
        for (const auto& m : state["monitors"]) {
            found = found || (m.value("_instance", "") == instance && m.value("id", "") == monitor);
        }
        if (!found) {
            error = "The monitor '" + monitor + "' does not exist in the instance.";
            return false;
        }
        // A monitor makes the region and a non-empty subnet list required.
        if (region.empty() || !p.contains("healthcheck_subnets") || p["healthcheck_subnets"].empty()) {
            error = "A pool with a monitor needs a health check region and health check subnets.";
            return false;
        }
    }
    json vsis = json::array();
    int n = 10;
    if (p.contains("healthcheck_subnets")) {
        for (const auto& subnet : p["healthcheck_subnets"]) {
            vsis.push_back({{"subnet", subnet},
                            {"ipv4_address", "10.240.0." + std::to_string(n++)},
                            {"ipv4_cidr_block", "10.240.0.0/24"},
                            {"vpc", "r006-5b2c9e8d-4f1a-4c3b-9d7e-8a6b5c4d3e2f"}});
        }
    }
    p["healthcheck_vsis"] = vsis;
    // Health is "UNKNOWN" without a monitor and "HEALTHY" with one.
    p["health"] = monitor.empty() ? "UNKNOWN" : "HEALTHY";
    return true;
}

// ---- load balancers ----

const std::vector<Field> kLbFields = {
    {"name", Kind::kString},         {"description", Kind::kString}, {"enabled", Kind::kBool},
    {"ttl", Kind::kInt},             {"fallback_pool", Kind::kString}, {"default_pools", Kind::kStringList},
    {"az_pools", Kind::kArray}};

// A linear search over all pools that matches both the owning instance and the id.
bool PoolExists(const json& state, const std::string& instance, const std::string& id) {
    for (const auto& p : state["pools"]) {
        if (p.value("_instance", "") == instance && p.value("id", "") == id) return true;
    }
    return false;
}

bool CheckLoadBalancer(json& lb, const json& state, const std::string& instance, const std::string& zone_name,
                       std::string& error) {
    if (!RequireName(lb, error)) return false;
    std::string fqdn;
    // The stored name is replaced by what QualifyName builds from it and the zone's name, before
    // the name conflict check in write() compares names.
    if (!QualifyName(lb["name"], zone_name, fqdn, error)) return false;
    lb["name"] = fqdn;
    if (!lb.contains("enabled")) lb["enabled"] = true;
    // The ttl defaults to 60, which is also the lowest value allowed; the highest is 86400.
    if (!lb.contains("ttl")) lb["ttl"] = 60;
    if (!InRange(lb, "ttl", 60, 86400, error)) return false;
    const std::string fallback = lb.value("fallback_pool", "");
    if (fallback.empty()) {
        error = "The member 'fallback_pool' is required.";
        return false;
    }
    if (!lb.contains("default_pools") || lb["default_pools"].empty()) {
        error = "The member 'default_pools' needs at least one pool.";
        return false;
    }
    // The fallback, default and per-zone pools are gathered into one list, with the fallback
    // first, and checked together; a pool named twice is simply checked twice.
    std::vector<std::string> pools = {fallback};
    for (const auto& id : lb["default_pools"]) pools.push_back(id);
    if (lb.contains("az_pools")) {
        for (const auto& az : lb["az_pools"]) {
            // "pools" may be absent, and the value() default of an empty array then adds nothing
            // for that zone.
            const bool ok = az.is_object() && az.contains("availability_zone") && az["availability_zone"].is_string() &&
                            (!az.contains("pools") || az["pools"].is_array());
            if (!ok) {
                error = "Each az_pools entry needs an 'availability_zone' string and a 'pools' list.";
                return false;
            }
            for (const auto& id : az.value("pools", json::array())) {
                if (!id.is_string()) {
                    error = "Pool identifiers must be strings.";
                    return false;
                }
                pools.push_back(id);
            }
        }
    }
    // The first pool, in gathering order, that is missing from the instance is the one reported.
    for (const auto& id : pools) {
        if (!PoolExists(state, instance, id)) {
            error = "The pool '" + id + "' does not exist in the instance.";
            return false;
        }
    }
    lb["health"] = "HEALTHY";
    return true;
}

// Reports whether the load balancer names the pool as fallback, default or per-zone pool; absent
// lists read as empty arrays.
bool Uses(const json& lb, const std::string& pool) {
    if (lb.value("fallback_pool", "") == pool) return true;
    for (const auto& id : lb.value("default_pools", json::array())) {
        if (id == pool) return true;
    }
    for (const auto& az : lb.value("az_pools", json::array())) {
        for (const auto& id : az.value("pools", json::array())) {
            if (id == pool) return true;
        }
    }
    return false;
}

// One resource kind of the GLB API with its routes.
struct GlbKind {
    const char* collection;   // state collection and list key
    const char* noun;         // for messages
    const char* owner_key;    // "_instance" or "_zone"
    // The member table that MergeMembers applies on create and PUT.
    const std::vector<Field>* fields;
    // When true, the owner is the path's zone_id and that zone must exist in the instance;
    // otherwise the owner is the instance's guid.
    bool zone_scoped;
};

using Checker = std::function<bool(json& record, const json& state, const std::string& instance,
                                   const json* zone, std::string& error)>;
using InUse = std::function<std::string(const json& state, const std::string& instance, const std::string& id)>;

// Registers list, create, read, update and delete for one kind under `base`. Each route works on
// the state through WithInstance; `check` validates a merged record, and `in_use`, if set, can
// block a delete.
void AddKindRoutes(Router& router, AppContext& ctx, const std::string& base, GlbKind kind, Checker check,
                   InUse in_use) {
    // Gives the value stored under owner_key and used to filter the collection.
    auto owner_of = [kind](const json& inst, const PathParams& p) {
        return kind.zone_scoped ? p.at("zone_id") : inst.value("guid", "");
    };
    // For instance-scoped kinds `zone` stays nullptr; only zone-scoped checkers may dereference
    // it.
    auto zone_check = [kind](json& s, const json& inst, const PathParams& p, json*& zone) -> bool {
        zone = nullptr;
        if (!kind.zone_scoped) return true;
        zone = FindZone(s, inst.value("guid", ""), p.at("zone_id"));
        return zone != nullptr;
    };
    // The error code is built from the noun, for example "pool_not_found".
    auto not_found = [kind](const std::string& id) {
        return DnsError(404, std::string(kind.noun) + "_not_found",
                        std::string("The ") + kind.noun + " '" + id + "' was not found.");
    };

    router.Add("GET", base, [=, &ctx](const ApiRequest& req, const PathParams& p) {
        Page page;
        std::string error;
        // Paging is read before the instance is looked up, so bad paging parameters give 400
        // whatever the instance.
        if (!ReadPage(req, kDefaultPageSize, kMaxPageSize, page, error)) return DnsError(400, "invalid_parameter", error);
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool&, json& inst) {
            json* zone;
            if (!zone_check(s, inst, p, zone)) return ZoneNotFound(p.at("zone_id"));
            auto items = ListOwned(s, kind.collection, kind.owner_key, owner_of(inst, p));
            return JsonAnswer(200, PageEnvelope(kind.collection, items, page, CollectionHref(req), true).dump());
        });
    });

    // Shared by POST (create true) and PUT (create false). A PUT merges into the stored record; a
    // create starts from a new id.
    auto write = [=, &ctx](const ApiRequest& req, const PathParams& p, bool create) {
        json in;
        std::string error;
        if (!ParseJsonObject(req.body, in, error)) return DnsError(400, "invalid_request_body", error);
        // Read once, so a created record gets equal created_on and modified_on.
        const auto now = ctx.now();
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool& changed, json& inst) {
            json* zone;
            if (!zone_check(s, inst, p, zone)) return ZoneNotFound(p.at("zone_id"));
            const std::string owner = owner_of(inst, p);
            json* existing = create ? nullptr : FindOwned(s, kind.collection, kind.owner_key, owner, p.at("item_id"));
            if (!create && !existing) return not_found(p.at("item_id"));
            // A copy: the stored record changes only at the end, once every check has passed.
            // Because "id" and "created_on" are not in any field table, a client cannot overwrite
            // them.
            json record = existing ? *existing : json{{"id", NewUuid()}, {"created_on", Rfc3339(now)}};
            std::string err;
            // The checker always gets the instance guid, even for zone-scoped kinds, because pools
            // are looked up by instance.
            if (!MergeMembers(in, *kind.fields, record, err) || !check(record, s, inst.value("guid", ""), zone, err)) {
                return DnsError(400, "invalid_request_body", err);
            }
            // Names must be unique within one owner; the record's own id is excluded, so a PUT
            // that keeps its name does not conflict with itself.
            for (const auto& other : s[kind.collection]) {
                if (other.value(kind.owner_key, "") == owner && other.value("id", "") != record.value("id", "") &&
                    other.value("name", "") == record.value("name", "")) {
                    return DnsError(409, std::string(kind.noun) + "_conflict",
                                    std::string("A ") + kind.noun + " named '" + record.value("name", "") +
                                        "' already exists.");
                }
            }
            record["modified_on"] = Rfc3339(now);
            // The owner is set after the checks and the merge, so the stored owner always comes
            // from the path.
            record[kind.owner_key] = owner;
            // Replace in place on PUT, append on create; an error returned earlier leaves the
            // state as it was.
            if (existing) {
                *existing = record;
            } else {
                s[kind.collection].push_back(record);
            }
            // Set only on this success path; every error return leaves `changed` alone.
            changed = true;
            // PublicView builds the answer from the same record form that GET of one item answers
            // with.
            return JsonAnswer(200, PublicView(record).dump());
        });
    };
    // POST on the collection creates and answers 200 with the record, not 201.
    router.Add("POST", base, [=](const ApiRequest& req, const PathParams& p) { return write(req, p, true); });
    // PUT needs an existing item of the same owner; otherwise it answers 404.
    router.Add("PUT", base + "/{item_id}", [=](const ApiRequest& req, const PathParams& p) { return write(req, p, false); });

    router.Add("GET", base + "/{item_id}", [=, &ctx](const ApiRequest& req, const PathParams& p) {
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool&, json& inst) {
            json* zone;
            if (!zone_check(s, inst, p, zone)) return ZoneNotFound(p.at("zone_id"));
            // Lookup is by owner and id, so an item of another instance or zone answers 404.
            json* item = FindOwned(s, kind.collection, kind.owner_key, owner_of(inst, p), p.at("item_id"));
            if (!item) return not_found(p.at("item_id"));
            return JsonAnswer(200, PublicView(*item).dump());
        });
    });

    router.Add("DELETE", base + "/{item_id}", [=, &ctx](const ApiRequest& req, const PathParams& p) {
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool& changed, json& inst) {
            json* zone;
            if (!zone_check(s, inst, p, zone)) return ZoneNotFound(p.at("zone_id"));
            const std::string owner = owner_of(inst, p);
            // Existence is checked before use, so an unknown id answers 404, not 409.
            if (!FindOwned(s, kind.collection, kind.owner_key, owner, p.at("item_id"))) return not_found(p.at("item_id"));
            if (in_use) {
                // `in_use` returns a description of the first user found; an empty string means
                // the item is free.
                const std::string user = in_use(s, inst.value("guid", ""), p.at("item_id"));
                if (!user.empty()) {
                    return DnsError(409, std::string(kind.noun) + "_in_use",
                                    std::string("The ") + kind.noun + " '" + p.at("item_id") + "' is in use by " + user + ".");
                }
            }
            // Load balancers pass nullptr for `in_use` and are erased without that check.
            EraseOwned(s, kind.collection, kind.owner_key, owner, p.at("item_id"));
            changed = true;
            return NoContent();
        });
    });
}

}  // namespace

void AddGlbRoutes(Router& router, AppContext& ctx) {
    // Monitors and pools are owned by the instance; load balancers are owned by a zone of it.
    AddKindRoutes(
        router, ctx, "/v1/instances/{instance_id}/monitors", {"monitors", "monitor", "_instance", &kMonitorFields, false},
        [](json& r, const json&, const std::string&, const json*, std::string& e) { return CheckMonitor(r, e); },
        [](const json& s, const std::string& instance, const std::string& id) {
            // A monitor is in use while any pool of the same instance names it.
            for (const auto& p : s["pools"]) {
                if (p.value("_instance", "") == instance && p.value("monitor", "") == id) {
                    return "the pool '" + p.value("id", "") + "'";
                }
            }
            return std::string();
        });
    AddKindRoutes(
        router, ctx, "/v1/instances/{instance_id}/pools", {"pools", "pool", "_instance", &kPoolFields, false},
        [](json& r, const json& s, const std::string& instance, const json*, std::string& e) {
            return CheckPool(r, s, instance, e);
        },
        [](const json& s, const std::string& instance, const std::string& id) {
            // Load balancers carry a zone, not an instance, so the instance's zone ids are
            // collected first, and only load balancers in those zones count.
            std::set<std::string> zones;
            for (const auto& z : s["zones"]) {
                if (z.value("instance_id", "") == instance) zones.insert(z.value("id", ""));
            }
            for (const auto& lb : s["load_balancers"]) {
                if (zones.count(lb.value("_zone", "")) && Uses(lb, id)) {
                    return "the load balancer '" + lb.value("id", "") + "'";
                }
            }
            return std::string();
        });
    AddKindRoutes(
        router, ctx, "/v1/instances/{instance_id}/dnszones/{zone_id}/load_balancers",
        {"load_balancers", "load_balancer", "_zone", &kLbFields, true},
        [](json& r, const json& s, const std::string& instance, const json* zone, std::string& e) {
            // `zone` is not null here: this kind is zone-scoped, and zone_check has already
            // returned 404 for a missing zone.
            return CheckLoadBalancer(r, s, instance, zone->value("name", ""), e);
        },
        nullptr);
}

}  // namespace sandbox
