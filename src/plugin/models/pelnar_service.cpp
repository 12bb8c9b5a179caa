/*
 * Renders the service offering two ways. ToJson writes the endpoint, name and id, then a "plans"
 * object keyed by plan name that holds each plan's id and target. Show prints a three-column table
 * whose plan rows leave the first column blank and leave out targets.
 */
#include "plugin/models/pelnar_service.h"

#include "plugin/i18n/i18n.h"

namespace plugin::models {

nlohmann::ordered_json PelnarService::ToJson() const {
    nlohmann::ordered_json j;
    j["endpoint"] = Api_endpoint;
    j["name"] = Name;
    j["id"] = Id;
    // Starts as an explicit object, so a service with no plans writes {} rather than null.
    nlohmann::ordered_json plans = nlohmann::ordered_json::object();
    for (const auto& [name, plan] : Plans) plans[name] = {{"id", plan.Id}, {"target", plan.Target}};
    j["plans"] = plans;
    return j;
}

common::Status PelnarService::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({"", "", ""});
    table->Add({T("Name"), Name});
    table->Add({T("ID"), Id});
    table->Add({T("Endpoint"), Api_endpoint});
    table->Add({T("Plans"), ""});
    for (const auto& [name, plan] : Plans) table->Add({"", name, plan.Id});
    table->Print();
    return common::Ok();
}

}  // namespace plugin::models
