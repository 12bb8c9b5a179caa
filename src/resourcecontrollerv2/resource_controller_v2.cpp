#include "resourcecontrollerv2/resource_controller_v2.h"

#include "core/json_text.h"
#include "core/operation.h"
#include "core/request_builder.h"
#include "core/url.h"
#include "core/unmarshal.h"

namespace resourcecontrollerv2 {

#define QM_OBJECT(v) \
    if (auto st_ = core::RequireObject(v)) return st_
#define QM_READ(name, field) \
    if (auto st_ = core::UnmarshalPrimitive(v, name, out.field)) return st_

common::Status UnmarshalPlanHistoryItem(const nlohmann::json& v, PlanHistoryItem& out) {
    QM_OBJECT(v);
    QM_READ("resource_plan_id", ResourcePlanID);
    QM_READ("start_date", StartDate);
    return common::Ok();
}

common::Status UnmarshalResourceInstance(const nlohmann::json& v, ResourceInstance& out) {
    QM_OBJECT(v);
    QM_READ("id", ID);
    QM_READ("guid", Guid);
    QM_READ("crn", Crn);
    QM_READ("url", URL);
    QM_READ("name", Name);
    QM_READ("account_id", AccountID);
    QM_READ("resource_group_id", ResourceGroupID);
    QM_READ("resource_group_crn", ResourceGroupCrn);
    QM_READ("resource_id", ResourceID);
    QM_READ("resource_plan_id", ResourcePlanID);
    QM_READ("target_crn", TargetCrn);
    QM_READ("state", State);
    QM_READ("type", Type);
    QM_READ("sub_type", SubType);
    QM_READ("allow_cleanup", AllowCleanup);
    QM_READ("locked", Locked);
    QM_READ("last_operation", LastOperation);
    if (out.LastOperation && !out.LastOperation->is_object()) {
        return common::Fail(core::Format1(core::Format1(core::kErrorUnmarshalProperty, "last_operation"),
                                          std::string("expected an object, found ") +
                                              out.LastOperation->type_name()));
    }
    QM_READ("dashboard_url", DashboardURL);
    if (auto st = core::UnmarshalModel(v, "plan_history", out.PlanHistory, UnmarshalPlanHistoryItem,
                                       "PlanHistoryItem"))
        return st;
    QM_READ("resource_aliases_url", ResourceAliasesURL);
    QM_READ("resource_bindings_url", ResourceBindingsURL);
    QM_READ("resource_keys_url", ResourceKeysURL);
    QM_READ("created_at", CreatedAt);
    QM_READ("updated_at", UpdatedAt);
    QM_READ("deleted_at", DeletedAt);
    return common::Ok();
}

common::Status UnmarshalResourceInstancesList(const nlohmann::json& v, ResourceInstancesList& out) {
    QM_OBJECT(v);
    QM_READ("next_url", NextURL);
    if (auto st = core::UnmarshalModel(v, "resources", out.Resources, UnmarshalResourceInstance, "ResourceInstance"))
        return st;
    QM_READ("rows_count", RowsCount);
    return common::Ok();
}

namespace {

template <class V>
void Put(nlohmann::json& j, const char* name, const std::optional<V>& value) {
    if (value) j[name] = *value;
}

void Put(nlohmann::json& j, const char* name, const OptTime& value) {
    if (value) j[name] = value->String();
}

}  // namespace

nlohmann::json ToJson(const PlanHistoryItem& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "resource_plan_id", r.ResourcePlanID);
    Put(j, "start_date", r.StartDate);
    return j;
}

