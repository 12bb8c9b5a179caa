#pragma once
// The resource controller (/v2/resource_instances) and the resource
// manager (/v2/resource_groups), scoped to the caller's account.
#include "sandbox/app_context.h"
#include "sandbox/router.h"

namespace sandbox {

void AddResourceControllerRoutes(Router& router, AppContext& ctx);

// The instance with this GUID or CRN in the account; nullptr when there is none.
nlohmann::json* FindInstance(nlohmann::json& state, const std::string& id, const std::string& account);

// Builds a DNS Services instance record as the resource controller stores it.
nlohmann::json MakeInstance(const std::string& guid, const std::string& name, const std::string& account,
                            const nlohmann::json& group, const std::string& plan_id, const std::string& target,
                            std::int64_t now);

// Removes an instance's zones, records, networks, monitors, pools and load balancers.
void RemoveInstanceData(nlohmann::json& state, const std::string& instance_guid);

}  // namespace sandbox
