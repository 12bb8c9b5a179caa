/*
 * Creates a DNS Services instance. Check runs first and settles everything from local input: the
 * environment from the endpoint and the hidden --env, the plan from that environment's table, then
 * the resource group, which needs the service only when -g is given. Run then creates the instance
 * with the chosen plan id, target and group id, adds it to the context cache and shows it. Check
 * stores its results in env, resourceGroup and plan_, which Run reads, so the two must run in that
 * order.
 */
#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/instance/environment.h"
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/commands/instance/instance_support.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

using hostsdk::terminal::CommandColor;

class InstanceCreate final : public command::BaseCommand {
public:
    explicit InstanceCreate(command::Dependencies& deps) : BaseCommand(deps, kInstanceCreate) {
        cmd_.args = Two("INSTANCE_NAME", "PLAN");
        Prepares(command::kOutput);
        cmd_.Flags().StringVar(&resourceGroup, "resource-group", "g", "", T("The name or ID of a resource group."));
        AddFlagOutput();
        // The flag is hidden and empty by default; on a production host its value is ignored and
        // env becomes "prod".
        cmd_.Flags().StringVar(&env, "env", "", "", "");
        cmd_.Flags().MarkHidden("env");
    }

    std::string env;
    std::string planName;
    std::string resourceGroup;

protected:
    // The environment comes first because the plan table depends on it, and the group comes last
    // because only it may call the service, so a bad environment or plan fails with no request.
    common::Status Check(const std::vector<std::string>& args) override {
        auto selected = SelectEnvironment(CC->APIEndpoint(), env, kEnvMessageCreate);
        if (!selected.ok()) return selected.error();
        env = *selected;

        auto plan = ResolveCreatePlan(env, args.at(1));
        if (!plan.ok()) return plan.error();
        plan_ = *plan;
        planName = plan_.name;

        return ResolveResourceGroup();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        if (auto status = RequireClient(Client)) return status;
        // resourceGroup now holds an ID, whether it came from -g or from the host's current group.
        auto created = Client->CreateInstance(args.at(0), plan_.planID, resourceGroup, plan_.target);
        if (!created.ok()) return created.error();
        // A cache that cannot take the new instance is refreshed by a later look-up.
        (void)CC->AddInstance(*created);
        return Show(*created);
    }

private:
    // Turns --resource-group (a name or an ID) into the group's ID, or takes
    // the host's current group without the option.
    common::Status ResolveResourceGroup() {
        // Without -g the host's current group is taken as it is, and an empty one fails before any
        // request.
        if (resourceGroup.empty()) {
            resourceGroup = CC->CurrentResourceGroupID();
            if (resourceGroup.empty()) {
                return common::Fail(T("Resource group is not set yet. Use '{{.GROUPSET}}' to set the context "
                                      "resource group before running the command.",
                                      {{"GROUPSET", CommandColor(CLIName() + " target -g RESOURCE_GROUP")}}));
            }
            return common::Ok();
        }
        if (auto status = RequireClient(Client)) return status;
        const hostsdk::plugin::Account account = CC->GetPluginContext().CurrentAccount();
        auto groups = Client->ListResourceGroups(account.GUID);
        if (!groups.ok()) return groups.error();
        if (groups->Resources) {
            for (const auto& group : *groups->Resources) {
                // The first match on name or ID wins, so "web" and "rg-2" both resolve to "rg-2".
                // An absent field reads as "" and cannot match the non-empty input.
                if (group.Name.value_or("") == resourceGroup || group.ID.value_or("") == resourceGroup) {
                    resourceGroup = group.ID.value_or("");
                    return common::Ok();
                }
            }
        }
        return common::Fail(T("Resource group '{{.GROUP}}' is not found in account '{{.ACCOUNT}}'.",
                              {{"GROUP", CommandColor(resourceGroup)}, {"ACCOUNT", CommandColor(account.Name)}}));
    }

    // Set by Check and read by Run.
    ChosenPlan plan_;
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewInstanceCreateCommand(command::Dependencies& deps) {
    return std::make_unique<InstanceCreate>(deps);
}

const command::CommandInfo kInstanceCreate{
    .name = "instance-create",
    .summary = "Create a DNS Services instance.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{
                "INSTANCE_NAME", "PLAN", "[-g, --resource-group RESOURCE_GROUP]", "[--output FORMAT]"}};
        },
    .arguments =
        [] {
            return command::ArgsUsageTexts{
                std::vector<std::string>{T("INSTANCE_NAME is the name of the DNS Services instance."),
                                         T("PLAN is the name or ID of a DNS Services plan. Use 'tarvelcloud "
                                           "dns plans' to get available plans.")}};
        },
    .make = NewInstanceCreateCommand,
};

}  // namespace plugin::commands::instance
