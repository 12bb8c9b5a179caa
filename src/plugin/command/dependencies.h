#pragma once
// The one object through which every command reaches the outside world: the
// plug-in's context, and through it the terminal UI (input, output and
// error streams), the host's plug-in context and the service client. The
// process has one, filled by the entry point once the context exists; a
// test builds its own and runs any command in-process.
#include "plugin/context/context.h"

namespace plugin::command {

struct Dependencies {
    context::Context* context = nullptr;
    // What the process ends with when the command succeeds: 0 unless the
    // command reports more (exit_status.h); a failure ends with 1 regardless.
    int success_status = 0;
};

// The process-wide dependencies the registered commands were built with.
Dependencies& ProcessDependencies();

}  // namespace plugin::command
