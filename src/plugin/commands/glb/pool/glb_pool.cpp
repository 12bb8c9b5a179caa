#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::pool {
namespace {

class GLBPool final : public command::BaseCommand {
public:
    explicit GLBPool(command::Dependencies& deps)
        : BaseCommand(deps, "glb-pool", T("Show the details of a given GLB pool."),
                      std::vector<std::string>{constant::ARGS_GLB_POOL, constant::USAGE_OPTIONS},
                      constant::ARGS_USAGE_GLB_POOL()) {
        cmd_.args = One(constant::ARGS_GLB_POOL);
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        AddFlagOutput();
    }

};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBPoolCommand(command::Dependencies& deps) {
    return std::make_unique<GLBPool>(deps);
}

}  // namespace plugin::commands::glb::pool