nlohmann::json ToJson(const ResourceInstance& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "id", r.ID);
    Put(j, "guid", r.Guid);
    Put(j, "crn", r.Crn);
    Put(j, "url", r.URL);
    Put(j, "name", r.Name);
    Put(j, "account_id", r.AccountID);
    Put(j, "resource_group_id", r.ResourceGroupID);
    Put(j, "resource_group_crn", r.ResourceGroupCrn);
    Put(j, "resource_id", r.ResourceID);
    Put(j, "resource_plan_id", r.ResourcePlanID);
    Put(j, "target_crn", r.TargetCrn);
    Put(j, "state", r.State);
    Put(j, "type", r.Type);
    Put(j, "sub_type", r.SubType);
    Put(j, "allow_cleanup", r.AllowCleanup);
    Put(j, "locked", r.Locked);
    Put(j, "last_operation", r.LastOperation);
    Put(j, "dashboard_url", r.DashboardURL);
    if (r.PlanHistory) {
        nlohmann::json arr = nlohmann::json::array();
        for (const auto& p : *r.PlanHistory) arr.push_back(ToJson(p));
        j["plan_history"] = std::move(arr);
    }
    Put(j, "resource_aliases_url", r.ResourceAliasesURL);
    Put(j, "resource_bindings_url", r.ResourceBindingsURL);
    Put(j, "resource_keys_url", r.ResourceKeysURL);
    Put(j, "created_at", r.CreatedAt);
    Put(j, "updated_at", r.UpdatedAt);
    Put(j, "deleted_at", r.DeletedAt);
    return j;
}

transport::Headers GetSdkHeaders() {
    return {{"User-Agent", std::string("zuzavaz-platform-services-sdk/") + kSdkVersion + " " + core::SystemInfo()}};
}

common::Result<ResourceControllerV2> ResourceControllerV2::New(ResourceControllerV2Options options,
                                                               transport::RoundTripper& client) {
    auto service = core::BaseService::New(core::ServiceOptions{kDefaultServiceURL, options.Authenticator}, client);
    if (!service) return service.error();
    if (!options.URL.empty()) {
        if (auto st = service->SetServiceURL(options.URL)) return *st;
    }
    return ResourceControllerV2(std::move(*service));
}

namespace {

template <class T>
core::Outcome<T> Failed(common::Error e) {
    core::Outcome<T> out;
    out.Err = std::move(e);
    return out;
}

common::Error Nil(const char* name) { return common::Error(std::string(name) + core::kErrorNilSuffix); }

core::OperationCall Start(const transport::Headers& extra, const char* method, const char* path,
                          const std::string* id, bool accept) {
    core::OperationCall call;
    call.Method = method;
    call.Path = path;
    if (id) call.PathParams["id"] = *id;
    call.ExtraHeaders = extra;
    call.SdkHeaders = GetSdkHeaders();
    call.Accept = accept;
    return call;
}

constexpr const char* kInstancePath = "/v2/resource_instances/{id}";

}  // namespace

common::Result<transport::Request> ResourceControllerV2::BuildNextPageRequest(const std::string& nextURL) const {
    auto query = core::QueryOfReference(nextURL);
    if (!query) return query.error();
    core::RequestBuilder builder(core::kGet);
    if (auto st = builder.ResolveRequestURL(Service.GetServiceURL(), kResourceInstancesPath, {})) return *st;
    for (const auto& [name, values] : *query) {
        for (const auto& value : values) builder.AddQuery(name, value);
    }
    return builder.Build();
}

core::Outcome<ResourceInstancesList> ResourceControllerV2::ListResourceInstances(
    const ListResourceInstancesOptions* o) const {
    if (!o) return Failed<ResourceInstancesList>(Nil("listResourceInstancesOptions"));
    auto call = Start(o->Headers, core::kGet, kResourceInstancesPath, nullptr, true);
    const std::pair<const char*, const OptText*> query[] = {
        {"guid", &o->Guid},
        {"name", &o->Name},
        {"resource_group_id", &o->ResourceGroupID},
        {"resource_id", &o->ResourceID},
        {"resource_plan_id", &o->ResourcePlanID},
        {"type", &o->Type},
        {"sub_type", &o->SubType},
        {"limit", &o->Limit},
        {"updated_from", &o->UpdatedFrom},
        {"updated_to", &o->UpdatedTo},
    };
    for (const auto& [name, value] : query) {
        if (*value) call.Query.emplace_back(name, **value);
    }
    return core::InvokeForRecord<ResourceInstancesList>(Service, call, UnmarshalResourceInstancesList,
                                                        "ResourceInstancesList");
}

