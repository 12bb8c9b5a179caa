/*
 * Prints DNS zones as tables and as JSON. A single zone is shown as label/value rows, with its
 * JSON written through the service zone record's description. A list is shown as one
 * ID/Name/Status row per zone, with its JSON an array of each zone's own JSON. Both tables pass
 * the state through StateDisplay, which lets only five known upper-case states through to
 * translation.
 */
#include "plugin/models/zone.h"

#include "core/json_record.h"
#include "plugin/i18n/i18n.h"

namespace plugin::models {

// The comparison is exact, so "pending_network_add" returns empty. The translation key is the
// state text itself.
std::string Zone::StateDisplay(const std::string& state) {
    static const char* const known[] = {"ACTIVE", "DELETED", "DISABLED", "PENDING_DELETE", "PENDING_NETWORK_ADD"};
    for (const char* k : known) {
        if (state == k) return T(k);
    }
    return {};
}

nlohmann::ordered_json Zone::ToJson() const { return core::json::Write<zuzavazv1::Dnszone>(*this); }

common::Status Zone::Show(hostsdk::terminal::UI& ui) const {
    // Both headings are empty: each row pairs a translated label with the zone's value.
    auto table = ui.NewTable({"", ""});
    table->Add({T("ID"), Text(ID)});
    table->Add({T("Name"), Text(Name)});
    table->Add({T("Description"), Text(Description)});
    table->Add({T("Label"), Text(Label)});
    // Going through StateDisplay means an unknown state shows as an empty cell, as in the list
    // table.
    table->Add({T("State"), StateDisplay(Text(State))});
    table->Add({T("Created On"), Text(CreatedOn)});
    table->Add({T("Modified On"), Text(ModifiedOn)});
    table->Print();
    return common::Ok();
}

nlohmann::ordered_json Zones::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    // Each element comes from the zone's own ToJson, so its keys are in the same order as a single
    // zone's output.
    for (const auto& z : Items) j.push_back(z.ToJson());
    return j;
}

common::Status Zones::Show(hostsdk::terminal::UI& ui) const {
    auto table = ui.NewTable({T("ID"), T("Name"), T("Status")});
    for (const auto& z : Items) table->Add({Text(z.ID), Text(z.Name), Zone::StateDisplay(Text(z.State))});
    table->Print();
    return common::Ok();
}

}  // namespace plugin::models
