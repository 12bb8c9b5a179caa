/*
 * Implements the resource-instance client. Each operation checks its options pointer and required
 * fields, then builds a core::OperationCall through Start. The call gets the method, path,
 * optional {id} parameter, caller headers and SDK User-Agent, then a query or JSON body, and goes
 * to the core invoke helpers. Replies are decoded through the JsonDescription tables here. A
 * failed check returns an Outcome that holds only the error, so nothing is sent.
 * BuildNextPageRequest instead rebuilds a bare GET from a next_url link for the caller to send
 * through Service.
 */
#include "resourcecontrollerv2/resource_controller_v2.h"

#include "core/json_text.h"
#include "core/messages.h"
#include "core/operation.h"
#include "core/request_builder.h"
#include "core/url.h"

namespace resourcecontrollerv2 {

using core::json::Field;

// Maps JSON member names to fields for reading and writing. The table is a function-local static,
// built once on first use and shared by every later call.
const core::json::Description<PlanHistoryItem>& PlanHistoryItem::JsonDescription() {
    static const core::json::Description<PlanHistoryItem> d{"PlanHistoryItem", "a plan history item", {
        Field<&PlanHistoryItem::ResourcePlanID>("resource_plan_id"),
        Field<&PlanHistoryItem::StartDate>("start_date"),
    }};
    return d;
}

// Members not listed here, such as "unknown" in the list test, are skipped when reading and absent
// when writing.
const core::json::Description<ResourceInstance>& ResourceInstance::JsonDescription() {
    using R = ResourceInstance;
    static const core::json::Description<R> d{"ResourceInstance", "an instance", {
        Field<&R::ID>("id"),
        Field<&R::Guid>("guid"),
        Field<&R::Crn>("crn"),
        Field<&R::URL>("url"),
        Field<&R::Name>("name"),
        Field<&R::AccountID>("account_id"),
        Field<&R::ResourceGroupID>("resource_group_id"),
        Field<&R::ResourceGroupCrn>("resource_group_crn"),
        Field<&R::ResourceID>("resource_id"),
        Field<&R::ResourcePlanID>("resource_plan_id"),
        Field<&R::TargetCrn>("target_crn"),
        Field<&R::State>("state"),
        Field<&R::Type>("type"),
        Field<&R::SubType>("sub_type"),
        Field<&R::AllowCleanup>("allow_cleanup"),
        Field<&R::Locked>("locked"),
        Field<&R::LastOperation>("last_operation"),
        Field<&R::DashboardURL>("dashboard_url"),
        Field<&R::PlanHistory>("plan_history"),
        Field<&R::ResourceAliasesURL>("resource_aliases_url"),
        Field<&R::ResourceBindingsURL>("resource_bindings_url"),
        Field<&R::ResourceKeysURL>("resource_keys_url"),
        Field<&R::CreatedAt>("created_at"),
        Field<&R::UpdatedAt>("updated_at"),
        Field<&R::DeletedAt>("deleted_at"),
    }};
    return d;
}

const core::json::Description<ResourceInstancesList>& ResourceInstancesList::JsonDescription() {
    using R = ResourceInstancesList;
    static const core::json::Description<R> d{"ResourceInstancesList", "an instance list", {
        Field<&R::NextURL>("next_url"),
        Field<&R::Resources>("resources"),
        Field<&R::RowsCount>("rows_count"),
    }};
    return d;
}

// Built on each call, so every request carries the SDK version, a space, and the core's system
// description.
transport::Headers GetSdkHeaders() {
    // Appended step by step: g++ 12 reports a false -Warray-bounds for a chain of + here.
    std::string agent = "zuzavaz-platform-services-sdk/";
    agent += kSdkVersion;
    agent += ' ';
    agent += core::SystemInfo();
    return {{"User-Agent", std::move(agent)}};
}

// Creates the base service on the default URL with the given authenticator, then replaces the URL
// only when the options name one. Either failure is returned as the error and no client is made.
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

// An Outcome that holds only an error is the form each operation returns before anything is sent.
template <class T>
core::Outcome<T> Failed(common::Error e) {
    core::Outcome<T> out;
    out.Err = std::move(e);
    return out;
}

common::Error Nil(const char* name) { return core::NilError(name); }

// accept is false only for delete, whose reply carries no record. The id goes into PathParams for
// the core to fill {id}; the update test shows spaces and slashes percent-encoded.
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

// The link's own path is ignored. Only its query is parsed and each name/value pair is re-added,
// so the request always targets the list path on the current service URL.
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
    // A null options pointer gives the core's nil error, which names the options, and no request
    // is made.
    if (!o) return Failed<ResourceInstancesList>(Nil("listResourceInstancesOptions"));
    auto call = Start(o->Headers, core::kGet, kResourceInstancesPath, nullptr, true);
    // Unset members are skipped, so only the given filters appear in the query, in this table's
    // order; e.g. ResourceID and Type give ?resource_id=...&type=....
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
    return core::InvokeForRecord<ResourceInstancesList>(Service, call);
}

