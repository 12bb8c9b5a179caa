#pragma once
// Client of the DNS Services API, version 1: zones, resource records,
// permitted networks, health monitors, origin pools and load balancers.
// Every operation checks its options (nothing is sent when an identifier is
// missing), builds the request, sends it once and reads the record.
#include <memory>
#include <string>

#include "common/error.h"
#include "core/base_service.h"
#include "core/outcome.h"
#include "transport/http.h"
#include "zuzavazv1/options.h"
#include "zuzavazv1/records.h"

namespace zuzavazv1 {

// The public production endpoint; the service client chooses the one used.
inline constexpr const char* kDefaultServiceURL = "https://api.dns-svcs.cloud.zazuz.net/v1";
inline constexpr const char* kSdkVersion = "0.12.3";

struct ZuzAvazV1Options {
    std::string ServiceName;  // not used
    std::string URL;          // replaces the default when not empty
    std::shared_ptr<core::Authenticator> Authenticator;
};

// {"User-Agent": "zuzavaz-dns-sdk/0.12.3 (lang=c++; ...)"}
transport::Headers GetSdkHeaders();

template <class T>
using Outcome = core::Outcome<T>;
using core::Nothing;

class ZuzAvazV1 {
public:
    // The transport is shared by every client of a run and must outlive it.
    static common::Result<ZuzAvazV1> New(ZuzAvazV1Options options, transport::RoundTripper& client);

    common::Status SetServiceURL(const std::string& url) { return Service.SetServiceURL(url); }
    const std::string& GetServiceURL() const { return Service.GetServiceURL(); }

    Outcome<::zuzavazv1::ListDnszones> ListDnszones(const ListDnszonesOptions* options) const;
    Outcome<Dnszone> CreateDnszone(const CreateDnszoneOptions* options) const;
    Outcome<Dnszone> GetDnszone(const GetDnszoneOptions* options) const;
    Outcome<Dnszone> UpdateDnszone(const UpdateDnszoneOptions* options) const;
    Outcome<Nothing> DeleteDnszone(const DeleteDnszoneOptions* options) const;

    Outcome<::zuzavazv1::ListResourceRecords> ListResourceRecords(const ListResourceRecordsOptions* options) const;
    Outcome<ResourceRecord> CreateResourceRecord(const CreateResourceRecordOptions* options) const;
    Outcome<ResourceRecord> GetResourceRecord(const GetResourceRecordOptions* options) const;
    Outcome<ResourceRecord> UpdateResourceRecord(const UpdateResourceRecordOptions* options) const;
    Outcome<Nothing> DeleteResourceRecord(const DeleteResourceRecordOptions* options) const;

    Outcome<::zuzavazv1::ListPermittedNetworks> ListPermittedNetworks(
        const ListPermittedNetworksOptions* options) const;
    Outcome<PermittedNetwork> CreatePermittedNetwork(const CreatePermittedNetworkOptions* options) const;
    Outcome<PermittedNetwork> GetPermittedNetwork(const GetPermittedNetworkOptions* options) const;
    Outcome<PermittedNetwork> DeletePermittedNetwork(const DeletePermittedNetworkOptions* options) const;

    Outcome<::zuzavazv1::ListMonitors> ListMonitors(const ListMonitorsOptions* options) const;
    Outcome<Monitor> CreateMonitor(const CreateMonitorOptions* options) const;
    Outcome<Monitor> GetMonitor(const GetMonitorOptions* options) const;
    Outcome<Monitor> UpdateMonitor(const UpdateMonitorOptions* options) const;
    Outcome<Nothing> DeleteMonitor(const DeleteMonitorOptions* options) const;

    Outcome<::zuzavazv1::ListPools> ListPools(const ListPoolsOptions* options) const;
    Outcome<Pool> CreatePool(const CreatePoolOptions* options) const;
    Outcome<Pool> GetPool(const GetPoolOptions* options) const;
    Outcome<Pool> UpdatePool(const UpdatePoolOptions* options) const;
    Outcome<Nothing> DeletePool(const DeletePoolOptions* options) const;

    Outcome<::zuzavazv1::ListLoadBalancers> ListLoadBalancers(const ListLoadBalancersOptions* options) const;
    Outcome<LoadBalancer> CreateLoadBalancer(const CreateLoadBalancerOptions* options) const;
    Outcome<LoadBalancer> GetLoadBalancer(const GetLoadBalancerOptions* options) const;
    Outcome<LoadBalancer> UpdateLoadBalancer(const UpdateLoadBalancerOptions* options) const;
    Outcome<Nothing> DeleteLoadBalancer(const DeleteLoadBalancerOptions* options) const;

    core::BaseService Service;

private:
    explicit ZuzAvazV1(core::BaseService service) : Service(std::move(service)) {}
};

}  // namespace zuzavazv1
