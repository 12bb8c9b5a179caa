/*
 * Defines the help texts and registers the options shared by glb-pool-create and glb-pool-update
 * into one PoolFlags. Both commands get name, description, enabled, health-check region and
 * health-check subnets. Create adds --origins, an integer threshold, --monitor and
 * --notification-channel. Update adds the four origin-edit options, a textual threshold, and
 * --attach-monitor and --detach-monitor.
 */
#include "plugin/commands/glb/pool/pool_flags.h"

#include "plugin/constant/strings.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::pool {

// The valid choices come from SWITCH_OPTIONS_CHOICES; the tests expect 'on' and 'off', and reject
// 'true' and 'no'.
std::string EnabledUsage() {
    return constant::ValidValuesString(T("Whether the load balancer pool is enabled."),
                                       constant::SWITCH_OPTIONS_CHOICES());
}

// The region choices are appended to the text, so help lists every region accepted.
std::string HealthcheckRegionUsage() {
    return constant::ValidValuesString(T("Health check region of VSIs."), constant::HEALTHCHECK_REGION_CHOICES());
}

// Subnets are given as one comma-separated value, as the example line shows.
std::string HealthcheckSubnetsUsage() {
    return T("A list of health check subnet IDs of VSIs.") + "\n" + T("Eg: '--healthcheck-subnets subnet1,subnet2'");
}

std::string ThresholdUsage() {
    return T("The minimum number of origins that must be healthy for this pool to serve traffic.");
}

}  // namespace plugin::commands::glb::pool

namespace plugin::commands::glb::pool {

void AddPoolFlags(cli::Command& cmd, PoolFlags& v, bool forUpdate) {
    auto& flags = cmd.Flags();
    flags.StringVar(&v.name, "name", "", "", T("The name of the load balancer pool."));
    if (forUpdate) {
        const std::string space(constant::SPACE);
        flags.StringSliceVar(&v.enableOrigins, "enable-origin", "", {},
                             space + T("Enable the origin within the Pool. The value can be ORIGIN_NAME or ORIGIN_ADDRESS."));
        flags.StringSliceVar(&v.disableOrigins, "disable-origin", "", {},
                             space + T("Disable the origin within the Pool. The value can be ORIGIN_NAME or "
                                       "ORIGIN_ADDRESS."));
        // An array, not a slice: an origin value contains commas itself, so each occurrence must
        // stay one whole origin.
        flags.StringArrayVar(&v.addOrigins, "add-origin", "", {},
                             std::string(constant::SPACE5) +
                                 T("Add an origin into the Pool. ORIGIN_NAME and ORIGIN_ADDRESS are required.") + "\n" +
                                 T("Eg: '--add-origin name=example,address=1.2.3.4,enabled=true,description=origin_description'"));
        flags.StringSliceVar(&v.removeOrigins, "remove-origin", "", {},
                             space + T("Remove an origin from the Pool. The value can be ORIGIN_NAME or ORIGIN_ADDRESS."));
    }
    flags.StringVar(&v.description, "description", "", "", T("The descriptive text of the load balancer pool."));
    if (!forUpdate) {
        // An array for the same reason as --add-origin; each occurrence is parsed on its own from
        // an empty origin.
        flags.StringArrayVar(&v.origins, "origins", "", {},
                             std::string(constant::SPACE5) +
                                 T("The list of origins within this pool. ORIGIN_NAME and ORIGIN_ADDRESS are required.") +
                                 "\n" + T("Eg: '--origins name=example,description=example,address=1.2.3.4,enabled=true'"));
    }
    // Create defaults to 'on'. Update defaults to empty, which the update tests treat as keeping
    // the fetched enabled value.
    flags.StringVar(&v.enabled, "enabled", "", forUpdate ? "" : "on", EnabledUsage());
    if (forUpdate) {
        // Text on update so an unset threshold keeps the fetched one; the tests expect 'two' to be
        // refused as not valid.
        flags.StringVar(&v.thresholdText, "healthy-origins-threshold", "", "", ThresholdUsage());
        flags.StringVar(&v.attachMonitor, "attach-monitor", "", "",
                        T("Attach an monitor to a origin pool. The healthcheck region and subnets are required."));
        flags.BoolVar(&v.detachMonitor, "detach-monitor", "", false,
                      std::string(constant::SPACE) + T("Detach an monitor from a origin pool."));
    } else {
        // An integer defaulting to 1, the threshold create sends when the option is absent.
        flags.Int64Var(&v.healthyOriginsThreshold, "healthy-origins-threshold", "", 1, ThresholdUsage());
        flags.StringVar(&v.monitor, "monitor", "", "", T("The ID of the load balancer monitor to be associated to this pool."));
        flags.StringVar(&v.notificationChannel, "notification-channel", "", "", T("The notification channel."));
    }
    flags.StringVar(&v.healthcheckRegion, "healthcheck-region", "", "", HealthcheckRegionUsage());
    // A single string split on commas later: the create test sends 's1,s2' as ["s1","s2"].
    flags.StringVar(&v.healthcheckSubnets, "healthcheck-subnets", "", "", HealthcheckSubnetsUsage());
}

}  // namespace plugin::commands::glb::pool
