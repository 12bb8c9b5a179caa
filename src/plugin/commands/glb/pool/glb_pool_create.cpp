#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/commands/glb/pool/pool_usage.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::pool {
namespace {

std::vector<std::vector<std::string>> CreateUsage() {
    return {
        {constant::USAGE_REQUIRED_COMMON_INPUT_OPTIONS_NEW},
        {"--name NAME", "--origins ORIGIN1", "--origins ORIGIN2", "[--description DESCRIPTION]",
         "[--enabled on|off]", "[--healthy-origins-threshold THRESHOLD]", "[--monitor MONITOR_ID]",
         "[--notification-channel CHANNEL]", "[--healthcheck-region REGION]", "[--healthcheck-subnets SUBNETS]",
         constant::USAGE_OPTIONS},
    };
}

class GLBPoolCreate final : public command::BaseCommand {
public:
    explicit GLBPoolCreate(command::Dependencies& deps)
        : BaseCommand(deps, "glb-pool-create", T("Create a GLB pool for a given service instance."), CreateUsage()) {
        auto& flags = cmd_.Flags();
        flags.StringVar(&name, "name", "", "", T("The name of the load balancer pool."));
        flags.StringVar(&description, "description", "", "", T("The descriptive text of the load balancer pool."));
        flags.StringArrayVar(&lbPoolOrigins, "origins", "", {},
                             std::string(constant::SPACE5) +
                                 T("The list of origins within this pool. ORIGIN_NAME and ORIGIN_ADDRESS are "
                                   "required.") +
                                 "\n" + T("Eg: '--origins name=example,description=example,address=1.2.3.4,enabled=true'"));
        flags.StringVar(&lbPoolEnabled, "enabled", "", "on", EnabledUsage());
        flags.Int64Var(&healthyOriginsThreshold, "healthy-origins-threshold", "", 1, ThresholdUsage());
        flags.StringVar(&monitor, "monitor", "", "",
                        T("The ID of the load balancer monitor to be associated to this pool."));
        flags.StringVar(&notificationChannel, "notification-channel", "", "", T("The notification channel."));
        flags.StringVar(&healthcheckRegion, "healthcheck-region", "", "", HealthcheckRegionUsage());
        flags.StringVar(&lbPoolSubnets, "healthcheck-subnets", "", "", HealthcheckSubnetsUsage());
        AddFlagJson(T("The JSON file or JSON string used to describe a GLB pool.") + "\n" +
                    constant::DocReference("create-pool"));
        AddFlagInstance();
        AddFlagOutput();
    }

    // The pool being built; the load-balancing models take these over.
    std::string name, description, monitor, notificationChannel, healthcheckRegion;
    int64_t healthyOriginsThreshold = 1;
    std::vector<std::string> lbPoolOrigins;
    std::string lbPoolEnabled;
    std::string lbPoolSubnets;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        ApplyJSONFileRule();
        if (auto status = Setup()) return status;
        if (auto status = ParseCommonInputsOptions(false)) return status;
        if (!JsonStr.empty()) return common::Ok();
        if (name.empty()) return errors::InputMissing("name");
        if (lbPoolOrigins.empty()) return errors::InputMissing("origins");
        // The origins given on the command line are read once the pool model exists.
        return command::NotImplementedYet();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBPoolCreateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBPoolCreate>(deps);
}

}  // namespace plugin::commands::glb::pool
