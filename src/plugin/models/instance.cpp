/*
 * Maps an Instance to and from JSON through one field description and prints it either as a detail
 * table or, for a list, as a summary table. Reading and writing both use JsonDescription's keys in
 * their listed order, and only service_name and plan_name are dropped when empty. Both tables take
 * the service name from the parsed CRN rather than from the ServiceName member, so a CRN that
 * fails to parse ends printing with the parser's error before any table is printed.
 */
#include "plugin/models/instance.h"

#include "hostsdk/crn/crn.h"
#include "plugin/i18n/i18n.h"

namespace plugin::models {

const core::json::Description<Instance>& Instance::JsonDescription() {
    using core::json::Field;
    using core::json::Omit;
    // A function-local static, built once on first use; of its 26 fields, 24 are always written,
    // which is the key count the tests expect when both omittable names are empty.
    static const core::json::Description<Instance> d{"Instance", "an instance", {
        Field<&Instance::ID>("id"),
        Field<&Instance::Guid>("guid"),
        Field<&Instance::Url>("url"),
        Field<&Instance::CreatedAt>("created_at"),
        Field<&Instance::UpdatedAt>("updated_at"),
        Field<&Instance::DeletedAt>("deleted_at"),
        Field<&Instance::Name>("name"),
        Field<&Instance::RegionID>("region_id"),
        Field<&Instance::AccountID>("account_id"),
        Field<&Instance::ResourcePlanID>("resource_plan_id"),
        Field<&Instance::ResourceGroupID>("resource_group_id"),
        Field<&Instance::ResourceGroupCrn>("resource_group_crn"),
        Field<&Instance::TargetCrn>("target_crn"),
        Field<&Instance::Crn>("crn"),
        Field<&Instance::State>("state"),
        Field<&Instance::Type>("type"),
        Field<&Instance::ResourceID>("resource_id"),
        Field<&Instance::DashboardUrl>("dashboard_url"),
        Field<&Instance::LastOperation>("last_operation"),
        Field<&Instance::ResourceAliasesUrl>("resource_aliases_url"),
        Field<&Instance::ResourceBindingsUrl>("resource_bindings_url"),
        Field<&Instance::ResourceKeysUrl>("resource_keys_url"),
        Field<&Instance::Migrated>("migrated"),
        Field<&Instance::AllowCleanUp>("allow_cleanup"),
        Field<&Instance::ServiceName>("service_name", Omit::kEmpty),
        Field<&Instance::PlanName>("plan_name", Omit::kEmpty),
    }};
    return d;
}

common::Result<Instance> Instance::FromJson(const nlohmann::json& value) {
    Instance in;
    // On a read error the error is returned in place of the partly filled instance.
    if (auto st = core::json::Read(value, in, core::json::Dialect::kDocument)) return *st;
    return in;
}

nlohmann::ordered_json Instance::ToJson() const { return core::json::Write(*this); }

common::Status Instance::Show(hostsdk::terminal::UI& ui) const {
    // The CRN must parse; its service name, not the ServiceName member, fills the Service Name
    // row, while the ID row shows Guid and the Service ID row shows ResourceID.
    auto crn = hostsdk::crn::Parse(Crn);
    if (!crn.ok()) return crn.error();
    auto table = ui.NewTable({"", ""});
    table->Add({T("Name"), Name});
    table->Add({T("ID"), Guid});
    table->Add({T("Service Name"), crn->ServiceName});
    table->Add({T("Service ID"), ResourceID});
    // Plan Name is the only row that can be missing; without it the table has eight rows.
    if (!PlanName.empty()) table->Add({T("Plan Name"), PlanName});
    table->Add({T("Plan ID"), ResourcePlanID});
    table->Add({T("Resource Group ID"), ResourceGroupID});
    table->Add({T("Location"), RegionID});
    table->Add({T("State"), State});
    table->Print();
    return common::Ok();
}

// An empty list gives "[]"; each item is written through Instance::ToJson.
nlohmann::ordered_json Instances::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const auto& in : Items) j.push_back(in.ToJson());
    return j;
}

common::Status Instances::Show(hostsdk::terminal::UI& ui) const {
    // Every CRN is parsed before the table is made, so one bad CRN returns its error with nothing
    // printed; the ID column here is the CRN's service-instance part, not Guid.
    std::vector<std::vector<std::string>> rows;
    rows.reserve(Items.size());
    for (const auto& in : Items) {
        auto crn = hostsdk::crn::Parse(in.Crn);
        if (!crn.ok()) return crn.error();
        rows.push_back({in.Name, crn->ServiceInstance, in.RegionID, in.State, crn->ServiceName});
    }
    auto table = ui.NewTable({T("Name"), T("ID"), T("Location"), T("State"), T("Service Name")});
    for (const auto& row : rows) table->Add(row);
    table->Print();
    return common::Ok();
}

}  // namespace plugin::models
