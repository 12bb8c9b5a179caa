#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/commands/instance/instance_support.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::instance {
namespace {

class Instances final : public command::BaseCommand {
public:
    explicit Instances(command::Dependencies& deps) : BaseCommand(deps, kInstances) {
        cmd_.args = None();
        Prepares(command::kOutput);
        AddFlagOutput();
    }

protected:

    common::Status Run(const std::vector<std::string>&) override {
        if (auto status = RequireClient(Client)) return status;
        Say(T("Retrieving service instances for service '{{.ServiceName}}' ...",
              {{"ServiceName", hostsdk::terminal::EntityNameColor(kServiceName)}}));
        auto instances = Client->ListInstances();
        if (!instances.ok()) return instances.error();
        Ok();
        // The cache only saves later look-ups a call; the list is shown anyway.
        (void)CC->InstancesRefresh(instances->Items);
        return Show(*instances);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewInstancesCommand(command::Dependencies& deps) {
    return std::make_unique<Instances>(deps);
}

const command::CommandInfo kInstances{
    .name = "instances",
    .summary = "List all DNS Services instances.",
    .usage = [] { return command::UsagePatterns{std::vector<std::string>{"[--output FORMAT]"}}; },
    .make = NewInstancesCommand,
};

}  // namespace plugin::commands::instance
