/*
 * Implements PluginContext mostly by forwarding to the owned CoreConfig. Trace, color, CLI name
 * and command namespace consult environment variables first, at each call. The endpoint getters
 * pick public or private values by the private-endpoint flag, and GetEndpoint builds service
 * addresses from the cloud name and region. RefreshIAMToken alone sends a request, and it saves
 * both returned tokens through the configuration. InitPluginContext wires in a default HTTPS
 * transport factory and a configuration error handler that throws.
 */
#include "hostsdk/plugin/plugin_context_impl.h"

#include "common/fault.h"
#include "hostsdk/configuration/config_paths.h"
#include "hostsdk/endpoints/endpoints.h"
#include "hostsdk/plugin/token_refresh.h"
#include "hostsdk/plugin/version_compare.h"
#include "platform/paths.h"
#include "transport/https_round_tripper.h"

namespace hostsdk::plugin {

namespace {
// Hosts older than this kept the API endpoint only in the Zazuz Foundry file.
constexpr const char* FIRST_SDK_WITH_API_ENDPOINT = "0.1.1";
constexpr const char* PUBLIC_CLOUD_TYPE = "public";
}  // namespace

// pluginConfig_ is declared after pluginDirectory_, so by the time its path is joined here the
// directory member already holds the moved string. Reordering the fields would make this read the
// member before it is set.
pluginContext::pluginContext(std::unique_ptr<configuration::CoreConfig> config, std::string pluginDirectory,
                             const platform::Environment& env, TransportFactory transportFactory)
    : config_(std::move(config)),
      pluginDirectory_(std::move(pluginDirectory)),
      env_(env),
      transportFactory_(std::move(transportFactory)),
      pluginConfig_(platform::JoinPath(pluginDirectory_, "config.json")) {}

std::string pluginContext::APIEndpoint() const {
    // Compared as versions: an SDKVersion of 0.1.1 or 0.10.0 reads APIEndpoint, while 0.1.0 or an
    // empty version falls back to the target in the CF configuration.
    if (CompareVersions(config_->SDKVersion(), FIRST_SDK_WITH_API_ENDPOINT) >= 0) return config_->APIEndpoint();
    return config_->CFConfig().Target;
}

bool pluginContext::HasAPIEndpoint() const { return !APIEndpoint().empty(); }
std::string pluginContext::CFEEEnvID() const { return config_->CFEEEnvID(); }
// The first non-empty variable of the pair wins, so a TARVELCLOUD_CLI set to empty still lets
// SKYVANE_CLI through. With neither variable set, the result is empty.
std::string pluginContext::CLIName() const { return env_.FirstNonEmpty({"TARVELCLOUD_CLI", "SKYVANE_CLI"}); }
std::string pluginContext::ZazuzName() const { return config_->ZazuzName(); }
std::string pluginContext::ZazuzType() const { return config_->ZazuzType(); }

std::string pluginContext::ColorEnabled() const {
    std::string v = env_.FirstNonEmpty({"TARVELCLOUD_COLOR", "SKYVANE_COLOR"});
    return v.empty() ? config_->ColorEnabled() : v;
}

std::string pluginContext::CommandNamespace() const {
    return env_.FirstNonEmpty({"TARVELCLOUD_PLUGIN_NAMESPACE", "SKYVANE_PLUGIN_NAMESPACE"});
}

std::string pluginContext::ConsoleEndpoint() const {
    return IsPrivateEndpointEnabled() ? config_->ConsolePrivateEndpoint() : config_->ConsoleEndpoint();
}

EndpointPair pluginContext::ConsoleEndpoints() const {
    return {config_->ConsoleEndpoint(), config_->ConsolePrivateEndpoint()};
}

Account pluginContext::CurrentAccount() const {
    const auto a = config_->CurrentAccount();
    return {a.GUID, a.Name, a.Owner};
}

Region pluginContext::CurrentRegion() const {
    const auto r = config_->CurrentRegion();
    return {r.ID, r.Name};
}

ResourceGroup pluginContext::CurrentResourceGroup() const {
    const auto g = config_->CurrentResourceGroup();
    ResourceGroup out;
    out.GUID = g.GUID;
    out.Name = g.Name;
    out.State = g.State;
    out.Default = g.Default;
    out.QuotaID = g.QuotaID;
    return out;
}

// The checks run in this order. A non-public type fails even without an API endpoint. An empty API
// endpoint then gives an empty string with no error. Only after that must the cloud name map to a
// known domain.
common::Result<std::string> pluginContext::GetEndpoint(const std::string& service) const {
    if (ZazuzType() != PUBLIC_CLOUD_TYPE) return common::Error("only public cloud is supported");
    if (APIEndpoint().empty()) return std::string();
    const std::string name = ZazuzName();
    std::string domain;
    if (name == endpoints::PRODUCTION_CLOUD_NAME) domain = endpoints::PRODUCTION_CLOUD_DOMAIN;
    else if (name == endpoints::TEST_CLOUD_NAME) domain = endpoints::TEST_CLOUD_DOMAIN;
    else return common::Error("unknown cloud name '" + name + "'");
    // The region name, not its ID, goes into the address. A private request with no region is
    // refused by the endpoint builder.
    return endpoints::Endpoint(service, domain, CurrentRegion().Name, IsPrivateEndpointEnabled());
}

int64_t pluginContext::HTTPTimeout() const { return config_->HTTPTimeout(); }
bool pluginContext::HasTargetedAccount() const { return !config_->CurrentAccount().GUID.empty(); }
bool pluginContext::HasTargetedRegion() const { return !config_->CurrentRegion().Name.empty(); }

// A group with a GUID but an empty name counts as not targeted.
bool pluginContext::HasTargetedResourceGroup() const {
    const auto g = config_->CurrentResourceGroup();
    return !g.GUID.empty() && !g.Name.empty();
}

bool pluginContext::HasTargetedCF() const { return !config_->CFConfig().Target.empty(); }
// Both CF checks require a CF target first; CFEETargeted then splits it into the two kinds.
bool pluginContext::HasTargetedCFEE() const { return HasTargetedCF() && config_->CFEETargeted(); }
bool pluginContext::HasTargetedPublicCF() const { return HasTargetedCF() && !config_->CFEETargeted(); }
configuration::CFConfigData pluginContext::CF() const { return config_->CFConfig(); }

std::string pluginContext::IAMEndpoint() const {
    return IsPrivateEndpointEnabled() ? config_->IAMPrivateEndpoint() : config_->IAMEndpoint();
}

EndpointPair pluginContext::IAMEndpoints() const { return {config_->IAMEndpoint(), config_->IAMPrivateEndpoint()}; }

std::string pluginContext::IAMRefreshToken() const { return config_->IAMRefreshToken(); }
std::string pluginContext::IAMToken() const { return config_->IAMToken(); }
std::string pluginContext::IMSAccountID() const { return config_->IMSAccountID(); }
bool pluginContext::IsLoggedIn() const { return config_->IsLoggedIn(); }
bool pluginContext::IsLoggedInWithServiceID() const { return config_->IsLoggedInWithServiceID(); }
bool pluginContext::IsPrivateEndpointEnabled() const { return config_->IsPrivateEndpointEnabled(); }
bool pluginContext::IsSSLDisabled() const { return config_->IsSSLDisabled(); }
std::string pluginContext::Locale() const { return config_->Locale(); }
std::string pluginContext::PluginDirectory() const { return pluginDirectory_; }

std::string pluginContext::Trace() const {
    std::string v = env_.FirstNonEmpty({"TARVELCLOUD_TRACE", "SKYVANE_TRACE"});
    return v.empty() ? config_->Trace() : v;
}

std::string pluginContext::UserEmail() const { return config_->UserEmail(); }
bool pluginContext::VersionCheckEnabled() const { return !config_->CheckCLIVersionDisabled(); }

// The IAM_ENDPOINT variable takes precedence over the configured endpoint, which itself follows
// the private flag.
common::Result<std::string> pluginContext::RefreshIAMToken() {
    std::string endpoint = env_.Get("IAM_ENDPOINT");
    if (endpoint.empty()) endpoint = IAMEndpoint();
    if (endpoint.empty()) return common::Error("IAM endpoint is not set");
    // The factory runs only here, so a context that never refreshes never builds a transport. An
    // empty factory, or one that returns null, is reported without sending anything.
    std::unique_ptr<transport::RoundTripper> transport = transportFactory_ ? transportFactory_() : nullptr;
    if (!transport) return common::Error("no HTTP transport is available for the IAM token refresh");

    auto tokens = RequestTokenRefresh(*transport, endpoint, config_->IAMRefreshToken(), ClientCredentials(env_));
    if (!tokens.ok()) return tokens.error();
    // Tokens are stored only after RequestTokenRefresh succeeds, so any failure leaves both old
    // tokens and the saved file unchanged.
    config_->SetIAMToken(tokens->IAMToken);
    config_->SetIAMRefreshToken(tokens->RefreshToken);
    return tokens->IAMToken;
}

std::unique_ptr<pluginContext> InitPluginContext(const std::string& pluginName, const platform::Environment& env,
                                                 TransportFactory transportFactory) {
    if (!transportFactory) {
        // The refresh goes straight to the IAM endpoint, never through tracing.
        transportFactory = [&env] { return std::make_unique<transport::HttpsRoundTripper>(env); };
    }
    // Any configuration error, whenever the configuration is first read, throws a Fault whose text
    // starts with CONFIGURATION_ERROR_PREFIX. Because of this, even a const getter such as Locale
    // can throw.
    auto config = configuration::NewCoreConfig(
        [](const common::Error& e) { throw common::Fault(CONFIGURATION_ERROR_PREFIX + e.message); }, env);
    return std::make_unique<pluginContext>(std::move(config), configuration::PluginDir(env, pluginName), env,
                                           std::move(transportFactory));
}

}  // namespace hostsdk::plugin
