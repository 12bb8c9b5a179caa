#include "plugin/commands/instance/environment.h"
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

class InstanceUpdate final : public command::BaseCommand {
public:
    explicit InstanceUpdate(command::Dependencies& deps)
        : BaseCommand(deps, "instance-update", T("Update a DNS Services instance."),
                      std::vector<std::string>{"INSTANCE", "[--name NAME]", "[--plan PLAN]"},
                      std::vector<std::string>{T("INSTANCE is the name or ID of a DNS Services instance.")}) {
        cmd_.args = One("INSTANCE");
        cmd_.Flags().StringVar(&name, "name", "", "", T("DNS Services instance name."));
        cmd_.Flags().StringVar(&plan, "plan", "", "",
                               T("PLAN is the name or ID of a DNS Services plan. Use 'tarvelcloud dns plans' to get "
                                 "available plans."));
        cmd_.Flags().StringVar(&env, "env", "", "prod", "");
        cmd_.Flags().MarkHidden("env");
        AddFlagOutput();
    }

    std::string env;
    std::string name;
    std::string plan;
    std::string plan_id;
    std::string target_crn;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        if (auto status = Setup()) return status;
        if (auto status = ValidateOptionOutput()) return status;
        if (name.empty() && plan.empty()) return common::Fail(T("At least one option is required."));
        auto selected = SelectEnvironment(CC->APIEndpoint(), env, kEnvMessageOthers);
        if (!selected.ok()) return selected.error();
        env = *selected;
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewInstanceUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<InstanceUpdate>(deps);
}

}  // namespace plugin::commands::instance
