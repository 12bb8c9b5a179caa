/*
 * Makes the command that shows one global load balancer of a zone, taking the zone ID and the GLB
 * ID and preparing the instance and output flags.
 */
#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::glb {
namespace {

class GLB final : public command::BaseCommand {
public:
    explicit GLB(command::Dependencies& deps)
        : BaseCommand(deps, "glb", T("Show a global load balancer under a given zone."),
                      std::vector<std::string>{constant::ARGS_ZONE, constant::ARGS_GLB, constant::USAGE_OPTIONS},
                      std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_GLB()}) {
        // With only the zone given, the command fails with "'DNS_ZONE_ID' and 'GLB_ID' are both
        // required.", as the show test shows.
        cmd_.args = WithZoneID(constant::ARGS_GLB);
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        AddFlagOutput();
    }

};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBCommand(command::Dependencies& deps) {
    return std::make_unique<GLB>(deps);
}

}  // namespace plugin::commands::glb::glb
