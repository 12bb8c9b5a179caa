#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::glb {
namespace {

class GLBs final : public command::BaseCommand {
public:
    explicit GLBs(command::Dependencies& deps)
        : BaseCommand(deps, "glbs", T("List all load balancers for the given zone."),
                      std::vector<std::string>{constant::ARGS_ZONE, constant::USAGE_OPTIONS},
                      constant::ARGS_USAGE_ZONE()) {
        cmd_.args = ZoneID();
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        AddFlagOutput();
    }

};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBsCommand(command::Dependencies& deps) {
    return std::make_unique<GLBs>(deps);
}

}  // namespace plugin::commands::glb::glb
