#pragma once
// Records of the DNS Services API, version 1. Every member is optional: a
// member the response lacks, or that is JSON null, stays absent; members a
// record does not name are ignored. ToJson writes the set members only, by
// their JSON names.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"

namespace zuzavazv1 {

using OptText = std::optional<std::string>;
using OptInt = std::optional<int64_t>;
using OptBool = std::optional<bool>;
using OptTexts = std::optional<std::vector<std::string>>;

struct Dnszone {
    OptText ID, CreatedOn, ModifiedOn, InstanceID, Name, Description, State, Label;
};

struct ResourceRecord {
    OptText ID, CreatedOn, ModifiedOn, Name, Type;
    OptInt TTL;
    std::optional<nlohmann::json> Rdata;  // generic: members depend on the type
    OptText Service, Protocol;
};

struct PermittedNetworkVpc {
    OptText VpcCrn;
};

struct PermittedNetwork {
    OptText ID, CreatedOn, ModifiedOn;
    std::optional<PermittedNetworkVpc> Network;  // JSON "permitted_network"
    OptText Type, State;
};

struct FirstHref {
    OptText Href;
};
struct NextHref {
    OptText Href;
};

struct ListDnszones {
    std::optional<std::vector<Dnszone>> Dnszones;
    OptInt Offset, Limit, TotalCount;
    std::optional<FirstHref> First;
    std::optional<NextHref> Next;
};

struct ListResourceRecords {
    std::optional<std::vector<ResourceRecord>> ResourceRecords;
    OptInt Offset, Limit, TotalCount;
    std::optional<FirstHref> First;
    std::optional<NextHref> Next;
};

struct ListPermittedNetworks {
    std::optional<std::vector<PermittedNetwork>> PermittedNetworks;
    OptInt Offset, Limit, TotalCount;
    std::optional<FirstHref> First;
    std::optional<NextHref> Next;
};

struct HealthcheckHeader {
    OptText Name;
    OptTexts Value;
};

struct Monitor {
    OptText ID, Name, Description, Type;
    OptInt Port, Interval, Retries, Timeout;
    OptText Method, Path;
    std::optional<std::vector<HealthcheckHeader>> Headers;
    OptBool AllowInsecure;
    OptText ExpectedCodes, ExpectedBody, CreatedOn, ModifiedOn;
};

struct Origin {
    OptText Name, Description, Address;
    OptBool Enabled, Health;
    OptText HealthFailureReason;
};

struct OriginInput {
    OptText Name, Description, Address;
    OptBool Enabled;
};

struct PoolHealthcheckVsisItem {
    OptText Subnet, Ipv4Address, Ipv4CidrBlock, Vpc;
};

struct Pool {
    OptText ID, Name, Description;
    OptBool Enabled;
    OptInt HealthyOriginsThreshold;
    std::optional<std::vector<Origin>> Origins;
    OptText Monitor, NotificationChannel, Health, HealthcheckRegion;
    OptTexts HealthcheckSubnets;
    std::optional<std::vector<PoolHealthcheckVsisItem>> HealthcheckVsis;
    OptText CreatedOn, ModifiedOn;
};

struct LoadBalancerAzPoolsItem {
    OptText AvailabilityZone;
    OptTexts Pools;
};

struct LoadBalancer {
    OptText ID, Name, Description;
    OptBool Enabled;
    OptInt TTL;
    OptText Health, FallbackPool;
    OptTexts DefaultPools;
    std::optional<std::vector<LoadBalancerAzPoolsItem>> AzPools;
    OptText CreatedOn, ModifiedOn;
};

struct ListMonitors {
    std::optional<std::vector<Monitor>> Monitors;
    OptInt Offset, Limit, Count, TotalCount;
    std::optional<FirstHref> First;
    std::optional<NextHref> Next;
};

struct ListPools {
    std::optional<std::vector<Pool>> Pools;
    OptInt Offset, Limit, Count, TotalCount;
    std::optional<FirstHref> First;
    std::optional<NextHref> Next;
};

struct ListLoadBalancers {
    std::optional<std::vector<LoadBalancer>> LoadBalancers;
    OptInt Offset, Limit, Count, TotalCount;
    std::optional<FirstHref> First;
    std::optional<NextHref> Next;
};

// Record readers (value -> record); errors name the failing member.
common::Status UnmarshalDnszone(const nlohmann::json& v, Dnszone& out);
common::Status UnmarshalResourceRecord(const nlohmann::json& v, ResourceRecord& out);
common::Status UnmarshalPermittedNetworkVpc(const nlohmann::json& v, PermittedNetworkVpc& out);
common::Status UnmarshalPermittedNetwork(const nlohmann::json& v, PermittedNetwork& out);
common::Status UnmarshalFirstHref(const nlohmann::json& v, FirstHref& out);
common::Status UnmarshalNextHref(const nlohmann::json& v, NextHref& out);
common::Status UnmarshalListDnszones(const nlohmann::json& v, ListDnszones& out);
common::Status UnmarshalListResourceRecords(const nlohmann::json& v, ListResourceRecords& out);
common::Status UnmarshalListPermittedNetworks(const nlohmann::json& v, ListPermittedNetworks& out);
common::Status UnmarshalHealthcheckHeader(const nlohmann::json& v, HealthcheckHeader& out);
common::Status UnmarshalMonitor(const nlohmann::json& v, Monitor& out);
common::Status UnmarshalOrigin(const nlohmann::json& v, Origin& out);
common::Status UnmarshalOriginInput(const nlohmann::json& v, OriginInput& out);
common::Status UnmarshalPoolHealthcheckVsisItem(const nlohmann::json& v, PoolHealthcheckVsisItem& out);
common::Status UnmarshalPool(const nlohmann::json& v, Pool& out);
common::Status UnmarshalLoadBalancerAzPoolsItem(const nlohmann::json& v, LoadBalancerAzPoolsItem& out);
common::Status UnmarshalLoadBalancer(const nlohmann::json& v, LoadBalancer& out);
common::Status UnmarshalListMonitors(const nlohmann::json& v, ListMonitors& out);
common::Status UnmarshalListPools(const nlohmann::json& v, ListPools& out);
common::Status UnmarshalListLoadBalancers(const nlohmann::json& v, ListLoadBalancers& out);

// The records as JSON (set members only), for conversion into the models.
nlohmann::json ToJson(const Dnszone& r);
nlohmann::json ToJson(const ResourceRecord& r);
nlohmann::json ToJson(const PermittedNetworkVpc& r);
nlohmann::json ToJson(const PermittedNetwork& r);
nlohmann::json ToJson(const HealthcheckHeader& r);
nlohmann::json ToJson(const Monitor& r);
nlohmann::json ToJson(const Origin& r);
nlohmann::json ToJson(const PoolHealthcheckVsisItem& r);
nlohmann::json ToJson(const Pool& r);
nlohmann::json ToJson(const LoadBalancerAzPoolsItem& r);
nlohmann::json ToJson(const LoadBalancer& r);

}  // namespace zuzavazv1
