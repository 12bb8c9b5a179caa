/*
 * Registers the option set shared by glb-create and glb-update, and builds the two --az-pools help
 * texts. The forUpdate flag picks the create defaults or the update forms for --enabled, --ttl,
 * --default-pools and --az-pools.
 */
#include "plugin/commands/glb/glb/glb_flags.h"

#include "plugin/constant/strings.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::glb {

std::string AZPoolsExample() {
    return T("Eg: '--az-pools us-south-1=pool1,pool2', '--az-pools us-south-2=pool3,pool4'");
}

std::string AZPoolsUpdateUsage() {
    return std::string(constant::SPACE5) + T("Map availability zones to pool ID's.") + "\n" +
           T("Eg: '--az-pools us-south-1=pool1,pool2', '--az-pools us-south-2=none', if pool is none, the az "
             "pool will be removed.");
}

void AddGLBFlags(cli::Command& cmd, GLBFlags& v, bool forUpdate) {
    auto& flags = cmd.Flags();
    flags.StringVar(&v.name, "name", "", "", T("The name of the load balancer."));
    flags.StringVar(&v.description, "description", "", "", T("The descriptive text of the load balancer."));
    // With the empty update default, an unset --enabled reads as empty and not as "off". On
    // create, an unset flag means "on".
    flags.StringVar(&v.enabled, "enabled", "", forUpdate ? "" : "on",
                    constant::ValidValuesString(T("Whether the load balancer is enabled."),
                                                constant::SWITCH_OPTIONS_CHOICES()));
    flags.StringVar(&v.fallbackPool, "fallback-pool", "", "",
                    T("The pool ID to use when all other pools are detected as unhealthy."));
    std::string defaultPools = T("A list of pool IDs ordered by their failover priority. Pools defined here are used "
                                 "by default, or when az_pools are not configured for a given region.");
    // The default-pools example appears only in the create help.
    if (!forUpdate) defaultPools += "\n" + T("Eg: '--default-pools pool1,pool2'");
    flags.StringVar(&v.defaultPools, "default-pools", "", "", defaultPools);
    // Update stores --ttl as text in ttlText and create stores it as a number in ttl, so each
    // command reads a different member of GLBFlags.
    if (forUpdate) {
        flags.StringVar(&v.ttlText, "ttl", "", "", T("Time to live in second."));
    } else {
        flags.Int64Var(&v.ttl, "ttl", "", 900, T("Time to live in second."));
    }
    // A string array keeps every repeated --az-pools value, each one mapping a zone. The update
    // help adds the "none" form that removes a zone.
    flags.StringArrayVar(&v.azPools, "az-pools", "", {},
                         forUpdate ? AZPoolsUpdateUsage()
                                   : std::string(constant::SPACE5) + T("Map availability zones to pool ID's.") + "\n" +
                                         AZPoolsExample());
}

}  // namespace plugin::commands::glb::glb
