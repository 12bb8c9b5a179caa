#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::permittednetwork {
namespace {

class PermittedNetworkCreate final : public command::BaseCommand {
public:
    explicit PermittedNetworkCreate(command::Dependencies& deps)
        : BaseCommand(deps, "permitted-network-add", T("Add a permitted network."),
                      std::vector<std::vector<std::string>>{
                          {constant::ARGS_ZONE, "[--type TYPE]", "--vpc-crn VPC_CRN", constant::USAGE_INSTANCE,
                           constant::USAGE_OUTPUT},
                          {constant::ARGS_ZONE, "[--type TYPE]", constant::USAGE_INSTANCE, constant::USAGE_OUTPUT}},
                      std::vector<std::string>{constant::ARGS_USAGE_ZONE()}) {
        cmd_.args = ZoneID();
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
    common::Status PreRun(const std::vector<std::string>&) override {
        if (auto status = Setup()) return status;
        if (auto status = ParseOptionsInstanceAndOutput()) return status;
        if (networkType.empty()) networkType = "vpc";
        // Without --vpc-crn the VPC is chosen from the region and VPC menus.
        if (vpcCrn.empty()) return command::NotImplementedYet();
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewPermittedNetworkCreateCommand(command::Dependencies& deps) {
    return std::make_unique<PermittedNetworkCreate>(deps);
}

}  // namespace plugin::commands::permittednetwork
