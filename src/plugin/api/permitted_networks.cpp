// Permitted networks (VPCs allowed to resolve a zone).
#include "plugin/api/pelnar_client.h"

namespace plugin::api {

namespace dns = zuzavazv1;

namespace {

// Field by field; the VPC name is filled later by whoever looks it up.
models::PermittedNetwork ToPermittedNetwork(const dns::PermittedNetwork& p) {
    models::PermittedNetwork network;
    network.ID = p.ID.value_or("");
    network.CreatedOn = p.CreatedOn.value_or("");
    network.ModifiedOn = p.ModifiedOn.value_or("");
    if (p.Network) network.PermittedNetwork.VpcCrn = p.Network->VpcCrn.value_or("");
    network.Type = p.Type.value_or("");
    network.State = p.State.value_or("");
    return network;
}

common::Result<models::PermittedNetwork> NetworkOf(const dns::Outcome<dns::PermittedNetwork>& outcome) {
    if (outcome.Err) return *outcome.Err;
    return ToPermittedNetwork(outcome.Result.value_or(dns::PermittedNetwork{}));
}

}  // namespace

common::Result<models::PermittedNetwork> PelnarClient::CreatePermittedNetwork(const std::string& instance,
                                                                              const std::string& zoneID,
                                                                              const std::string& vpcCrn,
                                                                              const std::string& networkType) {
    dns::CreatePermittedNetworkOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    options.Type = networkType;
    options.Network = dns::PermittedNetworkVpc{vpcCrn};
    return NetworkOf(DnsClient.CreatePermittedNetwork(&options));
}

common::Result<models::PermittedNetwork> PelnarClient::GetPermittedNetwork(const std::string& instance,
                                                                           const std::string& zoneID,
                                                                           const std::string& permittedNetworkID) {
    dns::GetPermittedNetworkOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    options.PermittedNetworkID = permittedNetworkID;
    return NetworkOf(DnsClient.GetPermittedNetwork(&options));
}

common::Status PelnarClient::DeletePermittedNetwork(const std::string& instance, const std::string& zoneID,
                                                    const std::string& permittedNetworkID) {
    dns::DeletePermittedNetworkOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    options.PermittedNetworkID = permittedNetworkID;
    return DnsClient.DeletePermittedNetwork(&options).Err;
}

common::Result<models::PermittedNetworks> PelnarClient::ListPermittedNetworks(const std::string& instance,
                                                                              const std::string& zoneID) {
    dns::ListPermittedNetworksOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    auto listed = DnsClient.ListPermittedNetworks(&options);
    if (listed.Err) return *listed.Err;
    models::PermittedNetworks networks;
    if (listed.Result && listed.Result->PermittedNetworks) {
        for (const auto& p : *listed.Result->PermittedNetworks) networks.Items.push_back(ToPermittedNetwork(p));
    }
    return networks;
}

}  // namespace plugin::api
