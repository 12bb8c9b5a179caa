#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::pool {
namespace {

class GLBPoolDelete final : public command::BaseCommand {
public:
    explicit GLBPoolDelete(command::Dependencies& deps)
        : BaseCommand(deps, "glb-pool-delete", T("Delete a given GLB pool."),
                      std::vector<std::string>{constant::ARGS_GLB_POOL, constant::USAGE_INSTANCE, constant::UsgForce},
                      constant::ARGS_USAGE_GLB_POOL()) {
        cmd_.args = One(constant::ARGS_GLB_POOL);
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        cmd_.Flags().BoolVar(&force, "force", "f", false,
                             T("Delete load balancer pool without prompting for confirmation."));
    }

    bool force = false;

};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBPoolDeleteCommand(command::Dependencies& deps) {
    return std::make_unique<GLBPoolDelete>(deps);
}

}  // namespace plugin::commands::glb::pool
