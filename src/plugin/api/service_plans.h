#pragma once
// The DNS Services plans and catalogue offering identifiers of each
// environment ("dev", "staging", "prod"). Fixed data.
#include <map>
#include <string>

namespace plugin::api {

// Plan name -> {"planID": ..., "target": ...}.
using PlanMap = std::map<std::string, std::map<std::string, std::string>>;

inline constexpr const char* ENV_DEV = "dev";
inline constexpr const char* ENV_STAGING = "staging";
inline constexpr const char* ENV_PROD = "prod";

const PlanMap& devEnvPlans();
const PlanMap& stagingEnvPlans();
const PlanMap& prodEnvPlans();

// Environment name -> that environment's plans.
const std::map<std::string, PlanMap>& ServicePlans();
// Environment name -> the offering identifier instances are listed by.
const std::map<std::string, std::string>& ServiceIDs();

}  // namespace plugin::api
