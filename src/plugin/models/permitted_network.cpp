/*
 * Formats permitted networks. A single network becomes a JSON object or a two-column label/value
 * table, and a list becomes a JSON array of those objects or one table with a row per network.
 * Unset optional members show as empty text through Text, and the CRN is read through the optional
 * Network member.
 */
#include "plugin/models/permitted_network.h"

#include "plugin/i18n/i18n.h"

namespace plugin::models {

const std::string& PermittedNetwork::VpcCrn() const {
    // A static empty string lets the method return a reference that stays valid after the call
    // when Network is unset.
    static const std::string none;
    return Network ? Text(Network->VpcCrn) : none;
}

// Every member is written, as "" when unknown, with the VPC name beside its
// CRN: the shape scripts read.
nlohmann::ordered_json PermittedNetwork::ToJson() const {
    return {{"id", Text(ID)},
            {"created_on", Text(CreatedOn)},
            {"modified_on", Text(ModifiedOn)},
            {"permitted_network", {{"vpc_crn", VpcCrn()}, {"vpc_name", VpcName}}},
            {"type", Text(Type)},
            {"state", Text(State)}};
}

common::Status PermittedNetwork::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({"", ""});
    table->Add({T("Name"), VpcName});
    table->Add({T("ID"), Text(ID)});
    table->Add({T("Type"), Text(Type)});
    table->Add({T("VPC CRN"), VpcCrn()});
    table->Add({T("State"), Text(State)});
    table->Add({T("Created On"), Text(CreatedOn)});
    table->Add({T("Modified On"), Text(ModifiedOn)});
    table->Print();
    return common::Ok();
}

nlohmann::ordered_json PermittedNetworks::ToJson() const {
    // Starts as an explicit array, so an empty list writes [] rather than null.
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const auto& pn : Items) j.push_back(pn.ToJson());
    return j;
}

common::Status PermittedNetworks::Show(hostsdk::terminal::UI& ui) const {
    // The columns follow the single-record table but drop the two timestamps.
    auto table = ui.NewTable({T("Name"), T("ID"), T("Type"), T("VPC CRN"), T("State")});
    // VpcName comes first as the row's name, since the service record itself carries none.
    for (const auto& pn : Items) table->Add({pn.VpcName, Text(pn.ID), Text(pn.Type), pn.VpcCrn(), Text(pn.State)});
    table->Print();
    return common::Ok();
}

}  // namespace plugin::models
