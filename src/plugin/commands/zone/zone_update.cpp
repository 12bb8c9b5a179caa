/*
 * Defines zone-update, which changes a zone's description and/or label. Check rejects a run with
 * neither flag before any request. Run sends only the flags that were given, each as an optional
 * value, to UpdateZone, then prints OK and shows the updated zone. kZoneUpdate supplies the
 * command's name, usage and factory.
 */
#include <optional>

#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/zone/zone_commands.h"
#include "plugin/constant/args.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zone {
namespace {

class ZoneUpdate final : public command::BaseCommand {
public:
    explicit ZoneUpdate(command::Dependencies& deps) : BaseCommand(deps, kZoneUpdate) {
        // One zone ID argument is required.
        cmd_.args = ZoneID();
        Prepares(command::kInstanceAndOutput);
        AddZoneFlags(cmd_, description, label);
        AddFlagInstance();
        AddFlagOutput();
    }

    std::string description;
    std::string label;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        // An option given as the empty text counts: it clears that field.
        if (!cmd_.Flags().Changed("description") && !cmd_.Flags().Changed("label")) {
            // The options listing is written out by hand with fixed spacing; the usage-error test
            // compares this text exactly.
            return errors::InvalidUsageError(T("At least one zone update option should be given.") + "\n" +
                                             T("OPTIONS:") + "\n" + "-d, --description string    " +
                                             DescriptionUsage() + "\n" + "-l, --label string          " +
                                             LabelUsage());
        }
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        Say(T("Updating zone '{{.ZoneID}}' for service instance '{{.InstanceName}}' ...",
              {{"ZoneID", EntityNameColor(args[0])}, {"InstanceName", EntityNameColor(Instance)}}));
        // Only the options given on the command line are sent, so updating
        // one field keeps the zone's current value of the other.
        auto given = [this](const char* flag, const std::string& value) -> std::optional<std::string> {
            // An ungiven flag becomes nullopt, which tells UpdateZone to leave that field alone,
            // while a flag given as the empty text still passes "".
            if (!cmd_.Flags().Changed(flag)) return std::nullopt;
            return value;
        };
        auto zone = Client->UpdateZone(GetServiceInstanceId(), args[0], given("description", description),
                                       given("label", label));
        // On failure the error is returned before OK is printed.
        if (!zone.ok()) return zone.error();
        Ok();
        // The zone from the update reply is shown, not a separately fetched copy.
        return Show(*zone);
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewZoneUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<ZoneUpdate>(deps);
}

const command::CommandInfo kZoneUpdate{
    .name = "zone-update",
    .summary = "Update a zone.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{constant::ARGS_ZONE,
                                                                   "[-d, --description DESCRIPTION]",
                                                                   "[-l, --label LABEL]", constant::USAGE_OPTIONS}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewZoneUpdateCommand,
};

}  // namespace plugin::commands::zone
