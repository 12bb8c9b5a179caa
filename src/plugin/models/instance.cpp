#include "plugin/models/instance.h"

#include "hostsdk/crn/crn.h"
#include "plugin/i18n/i18n.h"
#include "plugin/models/json_fields.h"

namespace plugin::models {

namespace jf = jsonfields;

common::Result<Instance> Instance::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return jf::NotAnObject(value, "an instance");
    Instance in;
    struct TextField { const char* key; std::string Instance::*field; };
    static const TextField texts[] = {
        {"id", &Instance::ID},
        {"guid", &Instance::Guid},
        {"url", &Instance::Url},
        {"created_at", &Instance::CreatedAt},
        {"updated_at", &Instance::UpdatedAt},
        {"deleted_at", &Instance::DeletedAt},
        {"name", &Instance::Name},
        {"region_id", &Instance::RegionID},
        {"account_id", &Instance::AccountID},
        {"resource_plan_id", &Instance::ResourcePlanID},
        {"resource_group_id", &Instance::ResourceGroupID},
        {"resource_group_crn", &Instance::ResourceGroupCrn},
        {"target_crn", &Instance::TargetCrn},
        {"crn", &Instance::Crn},
        {"state", &Instance::State},
        {"type", &Instance::Type},
        {"resource_id", &Instance::ResourceID},
        {"dashboard_url", &Instance::DashboardUrl},
        {"resource_aliases_url", &Instance::ResourceAliasesUrl},
        {"resource_bindings_url", &Instance::ResourceBindingsUrl},
        {"resource_keys_url", &Instance::ResourceKeysUrl},
        {"service_name", &Instance::ServiceName},
        {"plan_name", &Instance::PlanName},
    };
    for (const auto& t : texts) {
        if (auto err = jf::ReadString(value, t.key, in.*(t.field))) return *err;
    }
    if (auto err = jf::ReadAny(value, "last_operation", in.LastOperation)) return *err;
    if (!in.LastOperation.is_null() && !in.LastOperation.is_object())
        return common::Error("json: cannot read " + jf::TypeName(in.LastOperation) +
                             " into field \"last_operation\" of type map");
    if (auto err = jf::ReadBool(value, "migrated", in.Migrated)) return *err;
    if (auto err = jf::ReadBool(value, "allow_cleanup", in.AllowCleanUp)) return *err;
    return in;
}

nlohmann::ordered_json Instance::ToJson() const {
    nlohmann::ordered_json j;
    j["id"] = ID;
    j["guid"] = Guid;
    j["url"] = Url;
    j["created_at"] = CreatedAt;
    j["updated_at"] = UpdatedAt;
    j["deleted_at"] = DeletedAt;
    j["name"] = Name;
    j["region_id"] = RegionID;
    j["account_id"] = AccountID;
    j["resource_plan_id"] = ResourcePlanID;
    j["resource_group_id"] = ResourceGroupID;
    j["resource_group_crn"] = ResourceGroupCrn;
    j["target_crn"] = TargetCrn;
    j["crn"] = Crn;
    j["state"] = State;
    j["type"] = Type;
    j["resource_id"] = ResourceID;
    j["dashboard_url"] = DashboardUrl;
    j["last_operation"] = SortedCopy(LastOperation);
    j["resource_aliases_url"] = ResourceAliasesUrl;
    j["resource_bindings_url"] = ResourceBindingsUrl;
    j["resource_keys_url"] = ResourceKeysUrl;
    j["migrated"] = Migrated;
    j["allow_cleanup"] = AllowCleanUp;
    if (!ServiceName.empty()) j["service_name"] = ServiceName;
    if (!PlanName.empty()) j["plan_name"] = PlanName;
    return j;
}

common::Status Instance::Show(hostsdk::terminal::UI& ui) const {
    auto crn = hostsdk::crn::Parse(Crn);
    if (!crn.ok()) return crn.error();
    auto table = ui.NewTable({"", ""});
    table->Add({T("Name"), Name});
    table->Add({T("ID"), Guid});
    table->Add({T("Service Name"), crn->ServiceName});
    table->Add({T("Service ID"), ResourceID});
    if (!PlanName.empty()) table->Add({T("Plan Name"), PlanName});
    table->Add({T("Plan ID"), ResourcePlanID});
    table->Add({T("Resource Group ID"), ResourceGroupID});
    table->Add({T("Location"), RegionID});
    table->Add({T("State"), State});
    table->Print();
    return common::Ok();
}

nlohmann::ordered_json Instances::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const auto& in : Items) j.push_back(in.ToJson());
    return j;
}

common::Status Instances::Show(hostsdk::terminal::UI& ui) const {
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
