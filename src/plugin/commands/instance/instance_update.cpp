/*
 * Implements the instance-update command, which takes one INSTANCE argument, the --name and --plan
 * flags and a hidden --env flag that defaults to "prod". Check rejects a call that has neither
 * flag. It then replaces env with the selected environment, loads the instance, parses its CRN
 * into Crn and, when --plan is given, resolves it into plan_id and target_crn. Run needs a client
 * and sends the instance id, the new name and plan_id to the service. It passes the returned
 * instance to CC->UpdateInstance and shows that instance.
 */
#include "hostsdk/crn/crn.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/instance/environment.h"
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/commands/instance/instance_support.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

class InstanceUpdate final : public command::BaseCommand {
public:
    explicit InstanceUpdate(command::Dependencies& deps) : BaseCommand(deps, kInstanceUpdate) {
        cmd_.args = One("INSTANCE");
        Prepares(command::kOutput);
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
    common::Status Check(const std::vector<std::string>& args) override {
        // An empty string stands for "not given" for both flags, so an explicitly empty --name
        // counts as absent.
        if (name.empty() && plan.empty()) return common::Fail(T("At least one option is required."));
        auto selected = SelectEnvironment(CC->APIEndpoint(), env, kEnvMessageOthers);
        if (!selected.ok()) return selected.error();
        // env is replaced by the selected value, so ResolveUpdatePlan below gets that environment
        // and not the raw flag text.
        env = *selected;

        auto instance = CC->GetInstance(args.at(0));
        if (!instance.ok()) return instance.error();
        // A CRN that does not parse ends Check with the parser's error, even when only --name is
        // being changed.
        auto crn = hostsdk::crn::Parse(instance->Crn);
        if (!crn.ok()) return crn.error();
        Crn = *crn;

        // Without --plan, plan_id stays empty, so Run sends no plan change.
        if (!plan.empty()) {
            auto chosen = ResolveUpdatePlan(env, plan);
            if (!chosen.ok()) return chosen.error();
            plan_id = chosen->planID;
            target_crn = chosen->target;
        }
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>&) override {
        if (auto status = RequireClient(Client)) return status;
        // The client leaves out whichever of name and plan id is empty.
        auto updated = Client->UpdateInstance(GetServiceInstanceId(), name, plan_id);
        if (!updated.ok()) return updated.error();
        (void)CC->UpdateInstance(*updated);
        return Show(*updated);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewInstanceUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<InstanceUpdate>(deps);
}

const command::CommandInfo kInstanceUpdate{
    .name = "instance-update",
    .summary = "Update a DNS Services instance.",
    .usage =
        [] {
            // Both flags appear as optional, and Check makes sure at least one of them is given.
            return command::UsagePatterns{command::UsageWords{"INSTANCE", "[--name NAME]", "[--plan PLAN]"}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{T("INSTANCE is the name or ID of a DNS Services instance.")}};
        },
    .make = NewInstanceUpdateCommand,
};

}  // namespace plugin::commands::instance
