#include "plugin/commands/permittednetwork/vpc/vpc_client.h"

#include <cctype>

#include "common/quote.h"
#include "core/url.h"
#include "hostsdk/crn/crn.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/commands/permittednetwork/vpc/region_endpoint.h"
#include "plugin/commands/permittednetwork/vpc/uuid.h"
#include "transport/url.h"

namespace plugin::commands::permittednetwork::vpc {

namespace {

// The production cloud; every other cloud name is a staging one.
constexpr const char* kProductionCloud = "skyvane";

// A region id goes into a host name, so only a plain DNS label is taken:
// anything else could point the request, and the token, at another host.
bool IsHostLabel(const std::string& region) {
    if (region.empty()) return false;
    for (char c : region) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    }
    return true;
}

std::string VersionQuery(int generation) {
    return "?generation=" + std::to_string(generation) + "&version=" + kVpcAPIVersion;
}

}  // namespace

VpcClient::VpcClient(transport::RoundTripper& http, hostsdk::plugin::PluginContext& pc,
                     api::endpoints::VpcSettings settings)
    : http_(&http), pc_(&pc), settings_(std::move(settings)) {}

VpcClient NewVpcClient(api::PelnarClient& client) {
    return VpcClient(client.HTTPClient(), client.PluginContext(), client.VpcSettings());
}

hostsdk::rest::Outcome VpcClient::doHTTPRequest(const transport::Request& request, nlohmann::json* result) {
    hostsdk::rest::Client rest(*http_);
    auto useToken = [&rest](const std::string& token) {
        rest.SetDefaultHeader("Authorization", token);
        rest.SetDefaultHeader("X-Auth-User-Token", token);
    };
    useToken(pc_->IAMToken());
    hostsdk::rest::Outcome out = rest.Do(request, result);
    if (out.Err && out.Response && out.Response->status_code == 401) {
        auto refreshed = pc_->RefreshIAMToken();
        if (!refreshed) {
            out.Err = refreshed.error();
            return out;
        }
        useToken(*refreshed);
        out = rest.Do(request, result);
    }
    return out;
}

std::string VpcClient::url(const std::string& endpoint, const std::string& pathAndQuery) const {
    const std::string full = endpoint + pathAndQuery;
    if (!settings_.Redirect) return full;
    // Only the scheme, host and port are replaced, so region endpoints that
    // carry a path of their own keep it.
    const auto scheme = full.find("://");
    const auto pathStart = full.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return *settings_.Redirect + (pathStart == std::string::npos ? std::string() : full.substr(pathStart));
}

common::Result<nlohmann::json> VpcClient::get(const std::string& url) {
    transport::Request request;
    request.method = "GET";
    request.url = url;
    nlohmann::json answer;
    auto out = doHTTPRequest(request, &answer);
    if (out.Err) return *out.Err;
    return answer;
}

std::string VpcClient::usSouthEndpoint(VpcEnvironment environment) const {
    if (environment == VpcEnvironment::Staging) return settings_.StagingUsSouthEndpoint;
    return "https://us-south" + settings_.ProductionDomain;
}

common::Result<REGIONs> VpcClient::listRegions(VpcEnvironment environment) {
    auto answer = get(url(usSouthEndpoint(environment), "/v1/regions" + VersionQuery(2)));
    if (!answer) return answer.error();
    return ReadAnswer<REGIONs>(*answer);
}

common::Status VpcClient::checkRegionEndpoint(VpcEnvironment environment, const std::string& endpoint) const {
    // The redirect replaces scheme, host and port: the endpoint's own are never used.
    if (settings_.Redirect) return common::Ok();
    std::vector<std::string> domains;
    if (environment == VpcEnvironment::Production) {
        domains.push_back(DomainOfSetting(settings_.ProductionDomain));
    } else {
        // Staging names two endpoints: names under their domain, and their own
        // hosts (which may be addresses).
        for (const std::string* own : {&settings_.StagingUsSouthEndpoint, &settings_.StagingUsEastEndpoint}) {
            domains.push_back(ParentDomain(*own));
            std::string error;
            if (auto url = transport::ParseUrl(*own, error)) domains.push_back(url->host);
        }
    }
    if (IsServiceEndpoint(endpoint, domains)) return common::Ok();
    std::string domain;
    for (const std::string& d : domains) {
        if (domain.empty()) domain = d;
    }
    return common::Error("The region list gives the VPC endpoint " + common::Quote(endpoint) +
                         ", which is not an https:// address under " + domain +
                         ": the token is not sent there. Nothing was sent.");
}

