/*
 * Builds the starting state as one JSON document. InitialState first lets CompleteState create
 * every collection and a signing key, then appends the default account, two resource groups, five
 * regions and six VPCs, all stamped with the same `now`. AddAccount later extends the same
 * document with further accounts, each with its own default group. FindPlan looks plans up in a
 * fixed table, and VpcCrn and MakeResourceGroup shape the ids and records that the other builders
 * reuse.
 */
#include "sandbox/catalog.h"

#include <array>

#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

namespace {

// Four plans over two offerings: each service_id appears with one free plan and one standard-dns
// plan.
const std::array<PlanInfo, 4> kPlans = {{
    {"634c6cf2-3fa0-4639-841c-bd8974d0245e", "freeplan", "e715ff80-7748-11e9-a4bc-7352a5c9a139"},
    {"38d06a19-ff0d-486c-b9a2-98999c91c69f", "standard-dns", "e715ff80-7748-11e9-a4bc-7352a5c9a139"},
    {"dc1460a6-37bd-4e2b-8180-d0f86ff39baa", "free-plan", "b4ed8a30-936f-11e9-b289-1d079699cbe5"},
    {"2c8fa097-d7c2-4df2-b53e-2efb7874cdf7", "standard-dns", "b4ed8a30-936f-11e9-b289-1d079699cbe5"},
}};

// The collections that CompleteState guarantees to be arrays.
const char* const kCollections[] = {"accounts",  "resource_groups", "instances",      "zones",
                                    "records",   "permitted_networks", "monitors",     "pools",
                                    "load_balancers", "regions",    "vpcs",           "tokens"};

// Every VPC built here gets a CRN under the default account, whatever its region; _region and
// _generation keep the region and the VPC generation beside the public members.
json Vpc(const std::string& id, const std::string& name, const std::string& region, int generation,
         std::int64_t now) {
    return {{"id", id},
            {"crn", VpcCrn(region, kDefaultAccountGuid, id)},
            {"name", name},
            {"status", "available"},
            {"classic_access", false},
            {"created_at", Rfc3339(now)},
            {"_region", region},
            {"_generation", generation}};
}

}  // namespace

// Linear search; the pointer refers into the static table and stays valid for the program's life,
// so callers need not copy the plan.
const PlanInfo* FindPlan(const std::string& plan_id) {
    for (const auto& p : kPlans) {
        if (p.plan_id == plan_id) return &p;
    }
    return nullptr;
}

std::string VpcCrn(const std::string& region, const std::string& account, const std::string& id) {
    return "crn:v1:skyvane:public:is:" + region + ":a/" + account + "::vpc:" + id;
}

json MakeResourceGroup(const std::string& id, const std::string& account_id, const std::string& name,
                       bool is_default, std::int64_t now) {
    return {{"id", id},
            {"crn", "crn:v1:skyvane:public:resource-controller::a/" + account_id + "::resource-group:" + id},
            {"account_id", account_id},
            {"name", name},
            {"state", "ACTIVE"},
            {"default", is_default},
            {"quota_id", "a3d7b8d01e261c24677937c29ab33f3c"},
            {"quota_url", "/v2/quota_definitions/a3d7b8d01e261c24677937c29ab33f3c"},
            {"payment_methods_url", "/v2/resource_groups/" + id + "/payment_methods"},
            {"resource_linkages", json::array()},
            {"teams_url", "/v2/resource_groups/" + id + "/teams"},
            {"created_at", Rfc3339(now)},
            {"updated_at", Rfc3339(now)}};
}

json AddAccount(json& state, const std::string& guid, const std::string& name, const std::string& owner,
                std::int64_t now) {
    json account = {{"guid", guid}, {"name", name}, {"owner", owner}};
    state["accounts"].push_back(account);
    // The new account's default group gets a random id, unlike the fixed ids of the initial
    // groups.
    state["resource_groups"].push_back(MakeResourceGroup(RandomHex(16), guid, "default", true, now));
    // push_back copied `account`, so changing the returned value leaves the state untouched.
    return account;
}

void CompleteState(json& state) {
    for (const char* name : kCollections) {
        // A member that exists but is not an array is replaced, losing its contents; calling this
        // again on a complete state changes nothing.
        if (!state.contains(name) || !state[name].is_array()) state[name] = json::array();
    }
    if (!state.contains("signing_key") || !state["signing_key"].is_string()) state["signing_key"] = RandomHex(32);
}

json InitialState(std::int64_t now) {
    json state = {{"version", 1}};
    // Runs first, so the collections pushed into below already exist as arrays and the signing key
    // is generated.
    CompleteState(state);
    state["accounts"].push_back({{"guid", kDefaultAccountGuid}, {"name", kDefaultAccountName},
                                 {"owner", kDefaultAccountOwner}});
    state["resource_groups"].push_back(
        MakeResourceGroup("0be5ad401ae913d8ff665d92680664ed", kDefaultAccountGuid, "default", true, now));
    state["resource_groups"].push_back(
        MakeResourceGroup("8d3b6e1f0a2c4e5b9f7d1c3a5e7b9d0f", kDefaultAccountGuid, "testing", false, now));
    // Two of these regions, eu-gb and eu-de, get no VPCs below.
    for (const char* region : {"us-south", "us-east", "eu-gb", "eu-de", "jp-tok"}) {
        state["regions"].push_back({{"name", region}, {"status", "available"}});
    }
    auto& vpcs = state["vpcs"];
    vpcs.push_back(Vpc("3a5d7c1e-9b2f-4e8a-a6c4-1f0e2d3c4b5a", "classic-vpc-dallas", "us-south", 1, now));
    vpcs.push_back(Vpc("r006-5b2c9e8d-4f1a-4c3b-9d7e-8a6b5c4d3e2f", "app-vpc-dallas", "us-south", 2, now));
    vpcs.push_back(Vpc("r006-7c1d3e5f-2a4b-4d6c-8e0f-1a3b5c7d9e0f", "data-vpc-dallas", "us-south", 2, now));
    vpcs.push_back(Vpc("6f8a0b2c-4d6e-4f81-9a3b-5c7d9e1f2a4b", "classic-vpc-washington", "us-east", 1, now));
    vpcs.push_back(Vpc("r014-2e4f6a8c-0b1d-4f3e-a5c7-9d1e3f5a7b9c", "app-vpc-washington", "us-east", 2, now));
    vpcs.push_back(Vpc("r022-9c8b7a6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d", "app-vpc-tokyo", "jp-tok", 2, now));
    return state;
}

}  // namespace sandbox
