#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::pool {
namespace {

class GLBPools final : public command::BaseCommand {
public:
    explicit GLBPools(command::Dependencies& deps)
        : BaseCommand(deps, "glb-pools", T("List all GLB pools for a given service instance."),
                      std::vector<std::string>{constant::USAGE_OPTIONS}) {
        cmd_.args = None();
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        AddFlagOutput();
    }

};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBPoolsCommand(command::Dependencies& deps) {
    return std::make_unique<GLBPools>(deps);
}

}  // namespace plugin::commands::glb::pool
