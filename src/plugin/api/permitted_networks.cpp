// Permitted networks (VPCs allowed to resolve a zone).
#include "plugin/api/all_pages.h"
#include "plugin/api/pelnar_client.h"

namespace plugin::api {

namespace dns = zuzavazv1;

namespace {

// The service error is returned if present. A reply without a body gives a default-constructed
// network instead of failing.
common::Result<models::PermittedNetwork> NetworkOf(dns::Outcome<dns::PermittedNetwork> outcome) {
    if (outcome.Err) return *outcome.Err;
    return models::PermittedNetwork(std::move(outcome.Result).value_or(dns::PermittedNetwork{}));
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
    // The network is always sent as a VPC identified by its CRN; networkType is passed separately
    // in Type.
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
    // The outcome's error is returned as the status, so an empty status means the delete
    // succeeded.
    return DnsClient.DeletePermittedNetwork(&options).Err;
}

common::Result<models::PermittedNetworks> PelnarClient::ListPermittedNetworks(const std::string& instance,
                                                                              const std::string& zoneID) {
    dns::ListPermittedNetworksOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    // ReadAllPages collects the PermittedNetworks member of every page; an error on any page
    // becomes this call's error.
    auto listed = ReadAllPages(DnsClient, &dns::ZuzAvazV1::ListPermittedNetworks, options, &dns::ListPermittedNetworks::PermittedNetworks);
    if (!listed) return listed.error();
    models::PermittedNetworks networks;
    networks.Items.reserve(listed->size());
    // Each API record is moved into a model in the order it was listed.
    for (auto& p : *listed) networks.Items.emplace_back(std::move(p));
    return networks;
}

}  // namespace plugin::api
