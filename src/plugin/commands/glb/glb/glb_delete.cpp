#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::glb {
namespace {

class GLBDelete final : public command::BaseCommand {
public:
    explicit GLBDelete(command::Dependencies& deps)
        : BaseCommand(deps, "glb-delete", T("Delete a global load balancer under a given zone."),
                      std::vector<std::string>{constant::ARGS_ZONE, constant::ARGS_GLB, constant::USAGE_INSTANCE,
                                               constant::UsgForce},
                      std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_GLB()}) {
        cmd_.args = WithZoneID(constant::ARGS_GLB);
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        cmd_.Flags().BoolVar(&force, "force", "f", false, T("Delete load balancer without prompting for confirmation."));
    }

    bool force = false;

};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBDeleteCommand(command::Dependencies& deps) {
    return std::make_unique<GLBDelete>(deps);
}

}  // namespace plugin::commands::glb::glb
