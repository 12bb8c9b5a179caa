/*
 * Turns core files off by setting both core limits to zero, and marks the process as not dumpable,
 * unless PELNAR_CORE_DUMPS is "1".
 */
#include "platform/core_dumps.h"

#ifndef _WIN32

#include <sys/prctl.h>
#include <sys/resource.h>

namespace platform {

void DisableCoreDumps(const Environment& env) {
    if (env.Get("PELNAR_CORE_DUMPS") == "1") return;
    const struct rlimit none = {0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

}  // namespace platform

#endif  // _WIN32
