#include "plugin/commands/instance/instance_commands.h"

namespace plugin::commands::instance {

command::CommandList InstanceCommands() {
    // A new command is one more line here.
    static constexpr const command::CommandInfo* kCommands[] = {
        &kInstanceCreate,
        &kInstanceDelete,
        &kContextInstanceSet,
        &kInstances,
        &kInstance,
        &kPlans,
        &kInstanceUpdate,
    };
    return kCommands;
}

}  // namespace plugin::commands::instance
