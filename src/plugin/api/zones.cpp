// DNS zones of an instance.
#include "plugin/api/all_pages.h"
#include "plugin/api/pelnar_client.h"

namespace plugin::api {

namespace dns = zuzavazv1;

namespace {

// The service's error wins over any result. A success that carries no zone still gives a Zone,
// built from an empty Dnszone, so callers never have to handle a missing body.
common::Result<models::Zone> ZoneOf(dns::Outcome<dns::Dnszone>&& outcome) {
    if (outcome.Err) return *outcome.Err;
    return models::Zone(outcome.Result ? std::move(*outcome.Result) : dns::Dnszone{});
}

}  // namespace

// The description and label are always set, even when empty, so all three fields go into the
// create request.
common::Result<models::Zone> PelnarClient::CreateZone(const std::string& instance, const std::string& name,
                                                      const std::string& description, const std::string& label) {
    dns::CreateDnszoneOptions options;
    options.InstanceID = instance;
    options.Name = name;
    options.Description = description;
    options.Label = label;
    return ZoneOf(DnsClient.CreateDnszone(&options));
}

common::Result<models::Zone> PelnarClient::GetZone(const std::string& instance, const std::string& zoneID) {
    dns::GetDnszoneOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    return ZoneOf(DnsClient.GetDnszone(&options));
}

// An unset optional leaves its field out of the request body. An empty string is sent as an empty
// value, so callers can tell "leave alone" from "clear".
common::Result<models::Zone> PelnarClient::UpdateZone(const std::string& instance, const std::string& zoneID,
                                                      const std::optional<std::string>& description,
                                                      const std::optional<std::string>& label) {
    dns::UpdateDnszoneOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    options.Description = description;
    options.Label = label;
    return ZoneOf(DnsClient.UpdateDnszone(&options));
}

// Only the error part of the outcome matters here: an empty status means the delete succeeded,
// whatever body came back.
common::Status PelnarClient::DeleteZone(const std::string& instance, const std::string& zoneID) {
    dns::DeleteDnszoneOptions options;
    options.InstanceID = instance;
    options.DnszoneID = zoneID;
    return DnsClient.DeleteDnszone(&options).Err;
}

common::Result<models::Zones> PelnarClient::ListZones(const std::string& instance) {
    dns::ListDnszonesOptions options;
    options.InstanceID = instance;
    // ReadAllPages gets the client, the list method and the response member that holds each page's
    // zones. It yields either an error or every zone collected.
    auto listed = ReadAllPages(DnsClient, &dns::ZuzAvazV1::ListDnszones, options, &dns::ListDnszones::Dnszones);
    if (!listed) return listed.error();
    models::Zones zones;
    // Zones are moved in the order the service listed them.
    zones.Items.reserve(listed->size());
    for (auto& z : *listed) zones.Items.emplace_back(std::move(z));
    return zones;
}

}  // namespace plugin::api
