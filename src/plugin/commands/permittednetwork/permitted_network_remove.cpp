#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::permittednetwork {
namespace {

class PermittedNetworkDelete final : public command::BaseCommand {
public:
    explicit PermittedNetworkDelete(command::Dependencies& deps) : BaseCommand(deps, kPermittedNetworkDelete) {
        cmd_.args = WithZoneID(constant::ARGS_PERMITTED_NETWORK);
        Prepares(command::kInstance);
        AddFlagInstance();
        cmd_.Flags().BoolVar(&force, "force", "f", false,
                             T("Remove permitted network without prompting for confirmation."));
    }

    bool force = false;

protected:
    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        const std::string& zoneID = args[0];
        const std::string& networkID = args[1];
        const std::string instance = GetServiceInstanceId();
        // An unknown permitted network fails before any question is asked.
        auto network = Client->GetPermittedNetwork(instance, zoneID, networkID);
        if (!network.ok()) return network.error();
        const plugin::i18n::Data names{{"NetworkID", EntityNameColor(networkID)}, {"ZoneID", EntityNameColor(zoneID)}};
        if (!force) {
            auto confirmed = Prompt(T("Really remove permitted network '{{.NetworkID}}' from zone '{{.ZoneID}}' ?", names));
            if (!confirmed.ok()) return confirmed.error();
            if (!*confirmed) return common::Ok();
        }
        Say(T("Removing permitted network '{{.NetworkID}}' from zone '{{.ZoneID}}' ...", names));
        if (auto status = Client->DeletePermittedNetwork(instance, zoneID, networkID)) return status;
        Ok();
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewPermittedNetworkDeleteCommand(command::Dependencies& deps) {
    return std::make_unique<PermittedNetworkDelete>(deps);
}

const command::CommandInfo kPermittedNetworkDelete{
    .name = "permitted-network-remove",
    .summary = "Remove a permitted network.",
    .usage =
        [] {
            return command::UsagePatterns{std::vector<std::string>{
                constant::ARGS_ZONE, constant::ARGS_PERMITTED_NETWORK, constant::USAGE_INSTANCE, constant::UsgForce}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_PERMITTED_NETWORK()}};
        },
    .make = NewPermittedNetworkDeleteCommand,
};

}  // namespace plugin::commands::permittednetwork
