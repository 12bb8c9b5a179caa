/*
 * Builds the service client. It first gets an IAM token and refreshes it when it is close to
 * expiry. It then creates the resource controller, resource manager and DNS clients, which share
 * one bearer authenticator and one transport. Their URLs come from environment overrides, the
 * private-endpoint flag, and whether the host's API endpoint names a test deployment. The DNS
 * client starts at the public production URL until SetPelnarEndpoint points it at a service. The
 * VPC settings are read from the environment again on every call, not stored at construction.
 */
#include "plugin/api/pelnar_client.h"

#include <chrono>

#include "plugin/api/endpoints.h"
#include "plugin/api/iam_token.h"
#include "plugin/errors/errors.h"

namespace plugin::api {

// Whole seconds since the Unix epoch, taken from the system clock; this is the default Clock, and
// tests pass a fixed one instead.
int64_t SystemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An empty host token fails before any parsing; otherwise the token is normalised and its claims
// read, and a claims error is returned as is.
common::Result<std::string> getIAMToken(hostsdk::plugin::PluginContext& pc, const Clock& clock) {
    const std::string raw = pc.IAMToken();
    if (raw.empty()) return errors::NotLoggedIn();
    std::string token = NormalizeToken(raw);
    auto claims = ParseIAMClaims(token);
    if (!claims) return claims.error();
    // Keeps the token while Exp minus now is at least the threshold: with now = 1000, Exp = 1300
    // leaves 300 and is kept, while Exp = 1299 leaves 299 and goes to RefreshIAMToken.
    if (claims->Exp - clock() >= kTokenRefreshThresholdSeconds) return token;
    auto refreshed = pc.RefreshIAMToken();
    if (!refreshed) return refreshed.error();
    // The refreshed token is normalised the same way, so a "Bearer " prefix or blanks from the
    // host never reach the Authorization header.
    return NormalizeToken(*refreshed);
}

namespace {

bool NamesTestDeployment(const std::string& apiEndpoint) {
    return apiEndpoint.find("test") != std::string::npos || apiEndpoint.find("stage1") != std::string::npos;
}

std::string WithoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

common::Result<std::unique_ptr<PelnarClient>> NewPelnarClient(hostsdk::plugin::PluginContext& pc,
                                                              transport::RoundTripper& http,
                                                              const platform::Environment& env, Clock clock) {
    // The token comes first, so a missing or unreadable token fails before any client is built or
    // any request is sent.
    auto token = getIAMToken(pc, clock);
    if (!token) return token.error();
    auto authenticator = std::make_shared<core::BearerTokenAuthenticator>(*token);

    // A failing New is replaced by a fixed plug-in error for that client, so the client's own
    // error is not passed on.
    auto rc = resourcecontrollerv2::ResourceControllerV2::New({"", authenticator}, http);
    if (!rc) return errors::SetResourceControllerError();
    auto rm = resourcemanagerv2::ResourceManagerV2::New({"", authenticator}, http);
    if (!rm) return errors::SetResourceMangerError();
    // The DNS client starts at the public production URL; SetPelnarEndpoint may point it elsewhere
    // later.
    auto dns = zuzavazv1::ZuzAvazV1::New({"", endpoints::DNS_PUBLIC_PRODUCTION_URL, authenticator}, http);
    if (!dns) return errors::SetDNSClinetError();

    const std::string host =
        NamesTestDeployment(pc.APIEndpoint()) ? endpoints::RC_TEST_HOST : endpoints::RC_PRODUCTION_HOST;
    std::string rcURL;
    if (std::string override = env.Get(endpoints::ENV_RC_ENDPOINT); !override.empty()) {
        rcURL = WithoutTrailingSlashes(endpoints::WithHttpsScheme(override));
    } else if (pc.IsPrivateEndpointEnabled()) {
        rcURL = "https://private." + pc.CurrentRegion().Name + "." + host;
    } else {
        rcURL = "https://" + host;
    }
    // SetServiceURL returns a status only on failure. The resource manager uses the same base URL
    // with "/v2" added.
    if (auto st = rc->SetServiceURL(rcURL)) return *st;
    if (auto st = rm->SetServiceURL(rcURL + "/v2")) return *st;

    std::unique_ptr<PelnarClient> client(
        new PelnarClient(std::move(*rc), std::move(*rm), std::move(*dns), pc, http, env, authenticator));
    // Stores the host, not rcURL, so IsTestEnvironment follows the API endpoint even when an
    // override chose the URL.
    client->rcEndpoint_ = host;
    return client;
}

PelnarClient::PelnarClient(resourcecontrollerv2::ResourceControllerV2 rc, resourcemanagerv2::ResourceManagerV2 rm,
                           zuzavazv1::ZuzAvazV1 dns, hostsdk::plugin::PluginContext& pc,
                           transport::RoundTripper& http, const platform::Environment& env,
                           std::shared_ptr<core::BearerTokenAuthenticator> authenticator)
    : RcClient(std::move(rc)),
      RmClient(std::move(rm)),
      DnsClient(std::move(dns)),
      pc_(&pc),
      http_(&http),
      env_(&env),
      authenticator_(std::move(authenticator)) {}

bool PelnarClient::IsTestEnvironment() const { return rcEndpoint_ == endpoints::RC_TEST_HOST; }

std::optional<std::string> PelnarClient::VpcEndpointOverride() const {
    std::string value = env_->Get(endpoints::ENV_VPC_ENDPOINT);
    if (value.empty()) return std::nullopt;
    return WithoutTrailingSlashes(endpoints::WithHttpsScheme(value));
}

endpoints::VpcSettings PelnarClient::VpcSettings() const {
    endpoints::VpcSettings settings;
    if (std::string domain = env_->Get(endpoints::ENV_VPC_DOMAIN); !domain.empty()) {
        settings.ProductionDomain = domain;
    }
    // Each pair links an environment variable to the settings field it may replace. The structured
    // binding copies the pointer, and writes through it still land in settings.
    for (auto [name, endpoint] : {std::pair{endpoints::ENV_VPC_STAGING_US_SOUTH_ENDPOINT, &settings.StagingUsSouthEndpoint},
                                  std::pair{endpoints::ENV_VPC_STAGING_US_EAST_ENDPOINT, &settings.StagingUsEastEndpoint}}) {
        std::string value = env_->Get(name);
        if (!value.empty()) *endpoint = WithoutTrailingSlashes(endpoints::WithHttpsScheme(value));
    }
    settings.Redirect = VpcEndpointOverride();
    return settings;
}

common::Status PelnarClient::SetPelnarEndpoint(const std::string& serviceName) {
    // Uses Lookup rather than Get, so a variable that is set, even to an empty value, takes this
    // branch. It then wins over the test and private choices, and "/v1" is added.
    if (auto override = env_->Lookup(endpoints::ENV_API_ENDPOINT)) {
        // Deliberately unchecked: the setting wins and a bad value shows on
        // the first call.
        (void)DnsClient.SetServiceURL(endpoints::WithHttpsScheme(*override) + "/v1");
        return common::Ok();
    }
    const bool privateEndpoint = pc_->IsPrivateEndpointEnabled();
    if (IsTestEnvironment()) {
        std::string url;  // any other service: every later call fails with "service URL is empty"
        if (serviceName == "pelnardev") {
            url = endpoints::DNS_DEVELOPMENT_URL;
        } else if (serviceName == "zuz-avaz") {
            url = privateEndpoint ? endpoints::DNS_PRIVATE_TEST_URL : endpoints::DNS_PUBLIC_TEST_URL;
        }
        return DnsClient.SetServiceURL(url);
    }
    // In production without a private endpoint the call returns Ok for any serviceName and leaves
    // the public production URL set at construction.
    if (privateEndpoint) return DnsClient.SetServiceURL(endpoints::DNS_PRIVATE_PRODUCTION_URL);
    return common::Ok();
}

}  // namespace plugin::api
