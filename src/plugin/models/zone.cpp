#include "plugin/models/zone.h"

#include "plugin/i18n/i18n.h"

namespace plugin::models {

std::string Zone::StateDisplay(const std::string& state) {
    static const char* const known[] = {"ACTIVE", "DELETED", "DISABLED", "PENDING_DELETE", "PENDING_NETWORK_ADD"};
    for (const char* k : known) {
        if (state == k) return T(k);
    }
    return {};
}

nlohmann::ordered_json Zone::ToJson() const {
    nlohmann::ordered_json j;
    j["created_on"] = CreatedOn;
    j["modified_on"] = ModifiedOn;
    j["instance_id"] = InstanceID;
    j["name"] = Name;
    j["description"] = Description;
    j["state"] = State;
    j["id"] = ID;
    j["label"] = Label;
    return j;
}

common::Status Zone::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({"", ""});
    table->Add({T("ID"), ID});
    table->Add({T("Name"), Name});
    table->Add({T("Description"), Description});
    table->Add({T("Label"), Label});
    table->Add({T("State"), StateDisplay(State)});
    table->Add({T("Created On"), CreatedOn});
    table->Add({T("Modified On"), ModifiedOn});
    table->Print();
    return common::Ok();
}

nlohmann::ordered_json Zones::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const auto& z : Items) j.push_back(z.ToJson());
    return j;
}

common::Status Zones::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({T("ID"), T("Name"), T("Status")});
    for (const auto& z : Items) table->Add({z.ID, z.Name, Zone::StateDisplay(z.State)});
    table->Print();
    return common::Ok();
}

}  // namespace plugin::models
