#pragma once
// The options of glb-create and glb-update, defined once: on create
// --enabled defaults to "on" and --ttl is an integer (default 900); on
// update every option is text with an empty default.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/command.h"

namespace plugin::commands::glb::glb {

struct GLBFlags {
    std::string name, description, enabled, fallbackPool, defaultPools;
    int64_t ttl = 900;    // create
    std::string ttlText;  // update
    std::vector<std::string> azPools;
};

// In listing order.
void AddGLBFlags(cli::Command& cmd, GLBFlags& flags, bool forUpdate);

// The create help's --az-pools example, also the message of a malformed value.
std::string AZPoolsExample();
// The update help's --az-pools text, also the message of a malformed value.
std::string AZPoolsUpdateUsage();

}  // namespace plugin::commands::glb::glb
