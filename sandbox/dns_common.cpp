/*
 * Gives the DNS Services handlers their common frame: authenticate the caller, find the instance
 * they name within their account, and run the handler's action on the state under the store's
 * lock. Changes go through Transact; record reads go through Read and also receive the record
 * index. The lookups and listings below work on the state's collections by owner member and id,
 * and ListOwnedPage counts all owned items while copying only one page.
 */
#include "sandbox/dns_common.h"

#include "sandbox/api_errors.h"
#include "sandbox/auth.h"
#include "sandbox/json_input.h"
#include "sandbox/resource_controller.h"

namespace sandbox {

using nlohmann::json;

ApiResponse WithInstance(AppContext& ctx, const ApiRequest& req, const std::string& instance_id,
                         const InstanceAction& action) {
    ApiResponse denied;
    auto account = Authenticate(ctx, req, ApiFamily::kDns, denied);
    if (!account) return denied;
    // The lookup runs inside the same Transact call as the action, so both see the same state; the
    // action sets `changed` when it alters it.
    return ctx.store.Transact([&](json& s, bool& changed) {
        json* inst = FindInstance(s, instance_id, *account);
        // A record of another type with this id counts as missing and gets the same 404.
        if (!inst || inst->value("type", "") != "service_instance") {
            return DnsError(404, "instance_not_found", "The service instance '" + instance_id + "' was not found.");
        }
        return action(s, changed, *inst);
    });
}

namespace {

ApiResponse InstanceNotFound(const std::string& instance_id) {
    return DnsError(404, "instance_not_found", "The service instance '" + instance_id + "' was not found.");
}

// Matches the instance by guid or by CRN, only among service instances of the caller's account;
// the template serves both the const and the non-const callers.
template <class Json>
Json* FindServiceInstance(Json& state, const std::string& id, const std::string& account) {
    for (auto& inst : state.at("instances")) {
        if (inst.value("account_id", "") != account || inst.value("type", "") != "service_instance") continue;
        if (inst.value("guid", "") == id || inst.value("crn", "") == id) return &inst;
    }
    return nullptr;
}

// Zone ids are matched only within one instance, so the same id under another instance is not
// found.
template <class Json>
Json* FindZoneIn(Json& state, const std::string& instance_guid, const std::string& zone_id) {
    for (auto& z : state.at("zones")) {
        if (z.value("instance_id", "") == instance_guid && z.value("id", "") == zone_id) return &z;
    }
    return nullptr;
}

}  // namespace

ApiResponse WithInstanceRecords(AppContext& ctx, const ApiRequest& req, const std::string& instance_id,
                                const RecordAction& action) {
    ApiResponse denied;
    auto account = Authenticate(ctx, req, ApiFamily::kDns, denied);
    if (!account) return denied;
    return ctx.store.Transact([&](json& s, RecordIndex& records, bool& changed) {
        json* inst = FindServiceInstance(s, instance_id, *account);
        if (!inst) return InstanceNotFound(instance_id);
        return action(s, records, changed, *inst);
    });
}

ApiResponse ReadInstanceRecords(AppContext& ctx, const ApiRequest& req, const std::string& instance_id,
                                const RecordRead& action) {
    ApiResponse denied;
    auto account = Authenticate(ctx, req, ApiFamily::kDns, denied);
    if (!account) return denied;
    return ctx.store.Read([&](const json& s, const RecordIndex& records) {
        const json* inst = FindServiceInstance(s, instance_id, *account);
        if (!inst) return InstanceNotFound(instance_id);
        return action(s, records, *inst);
    });
}

json* FindZone(json& state, const std::string& instance_guid, const std::string& zone_id) {
    return FindZoneIn(state, instance_guid, zone_id);
}

const json* FindZone(const json& state, const std::string& instance_guid, const std::string& zone_id) {
    return FindZoneIn(state, instance_guid, zone_id);
}

json* FindOwned(json& state, const char* collection, const char* owner_key, const std::string& owner,
                const std::string& id) {
    // Only the first item matching both owner and id is returned or, in EraseOwned, removed.
    for (auto& item : state[collection]) {
        if (item.value(owner_key, "") == owner && item.value("id", "") == id) return &item;
    }
    return nullptr;
}

bool EraseOwned(json& state, const char* collection, const char* owner_key, const std::string& owner,
                const std::string& id) {
    auto& list = state[collection];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->value(owner_key, "") == owner && it->value("id", "") == id) {
            // Returning at once matters, because erase invalidates `it`.
            list.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<json> ListOwned(const json& state, const char* collection, const char* owner_key,
                            const std::string& owner) {
    std::vector<json> out;
    for (const auto& item : state[collection]) {
        if (item.value(owner_key, "") == owner) out.push_back(PublicView(item));
    }
    return out;
}

OwnedPage ListOwnedPage(const json& state, const char* collection, const char* owner_key, const std::string& owner,
                        const Page& page) {
    OwnedPage out;
    for (const auto& item : state[collection]) {
        auto key = item.find(owner_key);
        // An item without the owner member counts as owned only when `owner` is empty; a
        // non-string owner never matches.
        const bool owned = key == item.end() ? owner.empty()
                                             : key->is_string() && key->get_ref<const std::string&>() == owner;
        if (!owned) continue;
        // The window test uses total - offset rather than offset + limit, which avoids overflow;
        // for example, offset 2, limit 3 and 10 owned items copy items 2, 3 and 4 and return a
        // total of 10.
        if (out.total >= page.offset && out.total - page.offset < page.limit) out.items.push_back(PublicView(item));
        ++out.total;
    }
    return out;
}

std::string CollectionHref(const ApiRequest& req) { return req.base_url + req.path; }

ApiResponse ZoneNotFound(const std::string& zone_id) {
    return DnsError(404, "zone_not_found", "The DNS zone '" + zone_id + "' was not found.");
}

}  // namespace sandbox
