#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::permittednetwork {
namespace {

class PermittedNetworks final : public command::BaseCommand {
public:
    explicit PermittedNetworks(command::Dependencies& deps)
        : BaseCommand(deps, "permitted-networks", T("List permitted networks for a given zone."),
                      std::vector<std::string>{constant::ARGS_ZONE, constant::USAGE_INSTANCE, constant::USAGE_OUTPUT}) {
        cmd_.args = ZoneID();
        AddFlagInstance();
        AddFlagOutput();
    }

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        if (auto status = Setup()) return status;
        return ParseOptionsInstanceAndOutput();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewPermittedNetworksCommand(command::Dependencies& deps) {
    return std::make_unique<PermittedNetworks>(deps);
}

}  // namespace plugin::commands::permittednetwork
