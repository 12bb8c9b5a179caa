#pragma once
// Which of the service's environments ("dev", "staging", "prod") a command
// works in, judged from the host's API endpoint.
#include <string>

#include "common/error.h"

namespace plugin::commands::instance {

// The usage messages of the two command families (not translated).
inline constexpr const char* kEnvMessageCreate =
    "Use \"--env\" option to specify the environment. Valid values for \"env\" are \"dev\", \"staging\".";
inline constexpr const char* kEnvMessageOthers =
    "Using \"--env\" option to specify the environment, Valid values for \"env\" are \"dev\", \"staging\"";

// A test or staging host needs --env "dev" or "staging" (a usage error with
// `message` otherwise); any other host is production, whatever --env says.
common::Result<std::string> SelectEnvironment(const std::string& apiEndpoint, const std::string& envFlag,
                                              const std::string& message);

}  // namespace plugin::commands::instance
