/*
 * Holds the usage texts and flag setup that zone-create and zone-update share, and the list of
 * every zone command.
 */
#include "plugin/commands/zone/zone_commands.h"

#include "plugin/i18n/i18n.h"

namespace plugin::commands::zone {

std::string DescriptionUsage() { return T("The text describing the purpose of a DNS zone."); }

std::string LabelUsage() { return T("The label of a DNS zone."); }

// Both flags default to the empty text, so zone-update decides which options were given by
// checking whether each flag was changed, not by its value.
void AddZoneFlags(cli::Command& cmd, std::string& description, std::string& label) {
    cmd.Flags().StringVar(&description, "description", "d", "", DescriptionUsage());
    cmd.Flags().StringVar(&label, "label", "l", "", LabelUsage());
}

command::CommandList ZoneCommands() {
    // A new command is one more line here.
    static constexpr const command::CommandInfo* kCommands[] = {
        &kZoneCreate,
        &kZoneUpdate,
        &kZoneDelete,
        &kZones,
        &kZone,
    };
    // The array is static, so the CommandList built from it never outlives its data.
    return kCommands;
}

}  // namespace plugin::commands::zone
