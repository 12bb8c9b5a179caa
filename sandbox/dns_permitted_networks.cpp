// Permitted networks: VPCs known to the sandbox's VPC API that may resolve a
// zone. The first one makes a zone ACTIVE; removing the last one sends it
// back to PENDING_NETWORK_ADD.
#include "sandbox/api_errors.h"
#include "sandbox/dns_api.h"
#include "sandbox/dns_common.h"
#include "sandbox/json_input.h"
#include "sandbox/paging.h"
#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

namespace {

ApiResponse NetworkNotFound(const std::string& id) {
    return DnsError(404, "permitted_network_not_found", "The permitted network '" + id + "' was not found.");
}

// True while any network of any instance names this zone id in _zone; DELETE uses it to decide
// whether the zone falls back to PENDING_NETWORK_ADD.
bool ZoneHasNetworks(const json& s, const std::string& zone_id) {
    for (const auto& n : s["permitted_networks"]) {
        if (n.value("_zone", "") == zone_id) return true;
    }
    return false;
}

}  // namespace

// The handlers capture ctx by reference, so the AppContext must outlive the router.
void AddPermittedNetworkRoutes(Router& router, AppContext& ctx) {
    const std::string base = "/v1/instances/{instance_id}/dnszones/{zone_id}/permitted_networks";

    router.Add("GET", base, [&ctx](const ApiRequest& req, const PathParams& p) {
        Page page;
        std::string error;
        // Paging is checked before authentication, so a bad page parameter gets 400 even without a
        // token.
        if (!ReadPage(req, kDefaultPageSize, kMaxPageSize, page, error)) return DnsError(400, "invalid_parameter", error);
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool&, json& inst) {
            if (!FindZone(s, inst.value("guid", ""), p.at("zone_id"))) return ZoneNotFound(p.at("zone_id"));
            // All of the zone's networks are listed and passed with the page to PageEnvelope.
            auto items = ListOwned(s, "permitted_networks", "_zone", p.at("zone_id"));
            return JsonAnswer(200, PageEnvelope("permitted_networks", items, page, CollectionHref(req), false).dump());
        });
    });

    router.Add("POST", base, [&ctx](const ApiRequest& req, const PathParams& p) {
        json in;
        std::string error;
        // The body is also validated before authentication: a malformed body answers 400 even to a
        // caller with no valid token.
        if (!ParseJsonObject(req.body, in, error)) return DnsError(400, "invalid_request_body", error);
        std::optional<std::string> type, crn;
        std::optional<json> network;
        // permitted_network.vpc_crn is read only when permitted_network is present; a missing
        // object leaves crn empty, which ends in the required-member error below.
        if (!OptString(in, "type", type, error) || !OptObject(in, "permitted_network", network, error) ||
            (network && !OptString(*network, "vpc_crn", crn, error))) {
            return DnsError(400, "invalid_request_body", error);
        }
        if (!type || *type != "vpc") {
            return DnsError(400, "invalid_network_type", "The permitted network type must be \"vpc\".");
        }
        if (!crn || crn->empty()) {
            return DnsError(400, "invalid_request_body", "The member 'permitted_network.vpc_crn' is required.");
        }
        // Read once, so the network's created_on and modified_on and the zone's modified_on carry
        // the same time.
        const auto now = ctx.now();
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool& changed, json& inst) {
            const std::string zone_id = p.at("zone_id");
            json* zone = FindZone(s, inst.value("guid", ""), zone_id);
            if (!zone) return ZoneNotFound(zone_id);
            bool known = false;
            // The CRN must belong to a VPC in the state's vpcs list, whichever account that VPC
            // lies under.
            for (const auto& v : s["vpcs"]) known = known || v.value("crn", "") == *crn;
            if (!known) return DnsError(400, "invalid_vpc_crn", "The VPC '" + *crn + "' does not exist.");
            // The same VPC may be permitted in several zones but only once per zone; a repeat
            // answers 409.
            for (const auto& n : s["permitted_networks"]) {
                if (n.value("_zone", "") == zone_id && n["permitted_network"].value("vpc_crn", "") == *crn) {
                    return DnsError(409, "permitted_network_conflict",
                                    "The VPC '" + *crn + "' is already a permitted network of the zone.");
                }
            }
            json network_record = {{"id", NewUuid()},
                                   {"created_on", Rfc3339(now)},
                                   {"modified_on", Rfc3339(now)},
                                   {"permitted_network", {{"vpc_crn", *crn}}},
                                   {"type", "vpc"},
                                   {"state", "ACTIVE"},
                                   {"_zone", zone_id}};
            // Any successful add sets the zone ACTIVE, even when it already was.
            s["permitted_networks"].push_back(network_record);
            (*zone)["state"] = "ACTIVE";
            (*zone)["modified_on"] = Rfc3339(now);
            changed = true;
            return JsonAnswer(200, PublicView(network_record).dump());
        });
    });

    router.Add("GET", base + "/{network_id}", [&ctx](const ApiRequest& req, const PathParams& p) {
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool&, json& inst) {
            // The zone is checked first, so a network id under a zone outside the instance answers
            // zone_not_found rather than permitted_network_not_found.
            if (!FindZone(s, inst.value("guid", ""), p.at("zone_id"))) return ZoneNotFound(p.at("zone_id"));
            json* n = FindOwned(s, "permitted_networks", "_zone", p.at("zone_id"), p.at("network_id"));
            if (!n) return NetworkNotFound(p.at("network_id"));
            return JsonAnswer(200, PublicView(*n).dump());
        });
    });

    router.Add("DELETE", base + "/{network_id}", [&ctx](const ApiRequest& req, const PathParams& p) {
        const auto now = ctx.now();
        return WithInstance(ctx, req, p.at("instance_id"), [&](json& s, bool& changed, json& inst) {
            const std::string zone_id = p.at("zone_id");
            json* zone = FindZone(s, inst.value("guid", ""), zone_id);
            if (!zone) return ZoneNotFound(zone_id);
            json* n = FindOwned(s, "permitted_networks", "_zone", zone_id, p.at("network_id"));
            if (!n) return NetworkNotFound(p.at("network_id"));
            // The answer is copied before EraseOwned, since erasing invalidates `n`; `zone` stays
            // valid because only the permitted_networks array changes.
            json removed = PublicView(*n);
            // The answer reports REMOVAL_IN_PROGRESS with status 202, while the record is already
            // gone from the state.
            removed["state"] = "REMOVAL_IN_PROGRESS";
            removed["modified_on"] = Rfc3339(now);
            EraseOwned(s, "permitted_networks", "_zone", zone_id, p.at("network_id"));
            // For example, a zone with two networks stays ACTIVE after one delete and becomes
            // PENDING_NETWORK_ADD after the second.
            if (!ZoneHasNetworks(s, zone_id)) (*zone)["state"] = "PENDING_NETWORK_ADD";
            (*zone)["modified_on"] = Rfc3339(now);
            changed = true;
            return JsonAnswer(202, removed.dump());
        });
    });
}

}  // namespace sandbox
