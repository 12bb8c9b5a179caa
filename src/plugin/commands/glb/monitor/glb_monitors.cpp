#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::monitor {
namespace {

class GLBMonitors final : public command::BaseCommand {
public:
    explicit GLBMonitors(command::Dependencies& deps)
        : BaseCommand(deps, "glb-monitors", T("List GLB monitors for a given service instance."),
                      std::vector<std::string>{constant::USAGE_OPTIONS}) {
        cmd_.args = None();
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        AddFlagOutput();
    }

};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBMonitorsCommand(command::Dependencies& deps) {
    return std::make_unique<GLBMonitors>(deps);
}

}  // namespace plugin::commands::glb::monitor
