#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/commands/glb/glb/glb_flags.h"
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
        Prepares(command::kInstanceAndOutput | command::kJsonInput);
        AddGLBFlags(cmd_, flags, false);
        AddFlagJson(T("The JSON file or JSON string used to describe a global load balancer.") + "\n" +
                    constant::DocReference("create-glb"));
        AddFlagInstance();
        AddFlagOutput();
    }

    // The load balancer being built; the load-balancing models take these over.
    GLBFlags flags;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        if (!JsonStr.empty()) return common::Ok();
        if (flags.name.empty()) return errors::InputMissing("name");
        if (flags.fallbackPool.empty()) return errors::InputMissing("fallback-pool");
        if (flags.defaultPools.empty()) return errors::InputMissing("default-pools");
        if (flags.enabled != "on" && flags.enabled != "off") {
            return errors::Invalidvalue(flags.enabled, "enabled",
                                        utils::StringSliceToInterfaceSlice(constant::SWITCH_OPTIONS_CHOICES()));
        }
        for (const auto& spec : flags.azPools) {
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
