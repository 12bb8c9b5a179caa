#include "resourcemanagerv2/resource_manager_v2.h"

#include "core/operation.h"
#include "core/request_builder.h"
#include "core/unmarshal.h"

namespace resourcemanagerv2 {

#define QM_READ(name, field) \
    if (auto st_ = core::UnmarshalPrimitive(v, name, out.field)) return st_

namespace {

common::Status UnmarshalAnyValue(const nlohmann::json& v, nlohmann::json& out) {
    out = v;
    return common::Ok();
}

}  // namespace

common::Status UnmarshalResourceGroup(const nlohmann::json& v, ResourceGroup& out) {
    if (auto st = core::RequireObject(v)) return st;
    QM_READ("id", ID);
    QM_READ("crn", Crn);
    QM_READ("account_id", AccountID);
    QM_READ("name", Name);
    QM_READ("state", State);
    QM_READ("default", Default);
    QM_READ("quota_id", QuotaID);
    QM_READ("quota_url", QuotaURL);
    QM_READ("payment_methods_url", PaymentMethodsURL);
    if (auto st = core::UnmarshalModel(v, "resource_linkages", out.ResourceLinkages, UnmarshalAnyValue, "value"))
        return st;
    QM_READ("teams_url", TeamsURL);
    QM_READ("created_at", CreatedAt);
    QM_READ("updated_at", UpdatedAt);
    return common::Ok();
}

common::Status UnmarshalResourceGroupList(const nlohmann::json& v, ResourceGroupList& out) {
    if (auto st = core::RequireObject(v)) return st;
    return core::UnmarshalModel(v, "resources", out.Resources, UnmarshalResourceGroup, "ResourceGroup");
}

namespace {

template <class V>
void Put(nlohmann::json& j, const char* name, const std::optional<V>& value) {
    if (value) j[name] = *value;
}

void Put(nlohmann::json& j, const char* name, const std::optional<core::DateTime>& value) {
    if (value) j[name] = value->String();
}

}  // namespace

nlohmann::json ToJson(const ResourceGroup& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "id", r.ID);
    Put(j, "crn", r.Crn);
    Put(j, "account_id", r.AccountID);
    Put(j, "name", r.Name);
    Put(j, "state", r.State);
    Put(j, "default", r.Default);
    Put(j, "quota_id", r.QuotaID);
    Put(j, "quota_url", r.QuotaURL);
    Put(j, "payment_methods_url", r.PaymentMethodsURL);
    Put(j, "resource_linkages", r.ResourceLinkages);
    Put(j, "teams_url", r.TeamsURL);
    Put(j, "created_at", r.CreatedAt);
    Put(j, "updated_at", r.UpdatedAt);
    return j;
}

nlohmann::json ToJson(const ResourceGroupList& r) {
    nlohmann::json j = nlohmann::json::object();
    if (r.Resources) {
        nlohmann::json arr = nlohmann::json::array();
        for (const auto& g : *r.Resources) arr.push_back(ToJson(g));
        j["resources"] = std::move(arr);
    }
    return j;
}

transport::Headers GetSdkHeaders() {
    return {{"User-Agent", std::string("zuzavaz-platform-services-sdk/") + kSdkVersion + " " + core::SystemInfo()}};
}

common::Result<ResourceManagerV2> ResourceManagerV2::New(ResourceManagerV2Options options,
                                                         transport::RoundTripper& client) {
    auto service = core::BaseService::New(core::ServiceOptions{kDefaultServiceURL, options.Authenticator}, client);
    if (!service) return service.error();
    if (!options.URL.empty()) {
        if (auto st = service->SetServiceURL(options.URL)) return *st;
    }
    return ResourceManagerV2(std::move(*service));
}

core::Outcome<ResourceGroupList> ResourceManagerV2::ListResourceGroups(const ListResourceGroupsOptions* o) const {
    core::Outcome<ResourceGroupList> out;
    if (!o) {
        out.Err = common::Error(std::string("listResourceGroupsOptions") + core::kErrorNilSuffix);
        return out;
    }
    core::OperationCall call;
    call.Method = core::kGet;
    call.Path = "/resource_groups";
    call.ExtraHeaders = o->Headers;
    call.SdkHeaders = GetSdkHeaders();
    if (o->AccountID) call.Query.emplace_back("account_id", *o->AccountID);
    if (o->Date) call.Query.emplace_back("date", *o->Date);
    return core::InvokeForRecord<ResourceGroupList>(Service, call, UnmarshalResourceGroupList, "ResourceGroupList");
}

}  // namespace resourcemanagerv2
