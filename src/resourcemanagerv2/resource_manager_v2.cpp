/*
 * Builds the client for listing resource groups. New creates a core::BaseService that points at
 * kDefaultServiceURL, and a non-empty options URL replaces that address. ListResourceGroups fills
 * a GET OperationCall with the query options and SDK headers, then passes it to
 * core::InvokeForRecord, which decodes the reply through the JsonDescription tables defined here.
 * Each table maps struct members to their JSON keys.
 */
#include "resourcemanagerv2/resource_manager_v2.h"

#include "core/messages.h"
#include "core/operation.h"
#include "core/request_builder.h"

namespace resourcemanagerv2 {

using core::json::Field;

const core::json::Description<ResourceGroup>& ResourceGroup::JsonDescription() {
    using R = ResourceGroup;
    // This function-local static is built on the first call, with thread-safe initialisation under
    // C++11, and every later call returns a reference to the same object.
    static const core::json::Description<R> d{"ResourceGroup", "a resource group", {
        Field<&R::ID>("id"),
        Field<&R::Crn>("crn"),
        Field<&R::AccountID>("account_id"),
        Field<&R::Name>("name"),
        Field<&R::State>("state"),
        Field<&R::Default>("default"),
        Field<&R::QuotaID>("quota_id"),
        Field<&R::QuotaURL>("quota_url"),
        Field<&R::PaymentMethodsURL>("payment_methods_url"),
        Field<&R::ResourceLinkages>("resource_linkages"),
        Field<&R::TeamsURL>("teams_url"),
        Field<&R::CreatedAt>("created_at"),
        Field<&R::UpdatedAt>("updated_at"),
    }};
    return d;
}

const core::json::Description<ResourceGroupList>& ResourceGroupList::JsonDescription() {
    static const core::json::Description<ResourceGroupList> d{
        "ResourceGroupList", "a resource group list", {Field<&ResourceGroupList::Resources>("resources")}};
    return d;
}

// Joins the SDK name, kSdkVersion and core::SystemInfo() with a single space into one User-Agent
// header; a fresh header is built on every ListResourceGroups call.
transport::Headers GetSdkHeaders() {
    // Appended step by step: g++ 12 reports a false -Warray-bounds for a chain of + here.
    std::string agent = "zuzavaz-platform-services-sdk/";
    agent += kSdkVersion;
    agent += ' ';
    agent += core::SystemInfo();
    return {{"User-Agent", std::move(agent)}};
}

// An error from creating the service or from replacing its URL is returned in place of a client,
// so a client that is handed back always has a usable service URL.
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
    // A null options pointer returns an Outcome that holds only the nil error, and no request is
    // sent.
    if (!o) {
        out.Err = core::NilError("listResourceGroupsOptions");
        return out;
    }
    core::OperationCall call;
    call.Method = core::kGet;
    call.Path = "/resource_groups";
    // The caller's headers are kept apart from the SDK headers in the call.
    call.ExtraHeaders = o->Headers;
    call.SdkHeaders = GetSdkHeaders();
    // Only the options that are set become query parameters, and their escaping is left to the
    // call: the test shows "acc&1" going out as "acc%261".
    if (o->AccountID) call.Query.emplace_back("account_id", *o->AccountID);
    if (o->Date) call.Query.emplace_back("date", *o->Date);
    return core::InvokeForRecord<ResourceGroupList>(Service, call);
}

}  // namespace resourcemanagerv2
