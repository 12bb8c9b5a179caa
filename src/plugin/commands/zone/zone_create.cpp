/*
 * Defines zone-create, which takes one zone name and optional description and label flags. It
 * announces the creation, calls CreateZone with the resolved instance ID, prints OK, and shows the
 * returned zone. kZoneCreate supplies the command's name, usage and factory.
 */
#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/zone/zone_commands.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zone {
namespace {

class ZoneCreate final : public command::BaseCommand {
public:
    explicit ZoneCreate(command::Dependencies& deps) : BaseCommand(deps, kZoneCreate) {
        // Exactly one argument, the zone name, is accepted.
        cmd_.args = One(constant::ARGS_ZONE_NAME);
        Prepares(command::kInstanceAndOutput);
        // The flags are added in this order, so the zone flags come before the instance and output
        // flags in the help listing.
        AddZoneFlags(cmd_, description, label);
        AddFlagInstance();
        AddFlagOutput();
    }

    std::string description;
    std::string label;

protected:

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        Say(T("Creating zone '{{.Zone}}' for service instance '{{.InstanceName}}' ...",
              {{"Zone", EntityNameColor(args[0])}, {"InstanceName", EntityNameColor(Instance)}}));
        // The description and label are sent as they are, so a flag that was not given is sent as
        // the empty text.
        auto zone = Client->CreateZone(GetServiceInstanceId(), args[0], description, label);
        // On failure the error is returned before OK is printed, so no zone is shown.
        if (!zone.ok()) return zone.error();
        Ok();
        // The zone is shown in the format chosen by the output flag.
        return Show(*zone);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewZoneCreateCommand(command::Dependencies& deps) {
    return std::make_unique<ZoneCreate>(deps);
}

const command::CommandInfo kZoneCreate{
    .name = "zone-create",
    .summary = "Create a zone.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{constant::ARGS_ZONE_NAME,
                                                                   "[-d, --description DESCRIPTION]",
                                                                   "[-l, --label LABEL]", constant::USAGE_OPTIONS}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE_NAME()}; },
    .make = NewZoneCreateCommand,
};

}  // namespace plugin::commands::zone
