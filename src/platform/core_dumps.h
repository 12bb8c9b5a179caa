#pragma once
// Core dumps of the process, which would hold its tokens in the clear.
#include "platform/environment.h"

namespace platform {

// Switches core dumps off for the rest of the run (no core file, and the
// process is not dumpable, which also keeps other processes of the user from
// attaching to it), unless PELNAR_CORE_DUMPS is "1" in `env`.
void DisableCoreDumps(const Environment& env);

}  // namespace platform
