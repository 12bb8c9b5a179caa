/*
 * Resolves plan arguments against the fixed plan table of one environment, and checks that a
 * service client exists.
 */
#include "plugin/commands/instance/instance_support.h"

#include <vector>

#include "plugin/api/service_plans.h"
#include "plugin/errors/errors.h"

namespace plugin::commands::instance {

namespace {

// An unknown environment yields an empty table, so every lookup fails with an error that lists no
// names.
const api::PlanMap& PlansOf(const std::string& env) {
    static const api::PlanMap none;
    auto it = api::ServicePlans().find(env);
    return it == api::ServicePlans().end() ? none : it->second;
}

// A missing key reads as an empty string.
std::string Field(const std::map<std::string, std::string>& plan, const char* key) {
    auto it = plan.find(key);
    return it == plan.end() ? std::string() : it->second;
}

ChosenPlan Chosen(const std::string& name, const std::map<std::string, std::string>& plan) {
    return ChosenPlan{name, Field(plan, "planID"), Field(plan, "target")};
}

}  // namespace

common::Status RequireClient(const api::PelnarClient* client) {
    if (client == nullptr) return common::Fail("the service client is not available");
    return common::Ok();
}

common::Result<ChosenPlan> ResolveCreatePlan(const std::string& env, const std::string& plan) {
    const api::PlanMap& plans = PlansOf(env);
    // An exact name match is tried before any id is compared.
    if (auto it = plans.find(plan); it != plans.end()) return Chosen(it->first, it->second);
    std::vector<std::string> names;
    for (const auto& [name, fields] : plans) {
        if (Field(fields, "planID") == plan) return Chosen(name, fields);
        names.push_back(name);
    }
    // All names are collected, since the scan returns early only on a match.
    return errors::InvalidString(plan, "PLAN", names);
}

common::Result<ChosenPlan> ResolveUpdatePlan(const std::string& env, const std::string& plan) {
    std::vector<std::string> names;
    bool matched = false;
    ChosenPlan chosen;
    for (const auto& [name, fields] : PlansOf(env)) {
        // "trial" is left out of the listed names but can still be matched.
        if (name != "trial") names.push_back(name);
        // There is no break, so the last matching plan in table order is kept.
        if (name == plan || Field(fields, "planID") == plan) {
            chosen = Chosen(name, fields);
            matched = true;
        }
    }
    if (!matched) return errors::InvalidString(plan, "--plan", names);
    return chosen;
}

}  // namespace plugin::commands::instance
