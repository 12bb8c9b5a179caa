#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/commands/permittednetwork/vpc_name.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::permittednetwork {
namespace {

class PermittedNetwork final : public command::BaseCommand {
public:
    explicit PermittedNetwork(command::Dependencies& deps) : BaseCommand(deps, kPermittedNetwork) {
        cmd_.args = WithZoneID(constant::ARGS_PERMITTED_NETWORK);
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        AddFlagOutput();
    }

protected:
    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        const std::string& zoneID = args[0];
        const std::string& networkID = args[1];
        Say(T("Getting permitted network '{{.NetworkID}}' for zone '{{.ZoneID}}' ...",
              {{"NetworkID", EntityNameColor(networkID)}, {"ZoneID", EntityNameColor(zoneID)}}));
        auto network = Client->GetPermittedNetwork(GetServiceInstanceId(), zoneID, networkID);
        if (!network.ok()) return network.error();
        auto vpcClient = vpc::NewVpcClient(*Client);
        if (auto status = FillVpcName(vpcClient, *network)) return status;
        Ok();
        return Show(*network);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewPermittedNetworkCommand(command::Dependencies& deps) {
    return std::make_unique<PermittedNetwork>(deps);
}

const command::CommandInfo kPermittedNetwork{
    .name = "permitted-network",
    .summary = "Display the given permitted network details.",
    .usage =
        [] {
            return command::UsagePatterns{std::vector<std::string>{constant::ARGS_ZONE,
                                                                   constant::ARGS_PERMITTED_NETWORK,
                                                                   constant::USAGE_INSTANCE, constant::USAGE_OUTPUT}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{constant::ARGS_USAGE_ZONE(), constant::ARGS_USAGE_PERMITTED_NETWORK()}};
        },
    .make = NewPermittedNetworkCommand,
};

}  // namespace plugin::commands::permittednetwork