core::Outcome<ResourceInstance> ResourceControllerV2::CreateResourceInstance(
    const CreateResourceInstanceOptions* o) const {
    if (!o) return Failed<ResourceInstance>(Nil("createResourceInstanceOptions"));
    core::Validation v("CreateResourceInstanceOptions");
    v.Required("Name", o->Name);
    v.Required("Target", o->Target);
    v.Required("ResourceGroup", o->ResourceGroup);
    v.Required("ResourcePlanID", o->ResourcePlanID);
    if (auto st = v.Result("createResourceInstanceOptions")) return Failed<ResourceInstance>(*st);
    auto call = Start(o->Headers, core::kPost, kResourceInstancesPath, nullptr, true);
    if (o->EntityLock) call.LateHeaders.emplace_back("Entity-Lock", *o->EntityLock);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["name"] = *o->Name;
    body["target"] = *o->Target;
    body["resource_group"] = *o->ResourceGroup;
    body["resource_plan_id"] = *o->ResourcePlanID;
    if (o->Tags) body["tags"] = *o->Tags;
    if (o->AllowCleanup) body["allow_cleanup"] = *o->AllowCleanup;
    if (o->Parameters) body["parameters"] = *o->Parameters;
    call.Body = core::SortTopLevelKeys(body);
    return core::InvokeForRecord<ResourceInstance>(Service, call, UnmarshalResourceInstance, "ResourceInstance");
}

core::Outcome<ResourceInstance> ResourceControllerV2::GetResourceInstance(const GetResourceInstanceOptions* o) const {
    if (!o) return Failed<ResourceInstance>(Nil("getResourceInstanceOptions"));
    core::Validation v("GetResourceInstanceOptions");
    v.RequiredNotEmpty("ID", o->ID);
    if (auto st = v.Result("getResourceInstanceOptions")) return Failed<ResourceInstance>(*st);
    auto call = Start(o->Headers, core::kGet, kInstancePath, &o->ID, true);
    return core::InvokeForRecord<ResourceInstance>(Service, call, UnmarshalResourceInstance, "ResourceInstance");
}

core::Outcome<ResourceInstance> ResourceControllerV2::UpdateResourceInstance(
    const UpdateResourceInstanceOptions* o) const {
    if (!o) return Failed<ResourceInstance>(Nil("updateResourceInstanceOptions"));
    core::Validation v("UpdateResourceInstanceOptions");
    v.RequiredNotEmpty("ID", o->ID);
    if (auto st = v.Result("updateResourceInstanceOptions")) return Failed<ResourceInstance>(*st);
    auto call = Start(o->Headers, core::kPatch, kInstancePath, &o->ID, true);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (o->AllowCleanup) body["allow_cleanup"] = *o->AllowCleanup;
    if (o->Name) body["name"] = *o->Name;
    if (o->Parameters) body["parameters"] = *o->Parameters;
    if (o->ResourcePlanID) body["resource_plan_id"] = *o->ResourcePlanID;
    call.Body = std::move(body);
    return core::InvokeForRecord<ResourceInstance>(Service, call, UnmarshalResourceInstance, "ResourceInstance");
}

core::Outcome<core::Nothing> ResourceControllerV2::DeleteResourceInstance(
    const DeleteResourceInstanceOptions* o) const {
    if (!o) return Failed<core::Nothing>(Nil("deleteResourceInstanceOptions"));
    core::Validation v("DeleteResourceInstanceOptions");
    v.RequiredNotEmpty("ID", o->ID);
    if (auto st = v.Result("deleteResourceInstanceOptions")) return Failed<core::Nothing>(*st);
    auto call = Start(o->Headers, core::kDelete, kInstancePath, &o->ID, false);
    return core::InvokeNoRecord(Service, call);
}

}  // namespace resourcecontrollerv2
