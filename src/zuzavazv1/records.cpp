#include "zuzavazv1/records.h"

#include "core/unmarshal.h"

namespace zuzavazv1 {

#define QM_OBJECT(v) \
    if (auto st_ = core::RequireObject(v)) return st_
#define QM_READ(name, field) \
    if (auto st_ = core::UnmarshalPrimitive(v, name, out.field)) return st_
#define QM_MODEL(name, field, reader, type) \
    if (auto st_ = core::UnmarshalModel(v, name, out.field, reader, type)) return st_

common::Status UnmarshalDnszone(const nlohmann::json& v, Dnszone& out) {
    QM_OBJECT(v);
    QM_READ("id", ID);
    QM_READ("created_on", CreatedOn);
    QM_READ("modified_on", ModifiedOn);
    QM_READ("instance_id", InstanceID);
    QM_READ("name", Name);
    QM_READ("description", Description);
    QM_READ("state", State);
    QM_READ("label", Label);
    return common::Ok();
}

common::Status UnmarshalResourceRecord(const nlohmann::json& v, ResourceRecord& out) {
    QM_OBJECT(v);
    QM_READ("id", ID);
    QM_READ("created_on", CreatedOn);
    QM_READ("modified_on", ModifiedOn);
    QM_READ("name", Name);
    QM_READ("type", Type);
    QM_READ("ttl", TTL);
    QM_READ("rdata", Rdata);
    QM_READ("service", Service);
    QM_READ("protocol", Protocol);
    return common::Ok();
}

common::Status UnmarshalPermittedNetworkVpc(const nlohmann::json& v, PermittedNetworkVpc& out) {
    QM_OBJECT(v);
    QM_READ("vpc_crn", VpcCrn);
    return common::Ok();
}

common::Status UnmarshalPermittedNetwork(const nlohmann::json& v, PermittedNetwork& out) {
    QM_OBJECT(v);
    QM_READ("id", ID);
    QM_READ("created_on", CreatedOn);
    QM_READ("modified_on", ModifiedOn);
    QM_MODEL("permitted_network", Network, UnmarshalPermittedNetworkVpc, "PermittedNetworkVpc");
    QM_READ("type", Type);
    QM_READ("state", State);
    return common::Ok();
}

common::Status UnmarshalFirstHref(const nlohmann::json& v, FirstHref& out) {
    QM_OBJECT(v);
    QM_READ("href", Href);
    return common::Ok();
}

common::Status UnmarshalNextHref(const nlohmann::json& v, NextHref& out) {
    QM_OBJECT(v);
    QM_READ("href", Href);
    return common::Ok();
}

#define QM_PAGE_MEMBERS()                                  \
    QM_READ("offset", Offset);                             \
    QM_READ("limit", Limit);                               \
    QM_READ("total_count", TotalCount);                    \
    QM_MODEL("first", First, UnmarshalFirstHref, "FirstHref"); \
    QM_MODEL("next", Next, UnmarshalNextHref, "NextHref")

common::Status UnmarshalListDnszones(const nlohmann::json& v, ListDnszones& out) {
    QM_OBJECT(v);
    QM_MODEL("dnszones", Dnszones, UnmarshalDnszone, "Dnszone");
    QM_PAGE_MEMBERS();
    return common::Ok();
}

common::Status UnmarshalListResourceRecords(const nlohmann::json& v, ListResourceRecords& out) {
    QM_OBJECT(v);
    QM_MODEL("resource_records", ResourceRecords, UnmarshalResourceRecord, "ResourceRecord");
    QM_PAGE_MEMBERS();
    return common::Ok();
}

common::Status UnmarshalListPermittedNetworks(const nlohmann::json& v, ListPermittedNetworks& out) {
    QM_OBJECT(v);
    QM_MODEL("permitted_networks", PermittedNetworks, UnmarshalPermittedNetwork, "PermittedNetwork");
    QM_PAGE_MEMBERS();
    return common::Ok();
}

common::Status UnmarshalHealthcheckHeader(const nlohmann::json& v, HealthcheckHeader& out) {
    QM_OBJECT(v);
    QM_READ("name", Name);
    QM_READ("value", Value);
    return common::Ok();
}

common::Status UnmarshalMonitor(const nlohmann::json& v, Monitor& out) {
    QM_OBJECT(v);
    QM_READ("id", ID);
    QM_READ("name", Name);
    QM_READ("description", Description);
    QM_READ("type", Type);
    QM_READ("port", Port);
    QM_READ("interval", Interval);
    QM_READ("retries", Retries);
    QM_READ("timeout", Timeout);
    QM_READ("method", Method);
    QM_READ("path", Path);
    QM_MODEL("headers", Headers, UnmarshalHealthcheckHeader, "HealthcheckHeader");
    QM_READ("allow_insecure", AllowInsecure);
    QM_READ("expected_codes", ExpectedCodes);
    QM_READ("expected_body", ExpectedBody);
    QM_READ("created_on", CreatedOn);
    QM_READ("modified_on", ModifiedOn);
    return common::Ok();
}

common::Status UnmarshalOrigin(const nlohmann::json& v, Origin& out) {
    QM_OBJECT(v);
    QM_READ("name", Name);
    QM_READ("description", Description);
    QM_READ("address", Address);
    QM_READ("enabled", Enabled);
    QM_READ("health", Health);
    QM_READ("health_failure_reason", HealthFailureReason);
    return common::Ok();
}

common::Status UnmarshalOriginInput(const nlohmann::json& v, OriginInput& out) {
    QM_OBJECT(v);
    QM_READ("name", Name);
    QM_READ("description", Description);
    QM_READ("address", Address);
    QM_READ("enabled", Enabled);
    return common::Ok();
}

common::Status UnmarshalPoolHealthcheckVsisItem(const nlohmann::json& v, PoolHealthcheckVsisItem& out) {
    QM_OBJECT(v);
    QM_READ("subnet", Subnet);
    QM_READ("ipv4_address", Ipv4Address);
    QM_READ("ipv4_cidr_block", Ipv4CidrBlock);
    QM_READ("vpc", Vpc);
    return common::Ok();
}

common::Status UnmarshalPool(const nlohmann::json& v, Pool& out) {
    QM_OBJECT(v);
    QM_READ("id", ID);
    QM_READ("name", Name);
    QM_READ("description", Description);
    QM_READ("enabled", Enabled);
    QM_READ("healthy_origins_threshold", HealthyOriginsThreshold);
    QM_MODEL("origins", Origins, UnmarshalOrigin, "Origin");
    QM_READ("monitor", Monitor);
    QM_READ("notification_channel", NotificationChannel);
    QM_READ("health", Health);
    QM_READ("healthcheck_region", HealthcheckRegion);
    QM_READ("healthcheck_subnets", HealthcheckSubnets);
    QM_MODEL("healthcheck_vsis", HealthcheckVsis, UnmarshalPoolHealthcheckVsisItem, "PoolHealthcheckVsisItem");
    QM_READ("created_on", CreatedOn);
    QM_READ("modified_on", ModifiedOn);
    return common::Ok();
}

common::Status UnmarshalLoadBalancerAzPoolsItem(const nlohmann::json& v, LoadBalancerAzPoolsItem& out) {
    QM_OBJECT(v);
    QM_READ("availability_zone", AvailabilityZone);
    QM_READ("pools", Pools);
    return common::Ok();
}

common::Status UnmarshalLoadBalancer(const nlohmann::json& v, LoadBalancer& out) {
    QM_OBJECT(v);
    QM_READ("id", ID);
    QM_READ("name", Name);
    QM_READ("description", Description);
    QM_READ("enabled", Enabled);
    QM_READ("ttl", TTL);
    QM_READ("health", Health);
    QM_READ("fallback_pool", FallbackPool);
    QM_READ("default_pools", DefaultPools);
    QM_MODEL("az_pools", AzPools, UnmarshalLoadBalancerAzPoolsItem, "LoadBalancerAzPoolsItem");
    QM_READ("created_on", CreatedOn);
    QM_READ("modified_on", ModifiedOn);
    return common::Ok();
}

#define QM_COUNTED_PAGE_MEMBERS() \
    QM_READ("count", Count);      \
    QM_PAGE_MEMBERS()

common::Status UnmarshalListMonitors(const nlohmann::json& v, ListMonitors& out) {
    QM_OBJECT(v);
    QM_MODEL("monitors", Monitors, UnmarshalMonitor, "Monitor");
    QM_COUNTED_PAGE_MEMBERS();
    return common::Ok();
}

common::Status UnmarshalListPools(const nlohmann::json& v, ListPools& out) {
    QM_OBJECT(v);
    QM_MODEL("pools", Pools, UnmarshalPool, "Pool");
    QM_COUNTED_PAGE_MEMBERS();
    return common::Ok();
}

common::Status UnmarshalListLoadBalancers(const nlohmann::json& v, ListLoadBalancers& out) {
    QM_OBJECT(v);
    QM_MODEL("load_balancers", LoadBalancers, UnmarshalLoadBalancer, "LoadBalancer");
    QM_COUNTED_PAGE_MEMBERS();
    return common::Ok();
}

// ---- writing ----

namespace {

template <class V>
void Put(nlohmann::json& j, const char* name, const std::optional<V>& value) {
    if (value) j[name] = *value;
}

template <class R>
void PutList(nlohmann::json& j, const char* name, const std::optional<std::vector<R>>& list) {
    if (!list) return;
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& r : *list) arr.push_back(ToJson(r));
    j[name] = std::move(arr);
}

}  // namespace

