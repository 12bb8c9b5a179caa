#pragma once
// Option texts shared by glb-pool-create and glb-pool-update.
#include <string>

namespace plugin::commands::glb::pool {

std::string EnabledUsage();
std::string HealthcheckRegionUsage();
std::string HealthcheckSubnetsUsage();
std::string ThresholdUsage();

}  // namespace plugin::commands::glb::pool
