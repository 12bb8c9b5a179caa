#pragma once
// The checks glb-monitor-create and glb-monitor-update share.
#include <cstdint>
#include <string>
#include <vector>

#include "common/error.h"
#include "plugin/commands/glb/checks/lb_checks.h"
#include "plugin/models/glbs.h"

namespace plugin::commands::glb::monitor {

using checks::ParseNumber;
using checks::ParseSwitch;

// "HTTP", "HTTPS" or "TCP", case as written; the usage error otherwise.
common::Status CheckType(const std::string& type);
// One of the expected-codes choices; the invalid-expected-codes error otherwise.
common::Status CheckExpectedCodes(const std::string& codes);
// Entries NAME=VALUE split at the first "="; with `splitValues` the value is
// split at every ",". An entry without "=" is the usage error `example`.
common::Result<std::vector<models::HealthcheckHeader>> ParseHeaders(const std::vector<std::string>& entries,
                                                                    bool splitValues, const std::string& example);
// Update: NAME=none removes the first header of that name (the last header
// takes its place); any other entry starts a new list on its first use.
common::Result<std::vector<models::HealthcheckHeader>> EditHeaders(std::vector<models::HealthcheckHeader> current,
                                                                   const std::vector<std::string>& entries,
                                                                   const std::string& usage);

}  // namespace plugin::commands::glb::monitor
