#pragma once
// Client of the resource manager API, version 2: listing resource groups.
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

namespace resourcemanagerv2 {

// The public production endpoint with its base path; the service client
// chooses the one used.
inline constexpr const char* kDefaultServiceURL = "https://resource-controller.cloud.zazuz.net/v2";
inline constexpr const char* kSdkVersion = "0.12.1";

using OptText = std::optional<std::string>;

struct ResourceGroup {
    OptText ID, Crn, AccountID, Name, State;
    std::optional<bool> Default;
    OptText QuotaID, QuotaURL, PaymentMethodsURL;
    std::optional<std::vector<nlohmann::json>> ResourceLinkages;  // arbitrary values
    OptText TeamsURL;
    std::optional<core::DateTime> CreatedAt, UpdatedAt;
    static const core::json::Description<ResourceGroup>& JsonDescription();
};

struct ResourceGroupList {
    std::optional<std::vector<ResourceGroup>> Resources;
    static const core::json::Description<ResourceGroupList>& JsonDescription();
};

struct ListResourceGroupsOptions {
    OptText AccountID, Date;
    transport::Headers Headers;
};

struct ResourceManagerV2Options {
    std::string URL;  // replaces the default when not empty
    std::shared_ptr<core::Authenticator> Authenticator;
};

// {"User-Agent": "zuzavaz-platform-services-sdk/0.12.1 (lang=c++; ...)"}
transport::Headers GetSdkHeaders();

class ResourceManagerV2 {
public:
    // The transport is shared by every client of a run and must outlive it.
    static common::Result<ResourceManagerV2> New(ResourceManagerV2Options options, transport::RoundTripper& client);

    common::Status SetServiceURL(const std::string& url) { return Service.SetServiceURL(url); }
    const std::string& GetServiceURL() const { return Service.GetServiceURL(); }

    core::Outcome<ResourceGroupList> ListResourceGroups(const ListResourceGroupsOptions* options) const;

    core::BaseService Service;

private:
    explicit ResourceManagerV2(core::BaseService service) : Service(std::move(service)) {}
};

}  // namespace resourcemanagerv2
