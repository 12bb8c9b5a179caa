#pragma once
// URLs of the platform's shared services, per cloud domain, region and
// public or private network.
#include <string>

#include "common/error.h"

namespace hostsdk::endpoints {

// Cloud domains by cloud name.
inline constexpr const char* PRODUCTION_CLOUD_NAME = "skyvane";
inline constexpr const char* TEST_CLOUD_NAME = "staging";
inline constexpr const char* PRODUCTION_CLOUD_DOMAIN = "cloud.zazuz.example";
inline constexpr const char* TEST_CLOUD_DOMAIN = "test.cloud.zazuz.example";

// Service keys.
inline constexpr const char* GLOBAL_SEARCH = "global-search";
inline constexpr const char* GLOBAL_TAGGING = "global-tagging";
inline constexpr const char* ACCOUNT_MANAGEMENT = "account-management";
inline constexpr const char* USER_MANAGEMENT = "user-management";
inline constexpr const char* BILLING = "billing";
inline constexpr const char* ENTERPRISE = "enterprise";
inline constexpr const char* RESOURCE_CONTROLLER = "resource-controller";
inline constexpr const char* GLOBAL_CATALOG = "global-catalog";

// The URL of `service` in `zazuzDomain`; `region` may be empty when the
// chosen URL does not need one.
common::Result<std::string> Endpoint(const std::string& service, const std::string& zazuzDomain,
                                     const std::string& region, bool privateEndpoint);

}  // namespace hostsdk::endpoints
