#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/zone/zone_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zone {
namespace {

class Zone final : public command::BaseCommand {
public:
    explicit Zone(command::Dependencies& deps) : BaseCommand(deps, kZone) {
        cmd_.args = ZoneID();
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        AddFlagOutput();
    }

protected:

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        Say(T("Getting zone '{{.ZoneID}}' for service instance '{{.InstanceName}}' ...",
              {{"ZoneID", EntityNameColor(args[0])}, {"InstanceName", EntityNameColor(Instance)}}));
        auto zone = Client->GetZone(GetServiceInstanceId(), args[0]);
        if (!zone.ok()) return zone.error();
        Ok();
        return Show(*zone);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewZoneCommand(command::Dependencies& deps) {
    return std::make_unique<Zone>(deps);
}

const command::CommandInfo kZone{
    .name = "zone",
    .summary = "Display the given zone details.",
    .usage =
        [] {
            return command::UsagePatterns{std::vector<std::string>{constant::ARGS_ZONE, constant::USAGE_OPTIONS}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewZoneCommand,
};

}  // namespace plugin::commands::zone
