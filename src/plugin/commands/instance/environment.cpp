/*
 * Picks the environment name from the API endpoint and the --env value, and returns "prod" for any
 * endpoint that is not a test host.
 */
#include "plugin/commands/instance/environment.h"

#include "plugin/errors/errors.h"

namespace plugin::commands::instance {

common::Result<std::string> SelectEnvironment(const std::string& apiEndpoint, const std::string& envFlag,
                                              const std::string& message) {
    bool test_host = apiEndpoint.find("test") != std::string::npos || apiEndpoint.find("stage1") != std::string::npos;
    if (!test_host) return std::string("prod");
    if (envFlag == "dev" || envFlag == "staging") return envFlag;
    return errors::InvalidUsageError(message);
}

}  // namespace plugin::commands::instance
