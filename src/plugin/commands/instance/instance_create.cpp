#include "plugin/commands/instance/environment.h"
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

class InstanceCreate final : public command::BaseCommand {
public:
    explicit InstanceCreate(command::Dependencies& deps)
        : BaseCommand(deps, "instance-create", T("Create a DNS Services instance."),
                      std::vector<std::string>{"INSTANCE_NAME", "PLAN", "[-g, --resource-group RESOURCE_GROUP]",
                                               "[--output FORMAT]"},
                      std::vector<std::string>{T("INSTANCE_NAME is the name of the DNS Services instance."),
                                               T("PLAN is the name or ID of a DNS Services plan. Use 'tarvelcloud "
                                                 "dns plans' to get available plans.")}) {
        cmd_.args = Two("INSTANCE_NAME", "PLAN");
        cmd_.Flags().StringVar(&resourceGroup, "resource-group", "g", "", T("The name or ID of a resource group."));
        AddFlagOutput();
        cmd_.Flags().StringVar(&env, "env", "", "", "");
        cmd_.Flags().MarkHidden("env");
    }

    std::string env;
    std::string planName;
    std::string resourceGroup;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        if (auto status = Setup()) return status;
        if (auto status = ValidateOptionOutput()) return status;
        auto selected = SelectEnvironment(CC->APIEndpoint(), env, kEnvMessageCreate);
        if (!selected.ok()) return selected.error();
        env = *selected;
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewInstanceCreateCommand(command::Dependencies& deps) {
    return std::make_unique<InstanceCreate>(deps);
}

}  // namespace plugin::commands::instance