nlohmann::json ToJson(const Dnszone& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "id", r.ID);
    Put(j, "created_on", r.CreatedOn);
    Put(j, "modified_on", r.ModifiedOn);
    Put(j, "instance_id", r.InstanceID);
    Put(j, "name", r.Name);
    Put(j, "description", r.Description);
    Put(j, "state", r.State);
    Put(j, "label", r.Label);
    return j;
}

nlohmann::json ToJson(const ResourceRecord& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "id", r.ID);
    Put(j, "created_on", r.CreatedOn);
    Put(j, "modified_on", r.ModifiedOn);
    Put(j, "name", r.Name);
    Put(j, "type", r.Type);
    Put(j, "ttl", r.TTL);
    Put(j, "rdata", r.Rdata);
    Put(j, "service", r.Service);
    Put(j, "protocol", r.Protocol);
    return j;
}

nlohmann::json ToJson(const PermittedNetworkVpc& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "vpc_crn", r.VpcCrn);
    return j;
}

nlohmann::json ToJson(const PermittedNetwork& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "id", r.ID);
    Put(j, "created_on", r.CreatedOn);
    Put(j, "modified_on", r.ModifiedOn);
    if (r.Network) j["permitted_network"] = ToJson(*r.Network);
    Put(j, "type", r.Type);
    Put(j, "state", r.State);
    return j;
}