core::Outcome<ResourceInstance> ResourceControllerV2::CreateResourceInstance(
    const CreateResourceInstanceOptions* o) const {
    if (!o) return Failed<ResourceInstance>(Nil("createResourceInstanceOptions"));
    core::Validation v("CreateResourceInstanceOptions");
    v.Required("Name", o->Name);
    v.Required("Target", o->Target);
    v.Required("ResourceGroup", o->ResourceGroup);
    v.Required("ResourcePlanID", o->ResourcePlanID);
    // A failed check returns before Start, so no request is sent; the create test checks that the
    // request count stays at one.
    if (auto st = v.Result("createResourceInstanceOptions")) return Failed<ResourceInstance>(*st);
    auto call = Start(o->Headers, core::kPost, kResourceInstancesPath, nullptr, true);
    // Entity-Lock goes in as a late header, only when set.
    if (o->EntityLock) call.LateHeaders.emplace_back("Entity-Lock", *o->EntityLock);
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["name"] = *o->Name;
    body["target"] = *o->Target;
    body["resource_group"] = *o->ResourceGroup;
    body["resource_plan_id"] = *o->ResourcePlanID;
    if (o->Tags) body["tags"] = *o->Tags;
    if (o->AllowCleanup) body["allow_cleanup"] = *o->AllowCleanup;
    if (o->Parameters) body["parameters"] = *o->Parameters;
    // Top-level keys are sorted before sending, so the body reads name, resource_group,
    // resource_plan_id, target whatever the insertion order.
    call.Body = core::SortTopLevelKeys(body);
    return core::InvokeForRecord<ResourceInstance>(Service, call);
}

core::Outcome<ResourceInstance> ResourceControllerV2::GetResourceInstance(const GetResourceInstanceOptions* o) const {
    if (!o) return Failed<ResourceInstance>(Nil("getResourceInstanceOptions"));
    core::Validation v("GetResourceInstanceOptions");
    v.RequiredNotEmpty("ID", o->ID);
    if (auto st = v.Result("getResourceInstanceOptions")) return Failed<ResourceInstance>(*st);
    auto call = Start(o->Headers, core::kGet, kInstancePath, &o->ID, true);
    return core::InvokeForRecord<ResourceInstance>(Service, call);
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
    // Only set members go into the PATCH body, and its keys are not sorted. An update of just Name
    // sends {"name":"new"}.
    call.Body = std::move(body);
    return core::InvokeForRecord<ResourceInstance>(Service, call);
}

core::Outcome<core::Nothing> ResourceControllerV2::DeleteResourceInstance(
    const DeleteResourceInstanceOptions* o) const {
    if (!o) return Failed<core::Nothing>(Nil("deleteResourceInstanceOptions"));
    core::Validation v("DeleteResourceInstanceOptions");
    v.RequiredNotEmpty("ID", o->ID);
    if (auto st = v.Result("deleteResourceInstanceOptions")) return Failed<core::Nothing>(*st);
    // Delete sends no body and no Accept. InvokeNoRecord decodes no record, so a 202 with non-JSON
    // text still succeeds.
    auto call = Start(o->Headers, core::kDelete, kInstancePath, &o->ID, false);
    return core::InvokeNoRecord(Service, call);
}

}  // namespace resourcecontrollerv2
