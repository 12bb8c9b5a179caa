#pragma once
// Option texts shared by glb-pool-create and glb-pool-update.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/command.h"

namespace plugin::commands::glb::pool {

std::string EnabledUsage();
std::string HealthcheckRegionUsage();
std::string HealthcheckSubnetsUsage();
std::string ThresholdUsage();

// The options of glb-pool-create and glb-pool-update, defined once: on create
// --enabled defaults to "on" and --healthy-origins-threshold is an integer
// (default 1); on update both are text with an empty default.
struct PoolFlags {
    std::string name, description, enabled, monitor, notificationChannel, healthcheckRegion, healthcheckSubnets;
    int64_t healthyOriginsThreshold = 1;  // create
    std::string thresholdText;            // update
    std::vector<std::string> origins;     // create
    // update
    std::vector<std::string> enableOrigins, disableOrigins, addOrigins, removeOrigins;
    std::string attachMonitor;
    bool detachMonitor = false;
};

// In listing order.
void AddPoolFlags(cli::Command& cmd, PoolFlags& flags, bool forUpdate);

}  // namespace plugin::commands::glb::pool
