#pragma once
// The host configuration record (config.json) and its JSON form.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"

namespace hostsdk::configuration {

struct Account {
    std::string GUID, Name, Owner;
};

struct ResourceGroup {
    std::string GUID, Name, State;
    bool Default = false;
    std::string QuotaID;
};

struct Region {
    std::string ID, Name;
};

struct PluginRepo {
    std::string Name, URL;
};

// The zero time in RFC 3339, written for dates that were never set.
inline constexpr const char* ZERO_TIME = "0001-01-01T00:00:00Z";

struct SVConfigData {
    std::string APIEndpoint;
    bool IsPrivate = false;
    std::string ConsoleEndpoint;
    std::string ConsolePrivateEndpoint;
    std::string ZazuzType;
    std::string ZazuzName;
    std::string Region;
    std::string RegionID;
    std::string IAMEndpoint;
    std::string IAMPrivateEndpoint;
    std::string IAMToken;
    std::string IAMRefreshToken;
    configuration::Account Account;
    configuration::ResourceGroup ResourceGroup;
    std::string LoginAt = ZERO_TIME;  // RFC 3339
    bool CFEETargeted = false;
    std::string CFEEEnvID;
    std::vector<PluginRepo> PluginRepos;
    bool SSLDisabled = false;
    std::string Locale;
    std::string Trace;
    std::string ColorEnabled;
    int64_t HTTPTimeout = 0;
    std::string CLIInfoEndpoint;
    bool CheckCLIVersionDisabled = false;
    bool UsageStatsDisabled = false;
    bool UsageStatsEnabled = false;
    std::string UsageStatsEnabledLastUpdate = ZERO_TIME;  // RFC 3339
    std::string SDKVersion;
    int64_t UpdateCheckInterval = 0;         // nanoseconds
    int64_t UpdateRetryCheckInterval = 0;    // nanoseconds
    int64_t UpdateNotificationInterval = 0;  // nanoseconds
};

// The record as a JSON object, keys in the record's order.
nlohmann::ordered_json ToJSON(const SVConfigData& data);

// Fills `data` from a parsed JSON document. Missing keys and null values keep
// their defaults; unknown keys are ignored; a value of the wrong type is an
// error naming the key (and `data` must then be discarded).
common::Status FromJSON(const nlohmann::json& doc, SVConfigData& data);

}  // namespace hostsdk::configuration
