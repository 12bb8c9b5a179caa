#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/zone/zone_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zone {
namespace {

class ZoneDelete final : public command::BaseCommand {
public:
    explicit ZoneDelete(command::Dependencies& deps) : BaseCommand(deps, kZoneDelete) {
        cmd_.args = ZoneID();
        Prepares(command::kInstance);
        AddFlagInstance();
        cmd_.Flags().BoolVar(&force, "force", "f", false, T("Delete zone without prompting for confirmation."));
    }

    bool force = false;

protected:

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        const std::string& zoneID = args[0];
        const std::string instance = GetServiceInstanceId();
        // A zone that does not exist fails before any question is asked.
        auto zone = Client->GetZone(instance, zoneID);
        if (!zone.ok()) return zone.error();
        const plugin::i18n::Data names{{"ZoneID", EntityNameColor(zoneID)}, {"InstanceName", EntityNameColor(Instance)}};
        if (!force) {
            auto confirmed = Prompt(T("Really delete zone '{{.ZoneID}}' for service instance '{{.InstanceName}}' ?", names));
            if (!confirmed.ok()) return confirmed.error();
            if (!*confirmed) return common::Ok();
        }
        Say(T("Deleting zone '{{.ZoneID}}' for service instance '{{.InstanceName}}' ...", names));
        if (auto status = Client->DeleteZone(instance, zoneID)) return status;
        Ok();
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewZoneDeleteCommand(command::Dependencies& deps) {
    return std::make_unique<ZoneDelete>(deps);
}

const command::CommandInfo kZoneDelete{
    .name = "zone-delete",
    .summary = "Delete a zone.",
    .usage =
        [] {
            return command::UsagePatterns{
                std::vector<std::string>{constant::ARGS_ZONE, constant::USAGE_INSTANCE, constant::UsgForce}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewZoneDeleteCommand,
};

}  // namespace plugin::commands::zone
