#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/commands/permittednetwork/vpc_name.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::permittednetwork {
namespace {

class PermittedNetworks final : public command::BaseCommand {
public:
    explicit PermittedNetworks(command::Dependencies& deps) : BaseCommand(deps, kPermittedNetworks) {
        cmd_.args = ZoneID();
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        AddFlagOutput();
    }

protected:
    common::Status Run(const std::vector<std::string>& args) override {
        const std::string& zoneID = args[0];
        Say(T("Listing permitted networks for zone '{{.ZoneID}}' ...",
              {{"ZoneID", hostsdk::terminal::EntityNameColor(zoneID)}}));
        auto networks = Client->ListPermittedNetworks(GetServiceInstanceId(), zoneID);
        if (!networks.ok()) return networks.error();
        // One lookup per network, in list order; the first failure decides.
        auto vpcClient = vpc::NewVpcClient(*Client);
        for (auto& network : networks->Items) {
            if (auto status = FillVpcName(vpcClient, network)) return status;
        }
        Ok();
        // In JSON mode an empty list is still one document ("[]").
        if (networks->Items.empty() && !JSONMode()) {
            Say(T("No permitted network was created in the zone."));
            return common::Ok();
        }
        return Show(*networks);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewPermittedNetworksCommand(command::Dependencies& deps) {
    return std::make_unique<PermittedNetworks>(deps);
}

const command::CommandInfo kPermittedNetworks{
    .name = "permitted-networks",
    .summary = "List permitted networks for a given zone.",
    .usage =
        [] {
            return command::UsagePatterns{
                std::vector<std::string>{constant::ARGS_ZONE, constant::USAGE_INSTANCE, constant::USAGE_OUTPUT}};
        },
    .make = NewPermittedNetworksCommand,
};

}  // namespace plugin::commands::permittednetwork
