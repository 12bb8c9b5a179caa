/*
 * Implements permitted-network-add, which creates a permitted network in a zone and shows it.
 * Check sets the type, which defaults to vpc, and takes the VPC CRN either from --vpc-crn or from
 * interactive region and VPC menus. Run then posts the network, looks up the VPC's name to
 * complete the returned record, and shows it. Any menu failure ends the command in Check, before
 * anything is created.
 */
#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/commands/permittednetwork/vpc_name.h"
#include "plugin/commands/permittednetwork/vpc_selection.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::permittednetwork {
namespace {

class PermittedNetworkCreate final : public command::BaseCommand {
public:
    explicit PermittedNetworkCreate(command::Dependencies& deps) : BaseCommand(deps, kPermittedNetworkCreate) {
        cmd_.args = ZoneID();
        Prepares(command::kInstanceAndOutput);
        cmd_.Flags().StringVar(&networkType, "type", "", "",
                               constant::ValidValuesString(T("The permitted network type."),
                                                           std::vector<std::string>{"vpc"}));
        cmd_.Flags().StringVar(&vpcCrn, "vpc-crn", "", "", T("The CRN of VPC instance."));
        AddFlagInstance();
        AddFlagOutput();
    }

    std::string networkType;
    std::string vpcCrn;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        // Only the empty case is filled in: any given --type is sent unchanged.
        if (networkType.empty()) networkType = "vpc";
        // A given CRN is used as it is, with no VPC request and no menu before the creation call.
        if (!vpcCrn.empty()) return common::Ok();
        // Without --vpc-crn the VPC is chosen from the region and VPC menus,
        // of the deployment the host is logged in to (the same test-deployment
        // rule as the service client's).
        const auto environment = Client->IsTestEnvironment() ? vpc::VpcEnvironment::Staging
                                                             : vpc::VpcEnvironment::Production;
        auto vpcClient = vpc::NewVpcClient(*Client);
        // Say is handed in so that the messages of the menus go through the command's own output.
        // The tests show that in JSON mode the prompts go to standard error.
        auto chosen = SelectVpcCrn(vpcClient, environment, UI(), [this](const std::string& text) { Say(text); });
        if (!chosen.ok()) return chosen.error();
        vpcCrn = *chosen;
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        const std::string& zoneID = args[0];
        Say(T("Adding permitted network for zone '{{.Zone}}' ...",
              {{"Zone", hostsdk::terminal::EntityNameColor(zoneID)}}));
        // vpcCrn comes from the flag or from the menus, and networkType is vpc unless --type said
        // otherwise.
        auto created = Client->CreatePermittedNetwork(GetServiceInstanceId(), zoneID, vpcCrn, networkType);
        if (!created.ok()) return created.error();
        // A failed name lookup is reported; the permitted network stays created.
        auto vpcClient = vpc::NewVpcClient(*Client);
        // FillVpcName writes the VPC's name into the created network; a non-empty status ends the
        // command before OK and the table.
        if (auto status = FillVpcName(vpcClient, *created)) return status;
        Ok();
        return Show(*created);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewPermittedNetworkCreateCommand(command::Dependencies& deps) {
    return std::make_unique<PermittedNetworkCreate>(deps);
}

const command::CommandInfo kPermittedNetworkCreate{
    .name = "permitted-network-add",
    .summary = "Add a permitted network.",
    .usage =
        [] {
            // The first pattern names the VPC by its CRN; the second leaves it to the menus.
            return command::UsagePatterns{std::vector<command::UsageWords>{
                {constant::ARGS_ZONE, "[--type TYPE]", "--vpc-crn VPC_CRN", constant::USAGE_INSTANCE,
                 constant::USAGE_OUTPUT},
                {constant::ARGS_ZONE, "[--type TYPE]", constant::USAGE_INSTANCE, constant::USAGE_OUTPUT}}};
        },
    .arguments = [] { return command::ArgsUsageTexts{std::vector<std::string>{constant::ARGS_USAGE_ZONE()}}; },
    .make = NewPermittedNetworkCreateCommand,
};

}  // namespace plugin::commands::permittednetwork
