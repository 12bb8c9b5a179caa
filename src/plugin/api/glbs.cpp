// Global load balancers of a zone.
#include "plugin/api/all_pages.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/api/record_conversion.h"

namespace plugin::api {

namespace dns = zuzavazv1;

// Load balancers belong to a zone as well as an instance, so every call here sets DnszoneID next
// to InstanceID; requests go under /dnszones/{zone}/load_balancers.
common::Result<models::LoadBalancer> PelnarClient::CreateGLB(const std::string& instance, const std::string& zoneID,
                                                             const models::LoadBalancer& glb) {
    dns::CreateLoadBalancerOptions options;
    // Only the LoadBalancerInput base of the options is filled; a failed conversion returns before
    // sending.
    if (auto st = ConvertInto(glb, static_cast<dns::LoadBalancerInput&>(options))) return *st;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    return ModelOf<models::LoadBalancer>(DnsClient.CreateLoadBalancer(&options));
}

common::Result<models::LoadBalancer> PelnarClient::UpdateGLB(const std::string& instance, const std::string& zoneID,
                                                             const std::string& lbID,
                                                             const models::LoadBalancer& glb) {
    dns::UpdateLoadBalancerOptions options;
    if (auto st = ConvertInto(glb, static_cast<dns::LoadBalancerInput&>(options))) return *st;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    // LbID names which balancer of the zone is replaced.
    options.LbID = lbID;
    return ModelOf<models::LoadBalancer>(DnsClient.UpdateLoadBalancer(&options));
}

common::Result<models::LoadBalancer> PelnarClient::GetGLB(const std::string& instance, const std::string& zoneID,
                                                          const std::string& lbID) {
    dns::GetLoadBalancerOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    options.LbID = lbID;
    return ModelOf<models::LoadBalancer>(DnsClient.GetLoadBalancer(&options));
}

common::Status PelnarClient::DeleteGLB(const std::string& instance, const std::string& zoneID,
                                       const std::string& lbID) {
    dns::DeleteLoadBalancerOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    options.LbID = lbID;
    // An empty status means the balancer was deleted.
    return DnsClient.DeleteLoadBalancer(&options).Err;
}

common::Result<models::LoadBalancers> PelnarClient::ListGLB(const std::string& instance, const std::string& zoneID) {
    dns::ListLoadBalancersOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    // ReadAllPages gathers the LoadBalancers member of every ListLoadBalancers page; an empty
    // first page gives an empty list whose JSON form is [].
    auto listed = ReadAllPages(DnsClient, &dns::ZuzAvazV1::ListLoadBalancers, options, &dns::ListLoadBalancers::LoadBalancers);
    if (!listed) return listed.error();
    return ListOf<models::LoadBalancers>(*listed);
}

}  // namespace plugin::api
