#include "plugin/commands/recordset/record_set_commands.h"

namespace plugin::commands::recordset {

command::CommandList RecordSetCommands() {
    // A new command is one more line here.
    static constexpr const command::CommandInfo* kCommands[] = {
        &kRRSearch,
        &kRRSet,
    };
    return kCommands;
}

}  // namespace plugin::commands::recordset