nlohmann::json ToJson(const HealthcheckHeader& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "name", r.Name);
    Put(j, "value", r.Value);
    return j;
}

nlohmann::json ToJson(const Monitor& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "id", r.ID);
    Put(j, "name", r.Name);
    Put(j, "description", r.Description);
    Put(j, "type", r.Type);
    Put(j, "port", r.Port);
    Put(j, "interval", r.Interval);
    Put(j, "retries", r.Retries);
    Put(j, "timeout", r.Timeout);
    Put(j, "method", r.Method);
    Put(j, "path", r.Path);
    PutList(j, "headers", r.Headers);
    Put(j, "allow_insecure", r.AllowInsecure);
    Put(j, "expected_codes", r.ExpectedCodes);
    Put(j, "expected_body", r.ExpectedBody);
    Put(j, "created_on", r.CreatedOn);
    Put(j, "modified_on", r.ModifiedOn);
    return j;
}

nlohmann::json ToJson(const Origin& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "name", r.Name);
    Put(j, "description", r.Description);
    Put(j, "address", r.Address);
    Put(j, "enabled", r.Enabled);
    Put(j, "health", r.Health);
    Put(j, "health_failure_reason", r.HealthFailureReason);
    return j;
}

nlohmann::json ToJson(const PoolHealthcheckVsisItem& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "subnet", r.Subnet);
    Put(j, "ipv4_address", r.Ipv4Address);
    Put(j, "ipv4_cidr_block", r.Ipv4CidrBlock);
    Put(j, "vpc", r.Vpc);
    return j;
}

nlohmann::json ToJson(const Pool& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "id", r.ID);
    Put(j, "name", r.Name);
    Put(j, "description", r.Description);
    Put(j, "enabled", r.Enabled);
    Put(j, "healthy_origins_threshold", r.HealthyOriginsThreshold);
    PutList(j, "origins", r.Origins);
    Put(j, "monitor", r.Monitor);
    Put(j, "notification_channel", r.NotificationChannel);
    Put(j, "health", r.Health);
    Put(j, "healthcheck_region", r.HealthcheckRegion);
    Put(j, "healthcheck_subnets", r.HealthcheckSubnets);
    PutList(j, "healthcheck_vsis", r.HealthcheckVsis);
    Put(j, "created_on", r.CreatedOn);
    Put(j, "modified_on", r.ModifiedOn);
    return j;
}

nlohmann::json ToJson(const LoadBalancerAzPoolsItem& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "availability_zone", r.AvailabilityZone);
    Put(j, "pools", r.Pools);
    return j;
}

nlohmann::json ToJson(const LoadBalancer& r) {
    nlohmann::json j = nlohmann::json::object();
    Put(j, "id", r.ID);
    Put(j, "name", r.Name);
    Put(j, "description", r.Description);
    Put(j, "enabled", r.Enabled);
    Put(j, "ttl", r.TTL);
    Put(j, "health", r.Health);
    Put(j, "fallback_pool", r.FallbackPool);
    Put(j, "default_pools", r.DefaultPools);
    PutList(j, "az_pools", r.AzPools);
    Put(j, "created_on", r.CreatedOn);
    Put(j, "modified_on", r.ModifiedOn);
    return j;
}

}  // namespace zuzavazv1
