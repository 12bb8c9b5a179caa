#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/commands/glb/pool/pool_usage.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::pool {
namespace {

std::vector<std::vector<std::string>> UpdateUsage() {
    const std::string id = constant::ARGS_GLB_POOL;
    return {
        {id, constant::USAGE_REQUIRED_COMMON_INPUT_OPTIONS_NEW},
        {id, "[--name NAME]", "[--enable-origin ORIGIN_NAME --enable-origin ORIGIN_NAME ...]",
         "[--disable-origin ORIGIN_NAME --disable-origin ORIGIN_NAME ...]",
         "[--add-origin ORIGIN_PARAMETER --add-origin ORIGIN_PARAMETER ...]",
         "[--remove-origin ORIGIN_NAME --remove-origin ORIGIN_NAME ...]", "[--description DESCRIPTION]",
         "[--enabled on|off]", "[--healthy-origins-threshold THRESHOLD]", "[--detach-monitor]",
         "[--attach-monitor MONITOR_ID]", "[--healthcheck-region REGION]", "[--healthcheck-subnets SUBNETS]",
         constant::USAGE_OPTIONS},
    };
}

class GLBPoolUpdate final : public command::BaseCommand {
public:
    explicit GLBPoolUpdate(command::Dependencies& deps)
        : BaseCommand(deps, "glb-pool-update", T("Update the details of a given GLB pool."), UpdateUsage(),
                      constant::ARGS_USAGE_GLB_POOL()) {
        cmd_.args = One(constant::ARGS_GLB_POOL);
        auto& flags = cmd_.Flags();
        flags.StringVar(&lbPoolname, "name", "", "", T("The name of the load balancer pool."));
        flags.StringSliceVar(&enableOrigins, "enable-origin", "", {},
                             std::string(constant::SPACE) +
                                 T("Enable the origin within the Pool. The value can be ORIGIN_NAME or ORIGIN_ADDRESS."));
        flags.StringSliceVar(&disableOrigins, "disable-origin", "", {},
                             std::string(constant::SPACE) +
                                 T("Disable the origin within the Pool. The value can be ORIGIN_NAME or "
                                   "ORIGIN_ADDRESS."));
        flags.StringArrayVar(&addOrigins, "add-origin", "", {},
                             std::string(constant::SPACE5) +
                                 T("Add an origin into the Pool. ORIGIN_NAME and ORIGIN_ADDRESS are required.") +
                                 "\n" +
                                 T("Eg: '--add-origin "
                                   "name=example,address=1.2.3.4,enabled=true,description=origin_description'"));
        flags.StringSliceVar(&removeOrigins, "remove-origin", "", {},
                             std::string(constant::SPACE) +
                                 T("Remove an origin from the Pool. The value can be ORIGIN_NAME or ORIGIN_ADDRESS."));
        flags.StringVar(&lbPoolDesc, "description", "", "", T("The descriptive text of the load balancer pool."));
        flags.StringVar(&lbPoolEnabled, "enabled", "", "", EnabledUsage());
        flags.StringVar(&lbPoolHealthyOriginsThreshold, "healthy-origins-threshold", "", "", ThresholdUsage());
        flags.StringVar(&attachMonitor, "attach-monitor", "", "",
                        T("Attach an monitor to a origin pool. The healthcheck region and subnets are required."));
        flags.BoolVar(&detachMonitor, "detach-monitor", "", false,
                      std::string(constant::SPACE) + T("Detach an monitor from a origin pool."));
        flags.StringVar(&lbHealthcheckRegion, "healthcheck-region", "", "", HealthcheckRegionUsage());
        flags.StringVar(&lbPoolSubnets, "healthcheck-subnets", "", "", HealthcheckSubnetsUsage());
        AddFlagJson(T("The JSON file or JSON string used to describe a GLB pool.") + "\n" +
                    constant::DocReference("update-pool"));
        AddFlagInstance();
        AddFlagOutput();
    }

    std::string lbPoolname, lbPoolDesc;
    std::vector<std::string> enableOrigins, disableOrigins, addOrigins, removeOrigins;
    std::string lbPoolEnabled, lbPoolHealthyOriginsThreshold, lbHealthcheckRegion, lbPoolSubnets, attachMonitor;
    bool detachMonitor = false;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        ApplyJSONFileRule();
        if (auto status = Setup()) return status;
        if (auto status = ParseCommonInputsOptions(false)) return status;
        // The merge starts from the pool as the service has it.
        return command::NotImplementedYet();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBPoolUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBPoolUpdate>(deps);
}

}  // namespace plugin::commands::glb::pool
