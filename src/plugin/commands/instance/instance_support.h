#pragma once
// Shared pieces of the instance commands: plan lookup over the fixed plan
// table of an environment ("dev", "staging", "prod"), and the service
// client check.
#include <string>

#include "common/error.h"

namespace plugin::api {
class PelnarClient;
}

namespace plugin::commands::instance {

// A run without a service client (a context built without one) fails
// cleanly instead of dereferencing nothing.
common::Status RequireClient(const api::PelnarClient* client);

// The service name shown in progress messages and the plan listing.
inline constexpr const char* kServiceName = "zuz-avaz";

struct ChosenPlan {
    std::string name;
    std::string planID;
    std::string target;
};

// instance-create: a plan name of the environment, else the first plan
// whose id equals `plan`. Otherwise the invalid-value usage error for target
// "PLAN" listing the environment's plan names.
common::Result<ChosenPlan> ResolveCreatePlan(const std::string& env, const std::string& plan);

// instance-update: every plan whose name or id equals `plan` matches, a
// later match overriding an earlier one. Otherwise the invalid-value usage
// error for target "--plan" listing the plan names other than "trial".
common::Result<ChosenPlan> ResolveUpdatePlan(const std::string& env, const std::string& plan);

}  // namespace plugin::commands::instance
