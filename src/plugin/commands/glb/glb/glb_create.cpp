#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace plugin::commands::glb::glb {
namespace {

std::vector<std::vector<std::string>> CreateUsage() {
    const std::string zone = constant::ARGS_ZONE;
    return {
        {zone, constant::USAGE_REQUIRED_COMMON_INPUT_OPTIONS_NEW},
        {zone, "--name NAME", "--default-pools POOL_LIST", "--fallback-pool POOL_ID", "[--description DESCRIPTION]",
         "[--enabled on|off]", "[--ttl TTL]", "[--az-pools AZPOOLS1 --az-pools AZPOOLS2]", constant::USAGE_OPTIONS},
    };
}

std::string AZPoolsExample() {
    return T("Eg: '--az-pools us-south-1=pool1,pool2', '--az-pools us-south-2=pool3,pool4'");
}

size_t CountOf(const std::string& text, char c) {
    size_t n = 0;
    for (char x : text) n += x == c;
    return n;
}

class GLBCreate final : public command::BaseCommand {
public:
    explicit GLBCreate(command::Dependencies& deps)
        : BaseCommand(deps, "glb-create", T("Create a global load balancer under a given zone."), CreateUsage(),
                      constant::ARGS_USAGE_ZONE()) {
        cmd_.args = ZoneID();
        auto& flags = cmd_.Flags();
        flags.StringVar(&name, "name", "", "", T("The name of the load balancer."));
        flags.StringVar(&description, "description", "", "", T("The descriptive text of the load balancer."));
        flags.StringVar(&glbEnabled, "enabled", "", "on",
                        constant::ValidValuesString(T("Whether the load balancer is enabled."),
                                                    constant::SWITCH_OPTIONS_CHOICES()));
        flags.StringVar(&fallbackPool, "fallback-pool", "", "",
                        T("The pool ID to use when all other pools are detected as unhealthy."));
        flags.StringVar(&glbDefaultPools, "default-pools", "", "",
                        T("A list of pool IDs ordered by their failover priority. Pools defined here are used by "
                          "default, or when az_pools are not configured for a given region.") +
                            "\n" + T("Eg: '--default-pools pool1,pool2'"));
        flags.Int64Var(&ttl, "ttl", "", 900, T("Time to live in second."));
        flags.StringArrayVar(&glbAZPools, "az-pools", "", {},
                             std::string(constant::SPACE5) + T("Map availability zones to pool ID's.") + "\n" +
                                 AZPoolsExample());
        AddFlagJson(T("The JSON file or JSON string used to describe a global load balancer.") + "\n" +
                    constant::DocReference("create-glb"));
        AddFlagInstance();
        AddFlagOutput();
    }

    // The load balancer being built; the load-balancing models take these over.
    std::string name, description, fallbackPool;
    int64_t ttl = 900;
    std::string glbEnabled;
    std::string glbDefaultPools;
    std::vector<std::string> glbAZPools;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        ApplyJSONFileRule();
        if (auto status = Setup()) return status;
        if (auto status = ParseCommonInputsOptions(false)) return status;
        if (!JsonStr.empty()) return common::Ok();
        if (name.empty()) return errors::InputMissing("name");
        if (fallbackPool.empty()) return errors::InputMissing("fallback-pool");
        if (glbDefaultPools.empty()) return errors::InputMissing("default-pools");
        if (glbEnabled != "on" && glbEnabled != "off") {
            return errors::Invalidvalue(glbEnabled, "enabled",
                                        utils::StringSliceToInterfaceSlice(constant::SWITCH_OPTIONS_CHOICES()));
        }
        for (const auto& spec : glbAZPools) {
            if (CountOf(spec, '=') != 1) return errors::InvalidUsageError(AZPoolsExample());
        }
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBCreateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBCreate>(deps);
}

}  // namespace plugin::commands::glb::glb
