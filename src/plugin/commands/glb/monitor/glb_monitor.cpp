#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::monitor {
namespace {

class GLBMonitor final : public command::BaseCommand {
public:
    explicit GLBMonitor(command::Dependencies& deps)
        : BaseCommand(deps, "glb-monitor", T("Show the GLB monitor for a given service instance."),
                      std::vector<std::string>{constant::ARGS_GLB_MON, constant::USAGE_OPTIONS},
                      constant::ARGS_USAGE_GLB_MON()) {
        cmd_.args = One(constant::ARGS_GLB_MON);
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        AddFlagOutput();
    }

};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBMonitorCommand(command::Dependencies& deps) {
    return std::make_unique<GLBMonitor>(deps);
}

}  // namespace plugin::commands::glb::monitor
