#pragma once
// Options records of the DNS Services API operations. Path identifiers are
// plain texts that must not be empty; every other member is optional and is
// sent only when set (an empty text, zero, false or an empty list is sent as
// such).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "transport/http.h"
#include "zuzavazv1/records.h"

namespace zuzavazv1 {

// Members every options record carries.
struct RequestExtras {
    OptText XCorrelationID;      // sent as X-Correlation-ID
    transport::Headers Headers;  // extra request headers, sent first
};

// ---- zones ----
struct ListDnszonesOptions : RequestExtras {
    std::string InstanceID;
    OptInt Offset, Limit;
};
struct CreateDnszoneOptions : RequestExtras {
    std::string InstanceID;
    OptText Description, Label, Name;
    static const Described<CreateDnszoneOptions>& JsonDescription();  // the body
};
struct GetDnszoneOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
};
struct UpdateDnszoneOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
    OptText Description, Label;
    static const Described<UpdateDnszoneOptions>& JsonDescription();
};
struct DeleteDnszoneOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
};

// ---- record data of create and update requests ----
// The rdata object of a record: its members depend on the record type and
// are written as given (keys in byte order).
using RecordData = nlohmann::json;

// ---- resource records ----
struct ListResourceRecordsOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
    OptInt Offset, Limit;
};
struct CreateResourceRecordOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
    OptText Name, Type;
    std::optional<RecordData> Rdata;
    OptInt TTL;
    OptText Service, Protocol;
    static const Described<CreateResourceRecordOptions>& JsonDescription();
};
struct GetResourceRecordOptions : RequestExtras {
    std::string InstanceID, DnszoneID, RecordID;
};
// No type: the type of a record cannot change.
struct UpdateResourceRecordOptions : RequestExtras {
    std::string InstanceID, DnszoneID, RecordID;
    OptText Name;
    std::optional<RecordData> Rdata;
    OptInt TTL;
    OptText Service, Protocol;
    static const Described<UpdateResourceRecordOptions>& JsonDescription();
};
struct DeleteResourceRecordOptions : RequestExtras {
    std::string InstanceID, DnszoneID, RecordID;
};

// ---- permitted networks ----
struct ListPermittedNetworksOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
    OptInt Offset, Limit;
};
struct CreatePermittedNetworkOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
    std::optional<PermittedNetworkVpc> Network;  // JSON "permitted_network"
    OptText Type;
    static const Described<CreatePermittedNetworkOptions>& JsonDescription();
};
struct GetPermittedNetworkOptions : RequestExtras {
    std::string InstanceID, DnszoneID, PermittedNetworkID;
};
struct DeletePermittedNetworkOptions : RequestExtras {
    std::string InstanceID, DnszoneID, PermittedNetworkID;
};

// ---- load balancing: body members shared by create and update ----
struct MonitorInput {
    OptText Name, Description, Type;
    OptInt Port, Interval, Retries, Timeout;
    OptText Method, Path;
    std::optional<std::vector<HealthcheckHeader>> HealthcheckHeaders;  // JSON "headers"
    OptBool AllowInsecure;
    OptText ExpectedCodes, ExpectedBody;
    static const Described<MonitorInput>& JsonDescription();
};
struct PoolInput {
    OptText Name, Description;
    OptBool Enabled;
    OptInt HealthyOriginsThreshold;
    std::optional<std::vector<OriginInput>> Origins;
    OptText Monitor, NotificationChannel, HealthcheckRegion;
    OptTexts HealthcheckSubnets;
    static const Described<PoolInput>& JsonDescription();
};
struct LoadBalancerInput {
    OptText Name, Description;
    OptBool Enabled;
    OptInt TTL;
    OptText FallbackPool;
    OptTexts DefaultPools;
    std::optional<std::vector<LoadBalancerAzPoolsItem>> AzPools;
    static const Described<LoadBalancerInput>& JsonDescription();
};

// The body members are read from a model's JSON form with
// core::json::Read (Dialect::kDocument) and written with core::json::Write.

struct ListMonitorsOptions : RequestExtras {
    std::string InstanceID;
    OptInt Offset, Limit;
};
struct CreateMonitorOptions : RequestExtras, MonitorInput {
    std::string InstanceID;
};
struct GetMonitorOptions : RequestExtras {
    std::string InstanceID, MonitorID;
};
struct UpdateMonitorOptions : RequestExtras, MonitorInput {
    std::string InstanceID, MonitorID;
};
struct DeleteMonitorOptions : RequestExtras {
    std::string InstanceID, MonitorID;
};

struct ListPoolsOptions : RequestExtras {
    std::string InstanceID;
    OptInt Offset, Limit;
};
struct CreatePoolOptions : RequestExtras, PoolInput {
    std::string InstanceID;
};
struct GetPoolOptions : RequestExtras {
    std::string InstanceID, PoolID;
};
struct UpdatePoolOptions : RequestExtras, PoolInput {
    std::string InstanceID, PoolID;
};
struct DeletePoolOptions : RequestExtras {
    std::string InstanceID, PoolID;
};

struct ListLoadBalancersOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
    OptInt Offset, Limit;
};
struct CreateLoadBalancerOptions : RequestExtras, LoadBalancerInput {
    std::string InstanceID, DnszoneID;
};
struct GetLoadBalancerOptions : RequestExtras {
    std::string InstanceID, DnszoneID, LbID;
};
struct UpdateLoadBalancerOptions : RequestExtras, LoadBalancerInput {
    std::string InstanceID, DnszoneID, LbID;
};
struct DeleteLoadBalancerOptions : RequestExtras {
    std::string InstanceID, DnszoneID, LbID;
};

}  // namespace zuzavazv1
