// Zones: a new zone waits in PENDING_NETWORK_ADD until its first permitted
// network; names are unique within an instance.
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

// Reads an optional text member and refuses it when longer than `max`. size() counts bytes, so a
// UTF-8 text can reach the limit with fewer characters. An absent member passes and stays empty.
bool ReadZoneText(const json& in, const char* key, size_t max, std::optional<std::string>& out, std::string& error) {
    if (!OptString(in, key, out, error)) return false;
    if (out && out->size() > max) {
        error = std::string("The member '") + key + "' must be at most " + std::to_string(max) + " characters.";
        return false;
    }
    return true;
}

}  // namespace

void AddZoneRoutes(Router& router, AppContext& ctx) {
    const std::string base = "/v1/instances/{instance_id}/dnszones";

    router.Add("GET", base, [&ctx](const ApiRequest& req, const PathParams& p) {
        Page page;
        std::string error;
        if (!ReadPage(req, kDefaultPageSize, kMaxPageSize, page, error)) return DnsError(400, "invalid_parameter", error);
        // ListOwned keeps the zones whose instance_id is this instance's guid, and the whole list
        // goes to PageEnvelope together with the page. The changed flag is never set, so listing
        // writes nothing.
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool&, json& inst) {
            auto zones = ListOwned(s, "zones", "instance_id", inst.value("guid", ""));
            return JsonAnswer(200, PageEnvelope("dnszones", zones, page, CollectionHref(req), false).dump());
        });
    });

    router.Add("POST", base, [&ctx](const ApiRequest& req, const PathParams& p) {
        json in;
        std::string error;
        if (!ParseJsonObject(req.body, in, error)) return DnsError(400, "invalid_request_body", error);
        std::optional<std::string> name, description, label;
        if (!OptString(in, "name", name, error) || !ReadZoneText(in, "description", 1024, description, error) ||
            !ReadZoneText(in, "label", 64, label, error)) {
            return DnsError(400, "invalid_request_body", error);
        }
        // The name is required on create. PATCH does not read it, so a zone's name cannot be
        // changed.
        if (!name || name->empty()) return DnsError(400, "invalid_request_body", "The member 'name' is required.");
        // Names are stored lowercase without a trailing dot, so "Example.COM." becomes
        // "example.com". The duplicate check below therefore compares normalized names.
        std::string zone_name = ToLower(*name);
        if (!zone_name.empty() && zone_name.back() == '.') zone_name.pop_back();
        // A single label such as "localhost" is refused because the name must contain a dot.
        if (!IsValidDomainName(zone_name, false) || zone_name.find('.') == std::string::npos) {
            return DnsError(400, "invalid_zone_name", "The zone name '" + *name + "' is not a valid domain name.");
        }
        const auto now = ctx.now();
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool& changed, json& inst) {
            const std::string guid = inst.value("guid", "");
            // Uniqueness is per instance; zones of other guids with the same name do not count.
            for (const auto& z : s["zones"]) {
                if (z.value("instance_id", "") == guid && z.value("name", "") == zone_name) {
                    return DnsError(409, "zone_name_conflict",
                                    "A zone named '" + zone_name + "' already exists in the instance.");
                }
            }
            // The id is the normalized name, a colon and a new UUID. A new zone starts in
            // PENDING_NETWORK_ADD, and its description and label default to empty text.
            json zone = {{"id", zone_name + ":" + NewUuid()},
                         {"created_on", Rfc3339(now)},
                         {"modified_on", Rfc3339(now)},
                         {"instance_id", guid},
                         {"name", zone_name},
                         {"description", description.value_or("")},
                         {"state", "PENDING_NETWORK_ADD"},
                         {"label", label.value_or("")}};
            s["zones"].push_back(zone);
            changed = true;
            return JsonAnswer(200, zone.dump());
        });
    });

    router.Add("GET", base + "/{zone_id}", [&ctx](const ApiRequest& req, const PathParams& p) {
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool&, json& inst) {
            // FindZone is given the instance guid with the zone id. Nothing is written, and
            // `changed` stays false.
            json* zone = FindZone(s, inst.value("guid", ""), p.at("zone_id"));
            if (!zone) return ZoneNotFound(p.at("zone_id"));
            return JsonAnswer(200, zone->dump());
        });
    });

    router.Add("PATCH", base + "/{zone_id}", [&ctx](const ApiRequest& req, const PathParams& p) {
        json in;
        std::string error;
        if (!ParseJsonObject(req.body, in, error)) return DnsError(400, "invalid_request_body", error);
        std::optional<std::string> description, label;
        // Only description and label are read; any other member, including name, is ignored.
        if (!ReadZoneText(in, "description", 1024, description, error) || !ReadZoneText(in, "label", 64, label, error)) {
            return DnsError(400, "invalid_request_body", error);
        }
        const auto now = ctx.now();
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool& changed, json& inst) {
            json* zone = FindZone(s, inst.value("guid", ""), p.at("zone_id"));
            if (!zone) return ZoneNotFound(p.at("zone_id"));
            // Each member is set only when sent. modified_on is still bumped and the state marked
            // changed even for an empty body such as {}.
            if (description) (*zone)["description"] = *description;
            if (label) (*zone)["label"] = *label;
            (*zone)["modified_on"] = Rfc3339(now);
            changed = true;
            return JsonAnswer(200, zone->dump());
        });
    });

    router.Add("DELETE", base + "/{zone_id}", [&ctx](const ApiRequest& req, const PathParams& p) {
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool& changed, json& inst) {
            const std::string zone_id = p.at("zone_id");
            // The zone is removed first, and its dependents are removed only when the zone
            // existed.
            if (!EraseOwned(s, "zones", "instance_id", inst.value("guid", ""), zone_id)) return ZoneNotFound(zone_id);
            // Every record, permitted network and load balancer whose `_zone` is this zone id is
            // dropped. Each list is rebuilt from the kept items, which are moved rather than
            // copied, and a missing list comes out as an empty array.
            for (const char* collection : {"records", "permitted_networks", "load_balancers"}) {
                json kept = json::array();
                for (auto& item : s[collection]) {
                    if (item.value("_zone", "") != zone_id) kept.push_back(std::move(item));
                }
                s[collection] = std::move(kept);
            }
            changed = true;
            return NoContent();
        });
    });
}

}  // namespace sandbox
