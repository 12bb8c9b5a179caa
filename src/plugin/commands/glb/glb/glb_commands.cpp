#include "plugin/commands/glb/glb/glb_commands.h"

namespace plugin::commands::glb::glb {

command::CommandList GLBCommands() {
    // A new command is one more line here.
    static constexpr const command::CommandInfo* kCommands[] = {
        &kGLBCreate,
        &kGLBUpdate,
        &kGLB,
        &kGLBs,
        &kGLBDelete,
    };
    return kCommands;
}

}  // namespace plugin::commands::glb::glb