common::Result<VPCs> VpcClient::listGeneration(VpcEnvironment environment, const std::string& regionEndpoint,
                                               int generation) {
    // Before the staging rule below, which would take the refusal for an empty list.
    if (auto refused = checkRegionEndpoint(environment, regionEndpoint)) return *refused;
    auto answer = get(url(regionEndpoint, "/v1/vpcs" + VersionQuery(generation)));
    common::Result<VPCs> vpcs = answer ? ReadAnswer<VPCs>(*answer) : common::Result<VPCs>(answer.error());
    // Staging regions often lack one generation or the other; that is not a failure there.
    if (!vpcs && environment == VpcEnvironment::Staging) return VPCs{};
    return vpcs;
}

common::Result<VPCs> VpcClient::listGen1VPCs(VpcEnvironment environment, const std::string& regionEndpoint) {
    return listGeneration(environment, regionEndpoint, 1);
}

common::Result<VPCs> VpcClient::listGen2VPCs(VpcEnvironment environment, const std::string& regionEndpoint) {
    if (environment == VpcEnvironment::Staging && regionEndpoint == settings_.StagingUsEastEndpoint) return VPCs{};
    return listGeneration(environment, regionEndpoint, 2);
}

common::Result<VPCs> VpcClient::listVPCs(VpcEnvironment environment, const std::string& regionEndpoint) {
    auto gen1 = listGen1VPCs(environment, regionEndpoint);
    if (!gen1) return gen1.error();
    auto gen2 = listGen2VPCs(environment, regionEndpoint);
    if (!gen2) return gen2.error();
    VPCs all = std::move(*gen1);
    for (auto& vpc : gen2->Vpcs) all.Vpcs.push_back(std::move(vpc));
    return all;
}

common::Result<std::string> VpcClient::vpcEndpoint(const std::string& cloudName, const std::string& region) const {
    if (cloudName == kProductionCloud) {
        if (!IsHostLabel(region)) return common::Error(kUnknownVpcRegion);
        return "https://" + region + settings_.ProductionDomain;
    }
    if (region == "us-south") return settings_.StagingUsSouthEndpoint;
    if (region == "us-east") return settings_.StagingUsEastEndpoint;
    return common::Error(kUnknownVpcRegion);
}

common::Result<VPC> VpcClient::getGeneration(const std::string& cloudName, const std::string& region,
                                             const std::string& id, int generation) {
    auto endpoint = vpcEndpoint(cloudName, region);
    if (!endpoint) return endpoint.error();
    // The id is one path segment: a crafted CRN must not change the path or
    // the query of a request that carries the user's token.
    auto answer = get(url(*endpoint, "/v1/vpcs/" + core::EscapePathSegment(id) + VersionQuery(generation)));
    if (!answer) return answer.error();
    return ReadAnswer<VPC>(*answer);
}

common::Result<VPC> VpcClient::getGen1VPC(const std::string& cloudName, const std::string& region,
                                          const std::string& id) {
    return getGeneration(cloudName, region, id, 1);
}

common::Result<VPC> VpcClient::getGen2VPC(const std::string& cloudName, const std::string& region,
                                          const std::string& id) {
    return getGeneration(cloudName, region, id, 2);
}

common::Result<VPC> VpcClient::getVPC(const std::string& text) {
    auto crn = hostsdk::crn::Parse(text);
    if (!crn) return crn.error();
    if (IsUUID(crn->Resource)) return getGen1VPC(crn->CName, crn->Region, crn->Resource);
    return getGen2VPC(crn->CName, crn->Region, crn->Resource);
}

}  // namespace plugin::commands::permittednetwork::vpc
