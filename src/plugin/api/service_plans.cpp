/*
 * Fixed tables of the service plans and offering identifiers of the three environments, each built
 * once on its first call as a function-local static and returned by const reference. Plan names
 * differ between environments: dev has "freeplan", staging "free-plan", and prod only
 * "standard-dns". ServicePlans copies each environment's plan map into its own table, keyed by the
 * ENV_ names.
 */
#include "plugin/api/service_plans.h"

namespace plugin::api {

namespace {
// Each plan is a map with exactly the two keys "planID" and "target".
std::map<std::string, std::string> Plan(const char* id, const char* target) {
    return {{"planID", id}, {"target", target}};
}
}  // namespace

const PlanMap& devEnvPlans() {
    static const PlanMap plans{
        {"freeplan", Plan("634c6cf2-3fa0-4639-841c-bd8974d0245e",
                          "crn:v1:staging:public:globalcatalog::::deployment:634c6cf2-3fa0-4639-841c-bd8974d0245e%"
                          "3Aglobal88771")},
        {"standard-dns", Plan("38d06a19-ff0d-486c-b9a2-98999c91c69f",
                              "crn:v1:staging:public:globalcatalog::::deployment:38d06a19-ff0d-486c-b9a2-98999c91c69f%"
                              "3Aglobal85863")},
    };
    return plans;
}

const PlanMap& stagingEnvPlans() {
    static const PlanMap plans{
        {"free-plan", Plan("dc1460a6-37bd-4e2b-8180-d0f86ff39baa",
                           "crn:v1:staging:public:globalcatalog::::deployment:dc1460a6-37bd-4e2b-8180-d0f86ff39baa%"
                           "3Aglobal71770")},
        {"standard-dns", Plan("2c8fa097-d7c2-4df2-b53e-2efb7874cdf7",
                              "crn:v1:staging:public:globalcatalog::::deployment:2c8fa097-d7c2-4df2-b53e-2efb7874cdf7%"
                              "3Aglobal24789")},
    };
    return plans;
}

const PlanMap& prodEnvPlans() {
    static const PlanMap plans{
        {"standard-dns", Plan("2c8fa097-d7c2-4df2-b53e-2efb7874cdf7",
                              "crn:v1:skyvane:public:globalcatalog::::deployment:2c8fa097-d7c2-4df2-b53e-2efb7874cdf7%"
                              "3Aglobal58224")},
    };
    return plans;
}

// This table holds copies of the three per-environment maps, so it is filled from them on its own
// first call.
const std::map<std::string, PlanMap>& ServicePlans() {
    static const std::map<std::string, PlanMap> plans{
        {ENV_DEV, devEnvPlans()}, {ENV_STAGING, stagingEnvPlans()}, {ENV_PROD, prodEnvPlans()}};
    return plans;
}

// Staging and prod share one identifier here.
const std::map<std::string, std::string>& ServiceIDs() {
    static const std::map<std::string, std::string> ids{
        {ENV_DEV, "e715ff80-7748-11e9-a4bc-7352a5c9a139"},
        {ENV_STAGING, "b4ed8a30-936f-11e9-b289-1d079699cbe5"},
        {ENV_PROD, "b4ed8a30-936f-11e9-b289-1d079699cbe5"},
    };
    return ids;
}

}  // namespace plugin::api
