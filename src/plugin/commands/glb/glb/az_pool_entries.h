#pragma once
// Availability-zone pools as --az-pools gives them: ZONE=POOL1,POOL2.
#include <string>
#include <vector>

#include "common/error.h"
#include "plugin/models/glbs.h"

namespace plugin::commands::glb::glb {

// One item; a value without exactly one "=" is the usage error `usage`.
common::Result<models::LoadBalancerAzPoolsItem> ParseAZPools(const std::string& entry, const std::string& usage);

// Update: ZONE=none removes the first item of that zone (the last item
// takes its place); any other value starts a new list on its first use.
common::Result<std::vector<models::LoadBalancerAzPoolsItem>> EditAZPools(
    std::vector<models::LoadBalancerAzPoolsItem> items, const std::vector<std::string>& entries,
    const std::string& usage);

}  // namespace plugin::commands::glb::glb
