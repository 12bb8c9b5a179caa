#pragma once
// Records of the DNS Services API, version 1, each described once for the
// JSON layer (core/json_record.h). Every member is optional: a member the
// response lacks, or that is JSON null, stays absent. The plug-in's models
// are these records; the declared order and omission rules are those of
// the models' JSON output.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json_record.h"

namespace zuzavazv1 {

using OptText = std::optional<std::string>;
using OptInt = std::optional<int64_t>;
using OptBool = std::optional<bool>;
using OptTexts = std::optional<std::vector<std::string>>;
template <class R>
using Described = core::json::Description<R>;

struct Dnszone {
    OptText CreatedOn, ModifiedOn, InstanceID, Name, Description, State, ID, Label;
    static const Described<Dnszone>& JsonDescription();
};

struct ResourceRecord {
    OptText CreatedOn, ModifiedOn, Type;
    OptInt TTL;
    OptText Name;
    std::optional<nlohmann::json> Rdata;  // generic: members depend on the type
    OptText ID, Service, Protocol;
    static const Described<ResourceRecord>& JsonDescription();
};

struct PermittedNetworkVpc {
    OptText VpcCrn;
    static const Described<PermittedNetworkVpc>& JsonDescription();
};

struct PermittedNetwork {
    OptText ID, CreatedOn, ModifiedOn;
    std::optional<PermittedNetworkVpc> Network;  // JSON "permitted_network"
    OptText Type, State;
    static const Described<PermittedNetwork>& JsonDescription();
};

struct PageLink {
    OptText Href;
    static const Described<PageLink>& JsonDescription();
};
using FirstHref = PageLink;
using NextHref = PageLink;

// The paging members of every list.
struct Page {
    OptInt Offset, Limit, Count, TotalCount;
    std::optional<PageLink> First, Next;
};

struct ListDnszones : Page {
    std::optional<std::vector<Dnszone>> Dnszones;
    static const Described<ListDnszones>& JsonDescription();
};

struct ListResourceRecords : Page {
    std::optional<std::vector<ResourceRecord>> ResourceRecords;
    static const Described<ListResourceRecords>& JsonDescription();
};

struct ListPermittedNetworks : Page {
    std::optional<std::vector<PermittedNetwork>> PermittedNetworks;
    static const Described<ListPermittedNetworks>& JsonDescription();
};

// In requests a header's name and value are always sent, as null when unset.
struct HealthcheckHeader {
    OptText Name;
    OptTexts Value;
    static const Described<HealthcheckHeader>& JsonDescription();
};

struct Monitor {
    OptText ID, Name, Description, Type;
    OptInt Port, Interval, Retries, Timeout;
    OptText Method, Path;
    std::optional<std::vector<HealthcheckHeader>> Headers;
    OptBool AllowInsecure;
    OptText ExpectedCodes, ExpectedBody, CreatedOn, ModifiedOn;
    static const Described<Monitor>& JsonDescription();
};

struct Origin {
    OptText Name, Description, Address;
    OptBool Enabled, Health;
    OptText HealthFailureReason;
    static const Described<Origin>& JsonDescription();
};

struct OriginInput {
    OptText Name, Description, Address;
    OptBool Enabled;
    static const Described<OriginInput>& JsonDescription();
};

struct PoolHealthcheckVsisItem {
    OptText Subnet, Ipv4Address, Ipv4CidrBlock, Vpc;
    static const Described<PoolHealthcheckVsisItem>& JsonDescription();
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
    static const Described<Pool>& JsonDescription();
};

// In requests an empty pool list is left out.
struct LoadBalancerAzPoolsItem {
    OptText AvailabilityZone;
    OptTexts Pools;
    static const Described<LoadBalancerAzPoolsItem>& JsonDescription();
};

struct LoadBalancer {
    OptText ID, Name, Description;
    OptBool Enabled;
    OptInt TTL;
    OptText Health, FallbackPool;
    OptTexts DefaultPools;
    std::optional<std::vector<LoadBalancerAzPoolsItem>> AzPools;
    OptText CreatedOn, ModifiedOn;
    static const Described<LoadBalancer>& JsonDescription();
};

struct ListMonitors : Page {
    std::optional<std::vector<Monitor>> Monitors;
    static const Described<ListMonitors>& JsonDescription();
};

struct ListPools : Page {
    std::optional<std::vector<Pool>> Pools;
    static const Described<ListPools>& JsonDescription();
};

struct ListLoadBalancers : Page {
    std::optional<std::vector<LoadBalancer>> LoadBalancers;
    static const Described<ListLoadBalancers>& JsonDescription();
};

}  // namespace zuzavazv1
