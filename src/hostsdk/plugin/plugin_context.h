/*
 * Declares the view of the host's state that a plug-in gets for one run, plus the plain Account,
 * Region and ResourceGroup values it returns by copy. Every getter is const except
 * RefreshIAMToken, the one call here that changes stored tokens. GetEndpoint and RefreshIAMToken
 * report failure through common::Result rather than through an empty value.
 */
#pragma once
// The host's per-run context as the plug-in sees it.
#include <cstdint>
#include <string>

#include "common/error.h"

namespace hostsdk::plugin {

struct Account { std::string GUID, Name, Owner; };
struct Region { std::string ID, Name; };
struct ResourceGroup {
    std::string GUID, Name, State;
    bool Default = false;
    std::string QuotaID;
};

class PluginContext {
public:
    virtual ~PluginContext() = default;

    virtual std::string APIEndpoint() const = 0;
    virtual bool HasAPIEndpoint() const = 0;
    virtual std::string CFEEEnvID() const = 0;
    virtual std::string CLIName() const = 0;
    virtual std::string ZazuzName() const = 0;
    virtual std::string ZazuzType() const = 0;
    // Returns text, not a bool, so callers compare strings such as "true" or "false".
    virtual std::string ColorEnabled() const = 0;
    virtual std::string CommandNamespace() const = 0;
    virtual std::string ConsoleEndpoint() const = 0;
    virtual Account CurrentAccount() const = 0;
    virtual Region CurrentRegion() const = 0;
    virtual ResourceGroup CurrentResourceGroup() const = 0;
    // In the SDK's implementation an empty string with no error is a valid answer when no API
    // endpoint is set, so callers must check the text as well as ok().
    virtual common::Result<std::string> GetEndpoint(const std::string& service) const = 0;
    virtual int64_t HTTPTimeout() const = 0;
    virtual bool HasTargetedAccount() const = 0;
    virtual bool HasTargetedRegion() const = 0;
    virtual bool HasTargetedResourceGroup() const = 0;
    virtual std::string IAMEndpoint() const = 0;
    virtual std::string IAMRefreshToken() const = 0;
    // The whole text, "Bearer" prefix included.
    virtual std::string IAMToken() const = 0;
    virtual std::string IMSAccountID() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual bool IsLoggedInWithServiceID() const = 0;
    virtual bool IsPrivateEndpointEnabled() const = 0;
    virtual bool IsSSLDisabled() const = 0;
    virtual std::string Locale() const = 0;
    virtual std::string PluginDirectory() const = 0;
    // Exchanges the refresh token for a new IAM token, saves both and
    // returns the new token text ("Bearer ...").
    virtual common::Result<std::string> RefreshIAMToken() = 0;
    virtual std::string Trace() const = 0;
    virtual std::string UserEmail() const = 0;
    virtual bool VersionCheckEnabled() const = 0;
};

}  // namespace hostsdk::plugin
