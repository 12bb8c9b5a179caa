#include "plugin/commands/zonefile/zone_file_commands.h"

namespace plugin::commands::zonefile {

command::CommandList ZoneFileCommands() {
    // A new command is one more line here.
    static constexpr const command::CommandInfo* kCommands[] = {
        &kZoneExport,
        &kZoneImport,
        &kZoneCheck,
    };
    return kCommands;
}

}  // namespace plugin::commands::zonefile
