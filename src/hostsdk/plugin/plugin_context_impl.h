#pragma once
// The SDK's implementation of PluginContext: a thin layer over the host
// configuration that adds environment overrides, endpoint choice and the
// IAM token refresh.
#include <memory>
#include <string>

#include "hostsdk/configuration/cf_config.h"
#include "hostsdk/configuration/core_config.h"
#include "hostsdk/plugin/plugin.h"
#include "hostsdk/plugin/plugin_config.h"
#include "hostsdk/plugin/plugin_context.h"
#include "platform/environment.h"

namespace hostsdk::plugin {

struct EndpointPair {
    std::string PublicEndpoint;
    std::string PrivateEndpoint;
};

class pluginContext final : public PluginContext {
public:
    // `env` must outlive the context; it is read at each call.
    pluginContext(std::unique_ptr<configuration::CoreConfig> config, std::string pluginDirectory,
                  const platform::Environment& env, TransportFactory transportFactory);

    std::string APIEndpoint() const override;
    bool HasAPIEndpoint() const override;
    std::string CFEEEnvID() const override;
    std::string CLIName() const override;
    std::string ZazuzName() const override;
    std::string ZazuzType() const override;
    std::string ColorEnabled() const override;
    std::string CommandNamespace() const override;
    std::string ConsoleEndpoint() const override;
    Account CurrentAccount() const override;
    Region CurrentRegion() const override;
    ResourceGroup CurrentResourceGroup() const override;
    common::Result<std::string> GetEndpoint(const std::string& service) const override;
    int64_t HTTPTimeout() const override;
    bool HasTargetedAccount() const override;
    bool HasTargetedRegion() const override;
    bool HasTargetedResourceGroup() const override;
    std::string IAMEndpoint() const override;
    std::string IAMRefreshToken() const override;
    std::string IAMToken() const override;
    std::string IMSAccountID() const override;
    bool IsLoggedIn() const override;
    bool IsLoggedInWithServiceID() const override;
    bool IsPrivateEndpointEnabled() const override;
    bool IsSSLDisabled() const override;
    std::string Locale() const override;
    std::string PluginDirectory() const override;
    common::Result<std::string> RefreshIAMToken() override;
    std::string Trace() const override;
    std::string UserEmail() const override;
    bool VersionCheckEnabled() const override;

    // Operations other plug-ins use; passed through from the configuration.
    configuration::CFConfigData CF() const;
    EndpointPair ConsoleEndpoints() const;
    EndpointPair IAMEndpoints() const;
    bool HasTargetedCF() const;
    bool HasTargetedCFEE() const;
    bool HasTargetedPublicCF() const;
    PluginConfig& PluginConfigStore() { return pluginConfig_; }

    configuration::CoreConfig& Config() { return *config_; }

private:
    std::unique_ptr<configuration::CoreConfig> config_;
    std::string pluginDirectory_;
    const platform::Environment& env_;
    TransportFactory transportFactory_;
    PluginConfig pluginConfig_;
};

// The text every configuration fault of a running plug-in starts with.
inline constexpr const char* CONFIGURATION_ERROR_PREFIX = "configuration error: ";

// Opens the host configuration (read on first use) with an error handler
// that throws common::Fault("configuration error: ..."); the plug-in
// directory is the host's plug-in directory joined with `pluginName`.
// Without a transport factory the refresh uses the HTTPS transport.
std::unique_ptr<pluginContext> InitPluginContext(const std::string& pluginName, const platform::Environment& env,
                                                 TransportFactory transportFactory = {});

}  // namespace hostsdk::plugin
