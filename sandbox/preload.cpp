/*
 * Loads test data into the sandbox state in one step. Preload first checks the shape of the input,
 * then adds each kind to a copy of the state, and replaces the real state only when every kind
 * succeeded, so a failing item leaves the state as it was. Kinds are added in a fixed order, so an
 * item can refer to accounts, instances or zones added earlier in the same call. `created`
 * collects what was added for the answer; records, networks, VPCs and raw items are given in their
 * public view.
 */
#include "sandbox/preload.h"

#include "sandbox/catalog.h"
#include "sandbox/json_input.h"
#include "sandbox/resource_controller.h"
#include "sandbox/text_util.h"
#include "sandbox/validation.h"

namespace sandbox {

using nlohmann::json;

namespace {

// The plan used for instances that name none; it must be one that FindPlan knows, or every such
// instance is refused.
constexpr const char* kProdPlan = "2c8fa097-d7c2-4df2-b53e-2efb7874cdf7";
constexpr const char* kProdTarget =
    "crn:v1:skyvane:public:globalcatalog::::deployment:2c8fa097-d7c2-4df2-b53e-2efb7874cdf7%3Aglobal58224";

// Returns a string member, or `fallback` when the member is missing or not a string; so a
// non-string name reads as empty and fails the checks that need one.
std::string Str(const json& item, const char* key, const std::string& fallback = {}) {
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Returns the first item of `collection` whose `key` equals `value`, or null when none does.
const json* Find(const json& state, const char* collection, const char* key, const std::string& value) {
    for (const auto& item : state[collection]) {
        if (Str(item, key) == value) return &item;
    }
    return nullptr;
}

bool Fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}

bool AddInstances(json& s, const json& items, std::int64_t now, json& created, std::string& error) {
    for (const auto& in : items) {
        const std::string name = Str(in, "name");
        if (name.empty()) return Fail(error, "Each preloaded instance needs a name.");
        // With no account_id, the instance goes to the default account, which must exist in the
        // state.
        const std::string account = Str(in, "account_id", kDefaultAccountGuid);
        if (!Find(s, "accounts", "guid", account)) return Fail(error, "Unknown account '" + account + "'.");
        const json* group = nullptr;
        // Takes the group with the requested id, or, when none is requested, the account's group
        // marked default. With no break, the last matching group wins.
        for (const auto& g : s["resource_groups"]) {
            if (Str(g, "account_id") != account) continue;
            const std::string wanted = Str(in, "resource_group_id");
            if (wanted.empty() ? g.value("default", false) : Str(g, "id") == wanted) group = &g;
        }
        if (!group) return Fail(error, "No such resource group for the instance '" + name + "'.");
        const std::string plan = Str(in, "resource_plan_id", kProdPlan);
        if (!FindPlan(plan)) return Fail(error, "Unknown plan '" + plan + "'.");
        // A given guid and target CRN are kept; otherwise the instance gets a new UUID and the
        // default target.
        json inst = MakeInstance(Str(in, "guid", NewUuid()), name, account, *group, plan,
                                 Str(in, "target_crn", kProdTarget), now);
        s["instances"].push_back(inst);
        created["instances"].push_back(inst);
    }
    return true;
}

bool AddZones(json& s, const json& items, std::int64_t now, json& created, std::string& error) {
    for (const auto& in : items) {
        const std::string instance = Str(in, "instance_id");
        // The name is lowercased before validation. Without an id, the zone's id becomes the name,
        // a colon and a new UUID, and its state defaults to PENDING_NETWORK_ADD.
        const std::string name = ToLower(Str(in, "name"));
        if (!Find(s, "instances", "guid", instance)) return Fail(error, "Unknown instance '" + instance + "'.");
        if (!IsValidDomainName(name, false)) return Fail(error, "Bad zone name '" + name + "'.");
        json zone = {{"id", Str(in, "id", name + ":" + NewUuid())}, {"created_on", Rfc3339(now)},
                     {"modified_on", Rfc3339(now)}, {"instance_id", instance}, {"name", name},
                     {"description", Str(in, "description")}, {"state", Str(in, "state", "PENDING_NETWORK_ADD")},
                     {"label", Str(in, "label")}};
        s["zones"].push_back(zone);
        created["zones"].push_back(zone);
    }
    return true;
}

bool AddRecords(json& s, const json& items, std::int64_t now, json& created, std::string& error) {
    for (const auto& in : items) {
        // Records refer to their zone by id. The zone id is stored in the hidden _zone member,
        // which PublicView leaves out of the created list.
        const json* zone = Find(s, "zones", "id", Str(in, "zone_id"));
        if (!zone) return Fail(error, "Unknown zone '" + Str(in, "zone_id") + "'.");
        const std::string type = Str(in, "type");
        if (in.value("raw", false)) {
            // Kept exactly as given: data the service's checks refuse today
            // but that a zone may still hold (other types, other names).
            json record = {{"id", Str(in, "id", type + ":" + NewUuid())}, {"created_on", Rfc3339(now)},
                           {"modified_on", Rfc3339(now)}, {"name", Str(in, "name")}, {"type", type},
                           {"ttl", in.value("ttl", 900)}, {"rdata", in.value("rdata", json::object())},
                           {"_zone", Str(*zone, "id")}};
            // Service and protocol are copied only when given, and with whatever JSON type they
            // have.
            for (const char* key : {"service", "protocol"}) {
                if (in.contains(key)) record[key] = in[key];
            }
            s["records"].push_back(record);
            created["records"].push_back(PublicView(record));
            continue;
        }
        json rdata;
        if (!IsSupportedRecordType(type)) return Fail(error, "Bad record type '" + type + "'.");
        // ValidateRdata writes the normalised rdata and sets `error` itself, so a failure returns
        // without another message.
        if (!ValidateRdata(type, in.value("rdata", json::object()), rdata, error)) return false;
        std::string fqdn;
        // The given name is qualified against the zone's name to get the stored full name;
        // QualifyName's message is passed through on failure.
        if (!QualifyName(Str(in, "name"), Str(*zone, "name"), fqdn, error)) return false;
        json record = {{"id", Str(in, "id", type + ":" + NewUuid())}, {"created_on", Rfc3339(now)},
                       {"modified_on", Rfc3339(now)}, {"name", fqdn}, {"type", type},
                       {"ttl", in.value("ttl", 900)}, {"rdata", rdata}, {"_zone", Str(*zone, "id")}};
        // SRV records also get service and protocol, which default to _sip and udp.
        if (type == "SRV") {
            record["service"] = Str(in, "service", "_sip");
            record["protocol"] = Str(in, "protocol", "udp");
        }
        s["records"].push_back(record);
        created["records"].push_back(PublicView(record));
    }
    return true;
}

bool AddNetworks(json& s, const json& items, std::int64_t now, json& created, std::string& error) {
    for (const auto& in : items) {
        json* zone = nullptr;
        // A mutable lookup, since the zone's state becomes ACTIVE once a network is permitted.
        // With no break, the last zone with the id wins.
        for (auto& z : s["zones"]) {
            if (Str(z, "id") == Str(in, "zone_id")) zone = &z;
        }
        if (!zone) return Fail(error, "Unknown zone '" + Str(in, "zone_id") + "'.");
        json n = {{"id", Str(in, "id", NewUuid())}, {"created_on", Rfc3339(now)}, {"modified_on", Rfc3339(now)},
                  {"permitted_network", {{"vpc_crn", Str(in, "vpc_crn")}}}, {"type", "vpc"},
                  {"state", "ACTIVE"}, {"_zone", Str(*zone, "id")}};
        (*zone)["state"] = "ACTIVE";
        s["permitted_networks"].push_back(n);
        created["permitted_networks"].push_back(PublicView(n));
    }
    return true;
}

// Monitors, pools and load balancers are taken as given, with an id and dates added.
bool AddRaw(json& s, const char* collection, const char* owner_in, const char* owner_key, const json& items,
            std::int64_t now, json& created, std::string& error) {
    for (const auto& in : items) {
        if (!in.is_object() || Str(in, owner_in).empty()) {
            return Fail(error, std::string("Each preloaded ") + collection + " item needs '" + owner_in + "'.");
        }
        json item = in;
        item.erase(owner_in);
        item[owner_key] = Str(in, owner_in);
        if (!item.contains("id")) item["id"] = NewUuid();
        item["created_on"] = Rfc3339(now);
        item["modified_on"] = Rfc3339(now);
        s[collection].push_back(item);
        created[collection].push_back(PublicView(item));
    }
    return true;
}

}  // namespace

bool Preload(json& state, const json& data, std::int64_t now, json& created, std::string& error) {
    // Every member must be an array of objects before anything is added, so a wrong shape fails
    // with no partial work.
    if (!data.is_object()) return Fail(error, "The preload data must be a JSON object.");
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (!it.value().is_array()) return Fail(error, "The member '" + it.key() + "' must be an array.");
        for (const auto& item : it.value()) {
            if (!item.is_object()) return Fail(error, "The items of '" + it.key() + "' must be objects.");
        }
    }
    // All additions work on this copy, and `state` is replaced only at the end.
    json s = state;
    created = json::object();
    // A kind that is missing reads as an empty array.
    auto items = [&](const char* key) { return data.value(key, json::array()); };
    // Each preloaded account also gets its own default resource group, so instances can go to it
    // without naming a group.
    for (const auto& a : items("accounts")) {
        json account = {{"guid", Str(a, "guid", RandomHex(16))}, {"name", Str(a, "name", "Preloaded Account")},
                        {"owner", Str(a, "owner", "owner@example.com")}};
        s["accounts"].push_back(account);
        created["accounts"].push_back(account);
        s["resource_groups"].push_back(MakeResourceGroup(RandomHex(16), account["guid"], "default", true, now));
    }
    for (const auto& g : items("resource_groups")) {
        const std::string account = Str(g, "account_id", kDefaultAccountGuid);
        // A group may name only an account that exists, including one preloaded just above.
        if (!Find(s, "accounts", "guid", account)) return Fail(error, "Unknown account '" + account + "'.");
        json group = MakeResourceGroup(Str(g, "id", RandomHex(16)), account, Str(g, "name", "group"),
                                       g.value("default", false), now);
        s["resource_groups"].push_back(group);
        created["resource_groups"].push_back(group);
    }
    // Regions and VPCs with an account_id are seen by that account only, so
    // tests that share one sandbox do not see each other's.
    for (const auto& r : items("regions")) {
        // Only the name is kept and the status is fixed to available, but the created list echoes
        // the input item as given.
        json region = {{"name", Str(r, "name")}, {"status", "available"}};
        if (!Str(r, "account_id").empty()) region["_account"] = Str(r, "account_id");
        s["regions"].push_back(region);
        created["regions"].push_back(r);
    }
    for (const auto& v : items("vpcs")) {
        // An id given without a value gets the r006- prefix. The generation defaults to 2 for ids
        // starting with 'r' and to 1 otherwise, so a generated id is generation 2.
        const std::string id = Str(v, "id", "r006-" + NewUuid());
        const std::string region = Str(v, "region", "us-south");
        const std::string account = Str(v, "account_id");
        // Without an account_id, the CRN is built for the default account, but _account is set
        // only when an account is given.
        json vpc = {{"id", id}, {"crn", Str(v, "crn", VpcCrn(region, account.empty() ? kDefaultAccountGuid : account, id))},
                    {"name", Str(v, "name", "vpc-" + id.substr(0, 8))}, {"status", "available"},
                    {"classic_access", false}, {"created_at", Rfc3339(now)}, {"_region", region},
                    {"_generation", v.value("generation", id.rfind("r", 0) == 0 ? 2 : 1)}};
        if (!account.empty()) vpc["_account"] = account;
        s["vpcs"].push_back(vpc);
        created["vpcs"].push_back(PublicView(vpc));
    }
    // Order matters: instances must exist before zones, and zones before records, networks and
    // load balancers. The first failure stops the chain, and `error` then holds its message.
    if (!AddInstances(s, items("instances"), now, created, error) || !AddZones(s, items("zones"), now, created, error) ||
        !AddRecords(s, items("records"), now, created, error) ||
        !AddNetworks(s, items("permitted_networks"), now, created, error) ||
        !AddRaw(s, "monitors", "instance_id", "_instance", items("monitors"), now, created, error) ||
        !AddRaw(s, "pools", "instance_id", "_instance", items("pools"), now, created, error) ||
        !AddRaw(s, "load_balancers", "zone_id", "_zone", items("load_balancers"), now, created, error)) {
        return false;
    }
    // Reached only when every kind succeeded, so the state changes all at once or not at all.
    state = std::move(s);
    return true;
}

}  // namespace sandbox
