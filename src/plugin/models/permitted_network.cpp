#include "plugin/models/permitted_network.h"

#include "plugin/i18n/i18n.h"

namespace plugin::models {

nlohmann::ordered_json PermittedNetwork::ToJson() const {
    nlohmann::ordered_json j;
    j["id"] = ID;
    j["created_on"] = CreatedOn;
    j["modified_on"] = ModifiedOn;
    nlohmann::ordered_json data;
    data["vpc_crn"] = PermittedNetwork.VpcCrn;
    data["vpc_name"] = PermittedNetwork.VpcName;
    j["permitted_network"] = data;
    j["type"] = Type;
    j["state"] = State;
    return j;
}

common::Status PermittedNetwork::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({"", ""});
    table->Add({T("Name"), PermittedNetwork.VpcName});
    table->Add({T("ID"), ID});
    table->Add({T("Type"), Type});
    table->Add({T("VPC CRN"), PermittedNetwork.VpcCrn});
    table->Add({T("State"), State});
    table->Add({T("Created On"), CreatedOn});
    table->Add({T("Modified On"), ModifiedOn});
    table->Print();
    return common::Ok();
}

nlohmann::ordered_json PermittedNetworks::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const auto& pn : Items) j.push_back(pn.ToJson());
    return j;
}

common::Status PermittedNetworks::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({T("Name"), T("ID"), T("Type"), T("VPC CRN"), T("State")});
    for (const auto& pn : Items)
        table->Add({pn.PermittedNetwork.VpcName, pn.ID, pn.Type, pn.PermittedNetwork.VpcCrn, pn.State});
    table->Print();
    return common::Ok();
}

}  // namespace plugin::models
