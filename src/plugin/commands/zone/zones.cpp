#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/zone/zone_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zone {
namespace {

class Zones final : public command::BaseCommand {
public:
    explicit Zones(command::Dependencies& deps) : BaseCommand(deps, kZones) {
        cmd_.args = None();
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        AddFlagOutput();
    }

protected:

    common::Status Run(const std::vector<std::string>&) override {
        Say(T("Listing zones for service instance '{{.InstanceName}}' ...",
              {{"InstanceName", hostsdk::terminal::EntityNameColor(Instance)}}));
        auto zones = Client->ListZones(GetServiceInstanceId());
        if (!zones.ok()) return zones.error();
        Ok();
        // In JSON mode an empty list is still one document ("[]"), so
        // scripts that parse the output never meet an empty one.
        if (zones->Items.empty() && !JSONMode()) {
            Say(T("No zone was created in the instance."));
            return common::Ok();
        }
        return Show(*zones);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewZonesCommand(command::Dependencies& deps) {
    return std::make_unique<Zones>(deps);
}

const command::CommandInfo kZones{
    .name = "zones",
    .summary = "List zones for a given service instance.",
    .usage = [] { return command::UsagePatterns{std::vector<std::string>{constant::USAGE_OPTIONS}}; },
    .make = NewZonesCommand,
};

}  // namespace plugin::commands::zone
