#pragma once
// Client of the resource controller API, version 2: the resource-instance
// operations that DNS Services instances need.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "core/base_service.h"
#include "core/date_time.h"
#include "core/json_record.h"
#include "core/outcome.h"
#include "transport/http.h"

namespace resourcecontrollerv2 {

// The public production endpoint (no path); the service client chooses the
// one used.
inline constexpr const char* kDefaultServiceURL = "https://resource-controller.cloud.zazuz.net";
inline constexpr const char* kSdkVersion = "0.12.1";
// The list operation's path, also used to fetch further pages by next_url.
inline constexpr const char* kResourceInstancesPath = "/v2/resource_instances";

using OptText = std::optional<std::string>;
using OptBool = std::optional<bool>;
using OptInt = std::optional<int64_t>;
using OptTime = std::optional<core::DateTime>;

struct PlanHistoryItem {
    OptText ResourcePlanID;
    OptTime StartDate;
    static const core::json::Description<PlanHistoryItem>& JsonDescription();
};

struct ResourceInstance {
    OptText ID, Guid, Crn, URL, Name, AccountID, ResourceGroupID, ResourceGroupCrn, ResourceID, ResourcePlanID,
        TargetCrn, State, Type, SubType;
    OptBool AllowCleanup, Locked;
    std::optional<core::json::AnyObject> LastOperation;  // object with arbitrary members
    OptText DashboardURL;
    std::optional<std::vector<PlanHistoryItem>> PlanHistory;
    OptText ResourceAliasesURL, ResourceBindingsURL, ResourceKeysURL;
    OptTime CreatedAt, UpdatedAt, DeletedAt;
    static const core::json::Description<ResourceInstance>& JsonDescription();
};

struct ResourceInstancesList {
    OptText NextURL;  // null or absent on the last page
    std::optional<std::vector<ResourceInstance>> Resources;
    OptInt RowsCount;
    static const core::json::Description<ResourceInstancesList>& JsonDescription();
};

struct ListResourceInstancesOptions {
    OptText Guid, Name, ResourceGroupID, ResourceID, ResourcePlanID, Type, SubType, Limit, UpdatedFrom, UpdatedTo;
    transport::Headers Headers;
};

struct CreateResourceInstanceOptions {
    OptText Name, Target, ResourceGroup, ResourcePlanID;  // required (present, may be empty)
    std::optional<std::vector<std::string>> Tags;
    OptBool AllowCleanup;
    std::optional<nlohmann::json> Parameters;
    OptText EntityLock;  // sent as the Entity-Lock header
    transport::Headers Headers;
};

struct UpdateResourceInstanceOptions {
    std::string ID;
    OptText Name;
    std::optional<nlohmann::json> Parameters;
    OptText ResourcePlanID;
    OptBool AllowCleanup;
    transport::Headers Headers;
};

struct GetResourceInstanceOptions {
    std::string ID;
    transport::Headers Headers;
};

struct DeleteResourceInstanceOptions {
    std::string ID;
    transport::Headers Headers;
};

struct ResourceControllerV2Options {
    std::string URL;  // replaces the default when not empty
    std::shared_ptr<core::Authenticator> Authenticator;
};

// {"User-Agent": "zuzavaz-platform-services-sdk/0.12.1 (lang=c++; ...)"}
transport::Headers GetSdkHeaders();

class ResourceControllerV2 {
public:
    // The transport is shared by every client of a run and must outlive it.
    static common::Result<ResourceControllerV2> New(ResourceControllerV2Options options,
                                                    transport::RoundTripper& client);

    common::Status SetServiceURL(const std::string& url) { return Service.SetServiceURL(url); }
    const std::string& GetServiceURL() const { return Service.GetServiceURL(); }

    core::Outcome<ResourceInstancesList> ListResourceInstances(const ListResourceInstancesOptions* options) const;
    core::Outcome<ResourceInstance> CreateResourceInstance(const CreateResourceInstanceOptions* options) const;
    core::Outcome<ResourceInstance> GetResourceInstance(const GetResourceInstanceOptions* options) const;
    core::Outcome<ResourceInstance> UpdateResourceInstance(const UpdateResourceInstanceOptions* options) const;
    core::Outcome<core::Nothing> DeleteResourceInstance(const DeleteResourceInstanceOptions* options) const;

    // A GET of the list path on the current service URL that carries the
    // query of a next_url link unchanged and no headers of its own (the core
    // layer adds User-Agent and Authorization when it is sent through
    // Service.Request). An unreadable link or URL is an error.
    common::Result<transport::Request> BuildNextPageRequest(const std::string& nextURL) const;

    core::BaseService Service;

private:
    explicit ResourceControllerV2(core::BaseService service) : Service(std::move(service)) {}
};

}  // namespace resourcecontrollerv2
