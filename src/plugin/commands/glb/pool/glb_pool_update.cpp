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
        Prepares(command::kInstanceAndOutput | command::kJsonInput);
        AddPoolFlags(cmd_, flags, true);
        AddFlagJson(T("The JSON file or JSON string used to describe a GLB pool.") + "\n" +
                    constant::DocReference("update-pool"));
        AddFlagInstance();
        AddFlagOutput();
    }

    PoolFlags flags;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        // The merge starts from the pool as the service has it.
        return command::NotImplementedYet();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBPoolUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBPoolUpdate>(deps);
}

}  // namespace plugin::commands::glb::pool
