#pragma once
// Global load balancing: health monitors, origin pools with their origins,
// and load balancers, each with a list form. Each record is described once;
// the description is the --output json form and also decides what the
// service client sends (a member the JSON form leaves out is not sent).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json_record.h"
#include "plugin/models/printable.h"

namespace plugin::models {

using OptText = std::optional<std::string>;
using OptBool = std::optional<bool>;

struct HealthcheckHeader {
    OptText Name;
    std::vector<std::string> Value;
    static const core::json::Description<HealthcheckHeader>& JsonDescription();
};

struct LoadBalancerMonitor : Printable {
    std::string ID, Name, Type;
    OptText Description;
    std::string Method;
    OptText Path;
    std::optional<std::vector<HealthcheckHeader>> Headers;  // absent and empty differ
    int64_t Timeout = 0, Retries = 0, Interval = 0;
    OptText ExpectedBody;
    std::string ExpectedCodes;
    OptBool AllowInsecure;
    int64_t Port = 0;
    std::string CreatedOn, ModifiedOn;

    static const core::json::Description<LoadBalancerMonitor>& JsonDescription();
    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

struct LoadBalancerOrigin {
    std::string Name, Description, Address;
    OptBool Enabled, Health;
    std::string HealthFailureReason;
    std::string CLIOperateAction;  // only while an update edits the origins; never written

    static const core::json::Description<LoadBalancerOrigin>& JsonDescription();
};

struct PoolHealthcheckVsisItem {
    std::string Subnet, Ipv4Address, Ipv4CidrBlock, Vpc;
    static const core::json::Description<PoolHealthcheckVsisItem>& JsonDescription();
};

struct LoadBalancerPool : Printable {
    std::string ID, CreatedOn, ModifiedOn;
    OptText Description;
    std::string Name;
    OptBool Enabled;
    int64_t HealthyOriginsThreshold = 0;
    OptText Monitor;
    std::vector<LoadBalancerOrigin> Origins;
    std::string Health;
    OptText NotificationChannel, HealthcheckRegion;
    std::optional<std::vector<std::string>> HealthcheckSubnets;  // null when absent
    std::vector<PoolHealthcheckVsisItem> HealthcheckVsis;

    static const core::json::Description<LoadBalancerPool>& JsonDescription();
    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

struct LoadBalancerAzPoolsItem {
    std::string AvailabilityZone;
    std::vector<std::string> Pools;
    static const core::json::Description<LoadBalancerAzPoolsItem>& JsonDescription();
};

struct LoadBalancer : Printable {
    std::string ID, CreatedOn, ModifiedOn;
    OptText Description;
    std::string Name;
    int64_t TTL = 0;
    std::string Health, FallbackPool;
    OptBool Enabled;
    std::vector<std::string> DefaultPools;
    std::vector<LoadBalancerAzPoolsItem> AzPools;

    static const core::json::Description<LoadBalancer>& JsonDescription();
    nlohmann::ordered_json ToJson() const override;
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

// The lists; as JSON, arrays ("[]" when empty).
template <class Record>
struct RecordList : Printable {
    using Element = Record;
    std::vector<Record> Items;

    nlohmann::ordered_json ToJson() const override {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& r : Items) out.push_back(r.ToJson());
        return out;
    }
    common::Status Show(hostsdk::terminal::UI& ui) const override;
};

using LoadBalancerMonitors = RecordList<LoadBalancerMonitor>;
using LoadBalancerPools = RecordList<LoadBalancerPool>;
using LoadBalancers = RecordList<LoadBalancer>;

template <>
common::Status LoadBalancerMonitors::Show(hostsdk::terminal::UI& ui) const;
template <>
common::Status LoadBalancerPools::Show(hostsdk::terminal::UI& ui) const;
template <>
common::Status LoadBalancers::Show(hostsdk::terminal::UI& ui) const;

}  // namespace plugin::models
