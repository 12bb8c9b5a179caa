// Origin pools of an instance.
#include "plugin/api/all_pages.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/api/record_conversion.h"

namespace plugin::api {

namespace dns = zuzavazv1;

// Mirrors the monitor calls: the model is converted into the PoolInput base of the options, the
// instance is set, and the reply becomes a pool model.
common::Result<models::LoadBalancerPool> PelnarClient::CreateLBPool(const std::string& instance,
                                                                    const models::LoadBalancerPool& pool) {
    dns::CreatePoolOptions options;
    // A failed conversion returns its status; nothing is sent.
    if (auto st = ConvertInto(pool, static_cast<dns::PoolInput&>(options))) return *st;
    options.InstanceID = instance;
    return ModelOf<models::LoadBalancerPool>(DnsClient.CreatePool(&options));
}

common::Result<models::LoadBalancerPool> PelnarClient::UpdateLBPool(const std::string& instance,
                                                                    const std::string& poolID,
                                                                    const models::LoadBalancerPool& pool) {
    dns::UpdatePoolOptions options;
    if (auto st = ConvertInto(pool, static_cast<dns::PoolInput&>(options))) return *st;
    options.InstanceID = instance;
    // Update differs from create only in the pool id, which names the pool in the request path.
    options.PoolID = poolID;
    return ModelOf<models::LoadBalancerPool>(DnsClient.UpdatePool(&options));
}

common::Result<models::LoadBalancerPool> PelnarClient::GetLBPool(const std::string& instance,
                                                                 const std::string& poolID) {
    dns::GetPoolOptions options;
    options.InstanceID = instance;
    options.PoolID = poolID;
    return ModelOf<models::LoadBalancerPool>(DnsClient.GetPool(&options));
}

common::Status PelnarClient::DeleteLBPool(const std::string& instance, const std::string& poolID) {
    dns::DeletePoolOptions options;
    options.InstanceID = instance;
    options.PoolID = poolID;
    // An empty status means the pool was deleted.
    return DnsClient.DeletePool(&options).Err;
}

common::Result<models::LoadBalancerPools> PelnarClient::ListLBPool(const std::string& instance) {
    dns::ListPoolsOptions options;
    options.InstanceID = instance;
    // Every page of ListPools is read and its Pools member gathered, in page order, before
    // conversion; a failed page returns its error.
    auto listed = ReadAllPages(DnsClient, &dns::ZuzAvazV1::ListPools, options, &dns::ListPools::Pools);
    if (!listed) return listed.error();
    return ListOf<models::LoadBalancerPools>(*listed);
}

}  // namespace plugin::api
