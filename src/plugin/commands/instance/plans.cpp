/*
 * Implements the plans command, which prints the DNS Services plans of one environment. Check
 * turns the hidden --env flag into the environment selected from the API endpoint. Run announces
 * the retrieval, picks the display endpoint for that environment and looks up the service ID and
 * plan entries in the api tables for it. It then prints them all as one three-column table.
 */
#include "hostsdk/terminal/color.h"
#include "plugin/api/endpoints.h"
#include "plugin/api/service_plans.h"
#include "plugin/commands/instance/environment.h"
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/commands/instance/instance_support.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

class Plans final : public command::BaseCommand {
public:
    explicit Plans(command::Dependencies& deps) : BaseCommand(deps, kPlans) {
        cmd_.args = None();
        Prepares(command::kSetupOnly);
        cmd_.Flags().StringVar(&env, "env", "", "prod", "");
        cmd_.Flags().MarkHidden("env");
    }

    std::string env;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        auto selected = SelectEnvironment(CC->APIEndpoint(), env, kEnvMessageOthers);
        if (!selected.ok()) return selected.error();
        env = *selected;
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>&) override {
        using hostsdk::terminal::EntityNameColor;
        using hostsdk::terminal::HeaderColor;
        Say(T("Retrieving plans for service '{{.ServiceName}}' ...",
              {{"ServiceName", EntityNameColor(kServiceName)}}));
        // Production is the default, dev and staging replace it, and any other environment keeps
        // the production host.
        std::string host = api::endpoints::DNS_PRODUCTION_DISPLAY_HOST;
        if (env == api::ENV_DEV) host = api::endpoints::DNS_DEV_DISPLAY_HOST;
        if (env == api::ENV_STAGING) host = api::endpoints::DNS_STAGING_DISPLAY_HOST;
        Ok();

        std::string serviceID;
        // An environment that has no service ID entry leaves the ID cell empty instead of failing.
        if (auto it = api::ServiceIDs().find(env); it != api::ServiceIDs().end()) serviceID = it->second;
        // The headers are blank, so the first column carries the row labels; the plan rows leave
        // that column empty so their name and ID sit under the Name/ID sub-header added below.
        auto table = UI().NewTable({"", "", ""});
        table->Add({T("Name"), kServiceName});
        table->Add({T("ID"), serviceID});
        table->Add({T("Endpoint"), host});
        table->Add({T("Plans"), ""});
        table->Add({"", HeaderColor(T("Name")), HeaderColor(T("ID"))});
        // An environment with no plan entry prints the header rows only, and a plan without a
        // "planID" field gets an empty ID cell.
        if (auto it = api::ServicePlans().find(env); it != api::ServicePlans().end()) {
            for (const auto& [name, fields] : it->second) {
                auto id = fields.find("planID");
                table->Add({"", name, id == fields.end() ? std::string() : id->second});
            }
        }
        table->Print();
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewPlansCommand(command::Dependencies& deps) {
    return std::make_unique<Plans>(deps);
}

const command::CommandInfo kPlans{
    .name = "plans",
    .summary = "List all DNS Services plans.",
    .usage = [] { return command::UsagePatterns{command::UsageWords{}}; },
    .make = NewPlansCommand,
};

}  // namespace plugin::commands::instance
