#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::monitor {
namespace {

class GLBMonitorDelete final : public command::BaseCommand {
public:
    explicit GLBMonitorDelete(command::Dependencies& deps)
        : BaseCommand(deps, "glb-monitor-delete", T("Delete the GLB monitor for a given service instance."),
                      std::vector<std::string>{constant::ARGS_GLB_MON, constant::USAGE_INSTANCE, constant::UsgForce},
                      constant::ARGS_USAGE_GLB_MON()) {
        cmd_.args = One(constant::ARGS_GLB_MON);
        Prepares(command::kInstance);
        AddFlagInstance();
        cmd_.Flags().BoolVar(&force, "force", "f", false,
                             T("Delete load balancer monitor without prompting for confirmation."));
    }

    bool force = false;

};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBMonitorDeleteCommand(command::Dependencies& deps) {
    return std::make_unique<GLBMonitorDelete>(deps);
}

}  // namespace plugin::commands::glb::monitor
