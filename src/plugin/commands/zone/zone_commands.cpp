#include "plugin/commands/zone/zone_commands.h"

#include "plugin/i18n/i18n.h"

namespace plugin::commands::zone {

std::string DescriptionUsage() { return T("The text describing the purpose of a DNS zone."); }

std::string LabelUsage() { return T("The label of a DNS zone."); }

void AddZoneFlags(cli::Command& cmd, std::string& description, std::string& label) {
    cmd.Flags().StringVar(&description, "description", "d", "", DescriptionUsage());
    cmd.Flags().StringVar(&label, "label", "l", "", LabelUsage());
}

std::vector<std::unique_ptr<command::BaseCommand>> NewZoneCommands(command::Dependencies& deps) {
    std::vector<std::unique_ptr<command::BaseCommand>> commands;
    commands.push_back(NewZoneCreateCommand(deps));
    commands.push_back(NewZoneUpdateCommand(deps));
    commands.push_back(NewZoneDeleteCommand(deps));
    commands.push_back(NewZonesCommand(deps));
    commands.push_back(NewZoneCommand(deps));
    return commands;
}

}  // namespace plugin::commands::zone
