#pragma once
// Fixed data the sandbox starts with: the DNS Services plans and offerings it
// accepts, the test account with its resource groups, and the VPC regions and
// VPCs of both generations.
#include <string>

#include <nlohmann/json.hpp>

namespace sandbox {

struct PlanInfo {
    std::string plan_id;
    std::string name;
    std::string service_id;  // the offering's catalogue id, the instance's resource_id
};

// The plan with this id, or nullptr for an unknown plan.
const PlanInfo* FindPlan(const std::string& plan_id);

inline constexpr const char* kDefaultAccountGuid = "5a1e4c9b2f3d4e6a8b7c0d1e2f3a4b5c";
inline constexpr const char* kDefaultAccountName = "Sandbox Account";
inline constexpr const char* kDefaultAccountOwner = "developer@example.com";
inline constexpr const char* kServiceName = "zuz-avaz";

// A fresh state: version, signing key, the test account and its groups,
// regions and VPCs, and empty collections.
nlohmann::json InitialState(std::int64_t now);

// Adds the collections a state file lacks (older or hand-written files).
void CompleteState(nlohmann::json& state);

// A new account record with its default resource group appended to `state`.
nlohmann::json AddAccount(nlohmann::json& state, const std::string& guid, const std::string& name,
                          const std::string& owner, std::int64_t now);

nlohmann::json MakeResourceGroup(const std::string& id, const std::string& account_id, const std::string& name,
                                 bool is_default, std::int64_t now);

std::string VpcCrn(const std::string& region, const std::string& account, const std::string& id);

}  // namespace sandbox
