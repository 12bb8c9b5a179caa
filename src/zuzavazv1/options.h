#pragma once
// Options records of the DNS Services API operations. Path identifiers are
// plain texts that must not be empty; every other member is optional and is
// sent only when set (an empty text, zero, false or an empty list is sent as
// such).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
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
    OptText Name, Description, Label;
};
struct GetDnszoneOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
};
struct UpdateDnszoneOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
    OptText Description, Label;
};
struct DeleteDnszoneOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
};

// ---- record data of create and update requests ----
// Every member is always written, in the order declared.
struct ResourceRecordInputRdataRdataARecord {
    std::string Ip;
};
struct ResourceRecordInputRdataRdataAaaaRecord {
    std::string Ip;
};
struct ResourceRecordInputRdataRdataCnameRecord {
    std::string Cname;
};
struct ResourceRecordInputRdataRdataMxRecord {
    std::string Exchange;
    int64_t Preference = 0;
};
struct ResourceRecordInputRdataRdataSrvRecord {
    int64_t Port = 0;
    int64_t Priority = 0;
    std::string Target;
    int64_t Weight = 0;
};
struct ResourceRecordInputRdataRdataTxtRecord {
    std::string Text;
};
struct ResourceRecordInputRdataRdataPtrRecord {
    std::string Ptrdname;
};
using ResourceRecordInputRdataIntf =
    std::variant<ResourceRecordInputRdataRdataARecord, ResourceRecordInputRdataRdataAaaaRecord,
                 ResourceRecordInputRdataRdataCnameRecord, ResourceRecordInputRdataRdataMxRecord,
                 ResourceRecordInputRdataRdataSrvRecord, ResourceRecordInputRdataRdataTxtRecord,
                 ResourceRecordInputRdataRdataPtrRecord>;

// The update variants have the same members.
using ResourceRecordUpdateInputRdataRdataARecord = ResourceRecordInputRdataRdataARecord;
using ResourceRecordUpdateInputRdataRdataAaaaRecord = ResourceRecordInputRdataRdataAaaaRecord;
using ResourceRecordUpdateInputRdataRdataCnameRecord = ResourceRecordInputRdataRdataCnameRecord;
using ResourceRecordUpdateInputRdataRdataMxRecord = ResourceRecordInputRdataRdataMxRecord;
using ResourceRecordUpdateInputRdataRdataSrvRecord = ResourceRecordInputRdataRdataSrvRecord;
using ResourceRecordUpdateInputRdataRdataTxtRecord = ResourceRecordInputRdataRdataTxtRecord;
using ResourceRecordUpdateInputRdataRdataPtrRecord = ResourceRecordInputRdataRdataPtrRecord;
using ResourceRecordUpdateInputRdataIntf = ResourceRecordInputRdataIntf;

inline ResourceRecordInputRdataIntf NewResourceRecordInputRdataRdataARecord(std::string ip) {
    return ResourceRecordInputRdataRdataARecord{std::move(ip)};
}
inline ResourceRecordInputRdataIntf NewResourceRecordInputRdataRdataAaaaRecord(std::string ip) {
    return ResourceRecordInputRdataRdataAaaaRecord{std::move(ip)};
}
inline ResourceRecordInputRdataIntf NewResourceRecordInputRdataRdataCnameRecord(std::string cname) {
    return ResourceRecordInputRdataRdataCnameRecord{std::move(cname)};
}
inline ResourceRecordInputRdataIntf NewResourceRecordInputRdataRdataMxRecord(std::string exchange, int64_t preference) {
    return ResourceRecordInputRdataRdataMxRecord{std::move(exchange), preference};
}
inline ResourceRecordInputRdataIntf NewResourceRecordInputRdataRdataSrvRecord(int64_t port, int64_t priority,
                                                                            std::string target, int64_t weight) {
    return ResourceRecordInputRdataRdataSrvRecord{port, priority, std::move(target), weight};
}
inline ResourceRecordInputRdataIntf NewResourceRecordInputRdataRdataTxtRecord(std::string text) {
    return ResourceRecordInputRdataRdataTxtRecord{std::move(text)};
}
inline ResourceRecordInputRdataIntf NewResourceRecordInputRdataRdataPtrRecord(std::string ptrdname) {
    return ResourceRecordInputRdataRdataPtrRecord{std::move(ptrdname)};
}

// The rdata object as it goes on the wire.
nlohmann::ordered_json RdataToJson(const ResourceRecordInputRdataIntf& rdata);

// ---- resource records ----
struct ListResourceRecordsOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
    OptInt Offset, Limit;
};
struct CreateResourceRecordOptions : RequestExtras {
    std::string InstanceID, DnszoneID;
    OptText Name, Type;
    std::optional<ResourceRecordInputRdataIntf> Rdata;
    OptInt TTL;
    OptText Service, Protocol;
};
struct GetResourceRecordOptions : RequestExtras {
    std::string InstanceID, DnszoneID, RecordID;
};
// No type: the type of a record cannot change.
struct UpdateResourceRecordOptions : RequestExtras {
    std::string InstanceID, DnszoneID, RecordID;
    OptText Name;
    std::optional<ResourceRecordUpdateInputRdataIntf> Rdata;
    OptInt TTL;
    OptText Service, Protocol;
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
    OptText Type;
    std::optional<PermittedNetworkVpc> Network;  // JSON "permitted_network"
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
};
struct PoolInput {
    OptText Name, Description;
    OptBool Enabled;
    OptInt HealthyOriginsThreshold;
    std::optional<std::vector<OriginInput>> Origins;
    OptText Monitor, NotificationChannel, HealthcheckRegion;
    OptTexts HealthcheckSubnets;
};
struct LoadBalancerInput {
    OptText Name, Description;
    OptBool Enabled;
    OptInt TTL;
    OptText FallbackPool;
    OptTexts DefaultPools;
    std::optional<std::vector<LoadBalancerAzPoolsItem>> AzPools;
};

// Fill the body members from a JSON object by member name: an exact match
// is preferred, otherwise one that ignores case; other members are dropped;
// a value of the wrong JSON type is an error. Used to carry a model's JSON
// form into a request.
common::Status ReadMonitorInput(const nlohmann::json& j, MonitorInput& out);
common::Status ReadPoolInput(const nlohmann::json& j, PoolInput& out);
common::Status ReadLoadBalancerInput(const nlohmann::json& j, LoadBalancerInput& out);

// The request bodies (top-level members in byte order).
nlohmann::ordered_json BodyOf(const MonitorInput& in);
nlohmann::ordered_json BodyOf(const PoolInput& in);
nlohmann::ordered_json BodyOf(const LoadBalancerInput& in);

struct ListMonitorsOptions : RequestExtras {
    std::string InstanceID;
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
