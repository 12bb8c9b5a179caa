#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::glb {
namespace {

std::vector<std::vector<std::string>> UpdateUsage() {
    const std::string zone = constant::ARGS_ZONE;
    const std::string id = constant::ARGS_GLB;
    return {
        {zone, id, constant::USAGE_REQUIRED_COMMON_INPUT_OPTIONS_NEW},
        {zone, id, "[--name NAME]", "[--default-pools POOL_LIST]", "[--fallback-pool POOL_ID]",
         "[--description DESCRIPTION]", "[--enabled on|off]", "[--ttl TTL]",
         "[--az-pools AZPOOLS1 --az-pools AZPOOLS2]", constant::USAGE_OPTIONS},
    };
}

class GLBUpdate final : public command::BaseCommand {
public:
    explicit GLBUpdate(command::Dependencies& deps)
        : BaseCommand(deps, "glb-update", T("Update a global load balancer under a given zone."), UpdateUsage(),
                      std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_GLB()}) {
        cmd_.args = WithZoneID(constant::ARGS_GLB);
        auto& flags = cmd_.Flags();
        flags.StringVar(&glbName, "name", "", "", T("The name of the load balancer."));
        flags.StringVar(&glbDesc, "description", "", "", T("The descriptive text of the load balancer."));
        flags.StringVar(&glbEnabled, "enabled", "", "",
                        constant::ValidValuesString(T("Whether the load balancer is enabled."),
                                                    constant::SWITCH_OPTIONS_CHOICES()));
        flags.StringVar(&glbFallbackPool, "fallback-pool", "", "",
                        T("The pool ID to use when all other pools are detected as unhealthy."));
        flags.StringVar(&glbDefaultPools, "default-pools", "", "",
                        T("A list of pool IDs ordered by their failover priority. Pools defined here are used by "
                          "default, or when az_pools are not configured for a given region."));
        flags.StringVar(&glbTTL, "ttl", "", "", T("Time to live in second."));
        flags.StringArrayVar(&glbAZPools, "az-pools", "", {}, AZPoolsUpdateUsage());
        AddFlagJson(T("The JSON file or JSON string used to describe a global load balancer.") + "\n" +
                    constant::DocReference("update-glb"));
        AddFlagInstance();
        AddFlagOutput();
    }

    static std::string AZPoolsUpdateUsage() {
        return std::string(constant::SPACE5) + T("Map availability zones to pool ID's.") + "\n" +
               T("Eg: '--az-pools us-south-1=pool1,pool2', '--az-pools us-south-2=none', if pool is none, the az "
                 "pool will be removed.");
    }

    std::string glbName, glbDesc, glbEnabled, glbDefaultPools, glbFallbackPool, glbTTL;
    std::vector<std::string> glbAZPools;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        ApplyJSONFileRule();
        if (auto status = Setup()) return status;
        if (auto status = ParseCommonInputsOptions(false)) return status;
        // The merge starts from the load balancer as the service has it.
        return command::NotImplementedYet();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBUpdate>(deps);
}

}  // namespace plugin::commands::glb::glb
