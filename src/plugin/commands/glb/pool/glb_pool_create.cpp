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
        Prepares(command::kInstanceAndOutput | command::kJsonInput);
        AddPoolFlags(cmd_, flags, false);
        AddFlagJson(T("The JSON file or JSON string used to describe a GLB pool.") + "\n" +
                    constant::DocReference("create-pool"));
        AddFlagInstance();
        AddFlagOutput();
    }

    // The pool being built; the load-balancing models take these over.
    PoolFlags flags;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        if (!JsonStr.empty()) return common::Ok();
        if (flags.name.empty()) return errors::InputMissing("name");
        if (flags.origins.empty()) return errors::InputMissing("origins");
        // The origins given on the command line are read once the pool model exists.
        return command::NotImplementedYet();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBPoolCreateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBPoolCreate>(deps);
}

}  // namespace plugin::commands::glb::pool
