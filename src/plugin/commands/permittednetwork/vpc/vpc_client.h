#pragma once
// The VPC API client behind the permitted network commands: the display
// name of the VPC behind a CRN, and the regions and VPCs the user picks from.
// Every request goes through the run's HTTP transport (so connections are
// reused) with the host's IAM token in "Authorization" and
// "X-Auth-User-Token"; a 401 answer refreshes the token once and is retried.
//
//   VpcClient vpc(client.HTTPClient(), client.PluginContext(), client.VpcSettings());
//   auto found = vpc.getVPC(network.PermittedNetwork.VpcCrn);
#include <string>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "hostsdk/plugin/plugin_context.h"
#include "hostsdk/rest/rest_client.h"
#include "plugin/api/endpoints.h"
#include "plugin/commands/permittednetwork/vpc/vpc_records.h"
#include "transport/http.h"

namespace plugin::api {
class PelnarClient;
}

namespace plugin::commands::permittednetwork::vpc {

// Which deployment's VPC endpoints the region and VPC lists use.
enum class VpcEnvironment { Production, Staging };

inline constexpr const char* kUnknownVpcRegion = "unknown vpc region";
// The API version every request asks for.
inline constexpr const char* kVpcAPIVersion = "2019-10-22";

class VpcClient {
public:
    // The transport and the host context must outlive the client.
    VpcClient(transport::RoundTripper& http, hostsdk::plugin::PluginContext& pc, api::endpoints::VpcSettings settings);

    // Sends one GET and reads a 2xx answer into `result` (see the REST client
    // for the errors). A 401 answer refreshes the host's token once (its
    // error is returned) and the request is sent again.
    hostsdk::rest::Outcome doHTTPRequest(const transport::Request& request, nlohmann::json* result);

    // The regions, read from the us-south endpoint of the environment.
    common::Result<REGIONs> listRegions(VpcEnvironment environment);
    // One generation's VPCs of a region endpoint. In staging a failed request
    // counts as an empty list, and the us-east endpoint has no generation 2.
    // Without the redirect, an endpoint that is not an https:// address under
    // the environment's VPC domain (region_endpoint.h) is an error naming it,
    // and nothing is sent.
    common::Result<VPCs> listGen1VPCs(VpcEnvironment environment, const std::string& regionEndpoint);
    common::Result<VPCs> listGen2VPCs(VpcEnvironment environment, const std::string& regionEndpoint);
    // Generation 1 followed by generation 2; one request each, no paging.
    common::Result<VPCs> listVPCs(VpcEnvironment environment, const std::string& regionEndpoint);

    // One VPC by the cloud-name and region segments of its CRN and its id.
    common::Result<VPC> getGen1VPC(const std::string& cloudName, const std::string& region, const std::string& id);
    common::Result<VPC> getGen2VPC(const std::string& cloudName, const std::string& region, const std::string& id);
    // One VPC by CRN: a UUID id is generation 1, any other generation 2.
    // "malformed CRN" and the like for a CRN that does not parse, "unknown
    // vpc region" where no endpoint serves its region.
    common::Result<VPC> getVPC(const std::string& crn);

private:
    // The endpoint serving a CRN's cloud name and region.
    common::Result<std::string> vpcEndpoint(const std::string& cloudName, const std::string& region) const;
    std::string usSouthEndpoint(VpcEnvironment environment) const;
    // Whether the requests of a region may go to the endpoint the region list gives.
    common::Status checkRegionEndpoint(VpcEnvironment environment, const std::string& endpoint) const;
    // Endpoint + path and query, sent to the redirect base when one is set.
    std::string url(const std::string& endpoint, const std::string& pathAndQuery) const;
    common::Result<nlohmann::json> get(const std::string& url);
    common::Result<VPCs> listGeneration(VpcEnvironment environment, const std::string& regionEndpoint,
                                        int generation);
    common::Result<VPC> getGeneration(const std::string& cloudName, const std::string& region, const std::string& id,
                                      int generation);

    transport::RoundTripper* http_;
    hostsdk::plugin::PluginContext* pc_;
    api::endpoints::VpcSettings settings_;
};

// The client over the service client's transport, host context and settings.
VpcClient NewVpcClient(api::PelnarClient& client);

}  // namespace plugin::commands::permittednetwork::vpc
