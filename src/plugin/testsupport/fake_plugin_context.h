/*
 * A PluginContext for plug-in tests whose answers come from public fields, so a test changes a
 * field to change what the plug-in sees. Accessors without a field return fixed empty, false or
 * zero values. Login and targeting follow from the fields: a test is logged in while iam_token is
 * non-empty, and targeted while the account GUID, region name or resource group GUID is non-empty.
 * RefreshIAMToken is the only member that changes state: it counts calls and either fails with
 * refresh_error or replaces iam_token.
 */
#pragma once
// A host plug-in context with plain fields, for tests of the plug-in layer.
#include <string>

#include "hostsdk/plugin/plugin_context.h"

namespace plugin::testsupport {

class FakePluginContext : public hostsdk::plugin::PluginContext {
public:
    std::string api_endpoint = "https://cloud.example";
    std::string cli_name = "tarvelcloud";
    std::string color_enabled;
    hostsdk::plugin::Account account{"acc-guid", "Test Account", "owner@example.com"};
    hostsdk::plugin::Region region{"us-south", "us-south"};
    hostsdk::plugin::ResourceGroup resource_group{"rg-guid", "default", "ACTIVE", true, ""};
    std::string iam_endpoint = "https://iam.example";
    std::string iam_token = "Bearer token";
    std::string iam_refresh_token = "refresh";
    bool private_endpoint = false;
    std::string locale;
    std::string plugin_directory;
    std::string trace;
    // Empty by default, so a successful refresh empties iam_token, after which IsLoggedIn reports
    // false.
    std::string refreshed_token;
    std::string refresh_error;
    // Counts every refresh, failed ones included.
    int refresh_calls = 0;

    std::string APIEndpoint() const override { return api_endpoint; }
    // Clearing api_endpoint makes HasAPIEndpoint false.
    bool HasAPIEndpoint() const override { return !api_endpoint.empty(); }
    std::string CFEEEnvID() const override { return {}; }
    std::string CLIName() const override { return cli_name; }
    std::string ZazuzName() const override { return "skyvane"; }
    std::string ZazuzType() const override { return "public"; }
    std::string ColorEnabled() const override { return color_enabled; }
    std::string CommandNamespace() const override { return {}; }
    std::string ConsoleEndpoint() const override { return {}; }
    hostsdk::plugin::Account CurrentAccount() const override { return account; }
    hostsdk::plugin::Region CurrentRegion() const override { return region; }
    hostsdk::plugin::ResourceGroup CurrentResourceGroup() const override { return resource_group; }
    common::Result<std::string> GetEndpoint(const std::string&) const override { return std::string(); }
    // Always zero, whatever the test sets elsewhere.
    int64_t HTTPTimeout() const override { return 0; }
    bool HasTargetedAccount() const override { return !account.GUID.empty(); }
    bool HasTargetedRegion() const override { return !region.Name.empty(); }
    bool HasTargetedResourceGroup() const override { return !resource_group.GUID.empty(); }
    std::string IAMEndpoint() const override { return iam_endpoint; }
    std::string IAMRefreshToken() const override { return iam_refresh_token; }
    std::string IAMToken() const override { return iam_token; }
    std::string IMSAccountID() const override { return {}; }
    bool IsLoggedIn() const override { return !iam_token.empty(); }
    bool IsLoggedInWithServiceID() const override { return false; }
    bool IsPrivateEndpointEnabled() const override { return private_endpoint; }
    bool IsSSLDisabled() const override { return false; }
    std::string Locale() const override { return locale; }
    std::string PluginDirectory() const override { return plugin_directory; }
    common::Result<std::string> RefreshIAMToken() override {
        ++refresh_calls;
        // The error is checked first, so a failed refresh leaves iam_token unchanged.
        if (!refresh_error.empty()) return common::Error(refresh_error);
        iam_token = refreshed_token;
        return refreshed_token;
    }
    std::string Trace() const override { return trace; }
    std::string UserEmail() const override { return {}; }
    bool VersionCheckEnabled() const override { return false; }
};

}  // namespace plugin::testsupport
