/*
 * Builds the help texts of --enabled, --healthcheck-region, --healthcheck-subnets and
 * --healthy-origins-threshold; the first two append their valid values through ValidValuesString.
 */
#include "plugin/commands/glb/pool/pool_usage.h"

#include "plugin/constant/strings.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::pool {

std::string EnabledUsage() {
    return constant::ValidValuesString(T("Whether the load balancer pool is enabled."),
                                       constant::SWITCH_OPTIONS_CHOICES());
}

std::string HealthcheckRegionUsage() {
    return constant::ValidValuesString(T("Health check region of VSIs."), constant::HEALTHCHECK_REGION_CHOICES());
}

// Two translated lines joined by a newline: the description, then an example.
std::string HealthcheckSubnetsUsage() {
    return T("A list of health check subnet IDs of VSIs.") + "\n" + T("Eg: '--healthcheck-subnets subnet1,subnet2'");
}

std::string ThresholdUsage() {
    return T("The minimum number of origins that must be healthy for this pool to serve traffic.");
}

}  // namespace plugin::commands::glb::pool
