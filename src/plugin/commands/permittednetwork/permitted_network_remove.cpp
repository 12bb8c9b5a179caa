#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::permittednetwork {
namespace {

class PermittedNetworkDelete final : public command::BaseCommand {
public:
    explicit PermittedNetworkDelete(command::Dependencies& deps)
        : BaseCommand(deps, "permitted-network-remove", T("Remove a permitted network."),
                      std::vector<std::string>{constant::ARGS_ZONE, constant::ARGS_PERMITTED_NETWORK,
                                               constant::USAGE_INSTANCE, constant::UsgForce},
                      std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_PERMITTED_NETWORK()}) {
        cmd_.args = WithZoneID(constant::ARGS_PERMITTED_NETWORK);
        AddFlagInstance();
        cmd_.Flags().BoolVar(&force, "force", "f", false,
                             T("Remove permitted network without prompting for confirmation."));
    }

    bool force = false;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        if (auto status = Setup()) return status;
        return SetCrn();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewPermittedNetworkDeleteCommand(command::Dependencies& deps) {
    return std::make_unique<PermittedNetworkDelete>(deps);
}

}  // namespace plugin::commands::permittednetwork
