#include "plugin/commands/glb/pool/pool_commands.h"

namespace plugin::commands::glb::pool {

command::CommandList GLBPoolCommands() {
    // A new command is one more line here.
    static constexpr const command::CommandInfo* kCommands[] = {
        &kGLBPoolCreate,
        &kGLBPoolUpdate,
        &kGLBPool,
        &kGLBPools,
        &kGLBPoolDelete,
    };
    return kCommands;
}

}  // namespace plugin::commands::glb::pool
