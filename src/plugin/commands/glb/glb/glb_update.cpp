#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/commands/glb/glb/glb_flags.h"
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
        Prepares(command::kInstanceAndOutput | command::kJsonInput);
        AddGLBFlags(cmd_, flags, true);
        AddFlagJson(T("The JSON file or JSON string used to describe a global load balancer.") + "\n" +
                    constant::DocReference("update-glb"));
        AddFlagInstance();
        AddFlagOutput();
    }

    GLBFlags flags;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        // The merge starts from the load balancer as the service has it.
        return command::NotImplementedYet();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBUpdate>(deps);
}

}  // namespace plugin::commands::glb::glb
