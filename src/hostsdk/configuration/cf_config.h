#pragma once
// The read-only view of the host's Zazuz Foundry configuration: only its API
// endpoint, the fallback for hosts whose configuration predates APIEndpoint.
#include <string>

#include "common/error.h"

namespace hostsdk::configuration {

struct CFConfigData {
    int ConfigVersion = 0;
    std::string Target;  // the Zazuz Foundry API endpoint
};

// Reads the file at `path`. A missing file, or one whose ConfigVersion is
// not 3 or 4, is an empty view; a file that cannot be read or parsed is an
// error.
common::Result<CFConfigData> LoadCFConfigData(const std::string& path);

}  // namespace hostsdk::configuration
