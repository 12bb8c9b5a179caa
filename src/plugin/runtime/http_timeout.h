#pragma once
// The time-out setting of a run, PELNAR_HTTP_TIMEOUT (transport/timeouts.h):
// a malformed value stops the run before any request, as a malformed retry
// setting does, rather than being quietly replaced by the default.
#include "common/error.h"
#include "platform/environment.h"

namespace plugin::runtime {

// The setting's error, naming the variable and the value; nothing when it is
// unset, empty or a whole number of seconds from 1 to 86400.
common::Status CheckHttpTimeout(const platform::Environment& env);

}  // namespace plugin::runtime
