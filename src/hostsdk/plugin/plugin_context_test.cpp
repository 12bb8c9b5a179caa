/*
 * Exercises pluginContext against real files in a temporary config home and a fake HTTP transport.
 * The fixture points TARVELCLOUD_CONFIG_HOME at the temp directory, writes the host configuration
 * for each case and opens a fresh context through InitPluginContext, so every test goes through
 * the same lazy load and save a plug-in does. The environment is a mutable map that is read at
 * each call, which lets a test change variables after the context exists. The token refresh tests
 * queue canned answers on the fake, then inspect both the recorded requests and the saved
 * configuration file.
 */
#include "hostsdk/plugin/plugin_context_impl.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "common/fault.h"
#include "hostsdk/plugin/token_refresh.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/testsupport/temp_dir.h"
#include "transport/fake_round_tripper.h"

namespace hostsdk::plugin {
namespace {

namespace fs = std::filesystem;

using platform::testsupport::TempDir;

using platform::testsupport::ReadAll;

using platform::testsupport::WriteAll;

// Lends a test-owned fake to the context, which wants to own its transport.
class Borrowed final : public transport::RoundTripper {
public:
    explicit Borrowed(transport::RoundTripper& inner) : inner_(inner) {}
    // Every call is forwarded, so requests land in the fixture's fake, where the tests read them;
    // the fake must outlive each Borrowed.
    transport::Result RoundTrip(const transport::Request& r) override { return inner_.RoundTrip(r); }
    bool ConcurrentRequests() const override { return inner_.ConcurrentRequests(); }

private:
    transport::RoundTripper& inner_;
};

class ContextTest : public ::testing::Test {
protected:
    // Set before any context is made, since both config.json and the plugins directory are found
    // under this home.
    ContextTest() { env.Set("TARVELCLOUD_CONFIG_HOME", home.path()); }

    // Rewrites config.json on each call, so each case in a loop starts from its own file. Every
    // transport the context asks for wraps the same fake.
    std::unique_ptr<pluginContext> Open(const std::string& config) {
        WriteAll(home / "config.json", config);
        return InitPluginContext("quillmere", env, [this] { return std::make_unique<Borrowed>(fake); });
    }

    // Contexts are locals of each test body, so they are destroyed before these members, and the
    // environment reference each context holds stays valid while it is used.
    TempDir home;
    platform::MapEnvironment env;
    transport::FakeRoundTripper fake;
};

// Building the context reads no file. The first getter loads the configuration, which here also
// creates config.json in the empty home, and an unset locale reads as empty.
TEST_F(ContextTest, ReadsNothingUntilAValueIsNeeded) {
    auto context = InitPluginContext("quillmere", env);
    EXPECT_EQ(context->PluginDirectory(), platform::JoinPath(home / "plugins", "quillmere"));
    EXPECT_FALSE(platform::FileExists(home / "config.json"));
    EXPECT_EQ(context->Locale(), "");
    EXPECT_TRUE(platform::FileExists(home / "config.json"));
}

TEST_F(ContextTest, EnvironmentWinsOverConfiguration) {
    auto context = Open(R"({"Trace": "config-trace", "ColorEnabled": "false"})");
    EXPECT_EQ(context->Trace(), "config-trace");
    EXPECT_EQ(context->ColorEnabled(), "false");
    EXPECT_EQ(context->CLIName(), "");

    // Read at each call, the first non-empty of each pair winning.
    env.Set("SKYVANE_TRACE", "/tmp/sky.log");
    env.Set("SKYVANE_COLOR", "true");
    env.Set("SKYVANE_CLI", "skyvane");
    EXPECT_EQ(context->Trace(), "/tmp/sky.log");
    EXPECT_EQ(context->ColorEnabled(), "true");
    EXPECT_EQ(context->CLIName(), "skyvane");

    // The TARVELCLOUD_ variables come first in each pair, so setting them overrides the SKYVANE_
    // values just set.
    env.Set("TARVELCLOUD_TRACE", "true");
    env.Set("TARVELCLOUD_COLOR", "false");
    env.Set("TARVELCLOUD_CLI", "tarvelcloud");
    EXPECT_EQ(context->Trace(), "true");
    EXPECT_EQ(context->ColorEnabled(), "false");
    EXPECT_EQ(context->CLIName(), "tarvelcloud");

    // An empty value counts as unset, so the SKYVANE_ trace shows through again.
    env.Set("TARVELCLOUD_TRACE", "");
    EXPECT_EQ(context->Trace(), "/tmp/sky.log");
}

TEST_F(ContextTest, APIEndpointDependsOnTheSavingSDKVersion) {
    // This CF target is what SDK versions below 0.1.1, or an empty version, read instead of
    // APIEndpoint.
    WriteAll(home / ".cf/config.json", R"({"ConfigVersion": 3, "Target": "https://cf.example"})");
    struct Case {
        const char* sdk;
        const char* want;
    };
    // Any SDK version from 0.1.1 up, 0.10.0 included, reads APIEndpoint; anything below that uses
    // the CF target.
    const Case cases[] = {{"0.1.0", "https://cf.example"},
                          {"", "https://cf.example"},
                          {"0.1.1", "https://api.example"},
                          {"0.10.0", "https://api.example"}};
    for (const auto& c : cases) {
        auto context = Open(std::string(R"({"APIEndpoint": "https://api.example", "SDKVersion": ")") + c.sdk + "\"}");
        EXPECT_EQ(context->APIEndpoint(), c.want) << c.sdk;
        // Both sources are non-empty, so HasAPIEndpoint holds in every case.
        EXPECT_TRUE(context->HasAPIEndpoint());
    }
}

// The same file with and without IsPrivate flips both getters to the private values.
TEST_F(ContextTest, PrivateFlagChoosesEndpoints) {
    const std::string base =
        R"("IAMEndpoint": "https://iam.pub", "IAMPrivateEndpoint": "https://iam.priv",)"
        R"("ConsoleEndpoint": "https://con.pub", "ConsolePrivateEndpoint": "https://con.priv")";
    auto pub = Open("{" + base + "}");
    EXPECT_EQ(pub->IAMEndpoint(), "https://iam.pub");
    EXPECT_EQ(pub->ConsoleEndpoint(), "https://con.pub");
    auto priv = Open("{" + base + R"(, "IsPrivate": true})");
    EXPECT_EQ(priv->IAMEndpoint(), "https://iam.priv");
    EXPECT_EQ(priv->ConsoleEndpoint(), "https://con.priv");
}

TEST_F(ContextTest, TargetsComeFromTheConfiguration) {
    auto context = Open(R"({"Region": "us-south", "RegionID": "r1", "Account": {"GUID": "a1", "Name": "Acme"},
                            "ResourceGroup": {"GUID": "g1", "Name": "", "Default": true}})");
    EXPECT_EQ(context->CurrentRegion().ID, "r1");
    EXPECT_TRUE(context->HasTargetedRegion());
    EXPECT_TRUE(context->HasTargetedAccount());
    EXPECT_EQ(context->CurrentAccount().Name, "Acme");
    // CurrentResourceGroup copies the fields even when the group does not count as targeted.
    EXPECT_TRUE(context->CurrentResourceGroup().Default);
    EXPECT_FALSE(context->HasTargetedResourceGroup());  // a group needs both GUID and name
}

TEST_F(ContextTest, GetEndpoint) {
    struct Case {
        const char* config;
        bool ok;
        const char* want;
    };
    // The cases follow GetEndpoint's order of checks. The type comes first, then an empty API
    // endpoint giving an empty success, then the cloud name, and last the region and
    // private-endpoint rules inside the endpoint builder.
    const Case cases[] = {
        {R"({"ZazuzType": "dedicated"})", false, "only public cloud is supported"},
        {R"({"ZazuzType": "public", "SDKVersion": "0.5.0"})", true, ""},
        {R"({"ZazuzType": "public", "ZazuzName": "moon", "APIEndpoint": "https://a", "SDKVersion": "0.5.0"})", false,
         "unknown cloud name 'moon'"},
        {R"({"ZazuzType": "public", "ZazuzName": "skyvane", "APIEndpoint": "https://a", "SDKVersion": "0.5.0"})",
         true, "https://resource-controller.cloud.zazuz.example"},
        {R"({"ZazuzType": "public", "ZazuzName": "staging", "APIEndpoint": "https://a", "SDKVersion": "0.5.0",
             "Region": "eu-de", "IsPrivate": true})",
         true, "https://private.eu-de.resource-controller.test.cloud.zazuz.example"},
        {R"({"ZazuzType": "public", "ZazuzName": "skyvane", "APIEndpoint": "https://a", "SDKVersion": "0.5.0",
             "IsPrivate": true})",
         false, "region is required to get the endpoint of service 'resource-controller'"},
    };
    for (const auto& c : cases) {
        auto got = Open(c.config)->GetEndpoint("resource-controller");
        ASSERT_EQ(got.ok(), c.ok) << c.config;
        EXPECT_EQ(c.ok ? *got : got.error().message, c.want);
    }
}

TEST_F(ContextTest, ConfigurationErrorBecomesAFault) {
    auto context = Open("{not json");
    try {
        context->Locale();
        FAIL() << "no fault";
    } catch (const common::Fault& fault) {
        // Only the prefix is checked, since the rest of the message comes from the configuration
        // loader.
        EXPECT_EQ(fault.Text().rfind("configuration error: unable to parse ", 0), 0u) << fault.Text();
    }
    // The unreadable file is left exactly as written.
    EXPECT_EQ(ReadAll(home / "config.json"), "{not json");
}

// --- IAM token refresh ---

// Where a token refresh is sent.
const transport::Route kToken{"POST", "/identity/token"};

// The refresh token holds a space and reserved form characters to test the encoding. The Unknown
// key checks that saving keeps unrelated fields.
const char* LOGGED_IN = R"({
  "IAMEndpoint": "https://iam.example",
  "IAMPrivateEndpoint": "https://private.iam.example",
  "IAMToken": "Bearer old",
  "IAMRefreshToken": "old refresh+/=&",
  "SDKVersion": "0.4.0",
  "Unknown": 1
})";

TEST_F(ContextTest, RefreshSendsTheFormAndStoresBothTokens) {
    auto context = Open(LOGGED_IN);
    fake.PushJson(kToken, 200, R"({"access_token":"new-access","refresh_token":"new-refresh","token_type":"Bearer",
                           "scope":"openid","expiration":1700000000,"uaa_token":"","uaa_refresh_token":"",
                           "ims_user_id":1,"ims_token":""})");
    auto token = context->RefreshIAMToken();
    ASSERT_TRUE(token.ok()) << token.error().message;
    // The returned text joins token_type and access_token, the same form IAMToken holds
    // afterwards.
    EXPECT_EQ(*token, "Bearer new-access");

    ASSERT_EQ(fake.requests.size(), 1u);
    const auto& r = fake.requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, "https://iam.example/identity/token");
    EXPECT_EQ(r.Header("Authorization"), "Basic dGM6dGM=");  // tc:tc
    EXPECT_EQ(r.Header("Accept"), "application/json");
    EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
    // The body is form-encoded: the space in the refresh token becomes +, and +, /, = and & become
    // percent escapes.
    EXPECT_EQ(r.body, "grant_type=refresh_token&refresh_token=old+refresh%2B%2F%3D%26&response_type=zazuz_iam");

    EXPECT_EQ(context->IAMToken(), "Bearer new-access");
    EXPECT_EQ(context->IAMRefreshToken(), "new-refresh");
    // The file is reread from disk, which shows that the new tokens were saved and the other keys
    // kept.
    auto saved = nlohmann::json::parse(ReadAll(home / "config.json"));
    EXPECT_EQ(saved["IAMToken"], "Bearer new-access");
    EXPECT_EQ(saved["IAMRefreshToken"], "new-refresh");
    EXPECT_EQ(saved["Unknown"], 1);
    EXPECT_EQ(saved["SDKVersion"], "0.4.0");
}

TEST_F(ContextTest, RefreshEndpointAndClientCanBeOverridden) {
    // Inserts "IsPrivate": true right after the opening brace, so the first refresh goes to
    // IAMPrivateEndpoint.
    auto context = Open(std::string(LOGGED_IN).replace(1, 0, "\"IsPrivate\": true,"));
    // These routes name whole URLs, so each queued answer matches only its own endpoint.
    fake.PushJson({"POST", "https://private.iam.example/identity/token"}, 200,
                  R"({"access_token":"a","refresh_token":"r","token_type":"Bearer"})");
    fake.PushJson({"POST", "https://iam.override/identity/token"}, 200,
                  R"({"access_token":"a","refresh_token":"r","token_type":"Bearer"})");
    ASSERT_TRUE(context->RefreshIAMToken().ok());
    EXPECT_EQ(fake.requests[0].url, "https://private.iam.example/identity/token");

    // The trailing slash on the override is dropped before the token path is appended.
    env.Set("IAM_ENDPOINT", "https://iam.override/");
    // The client id and secret from the environment replace the default credentials in the Basic
    // header.
    env.Set("TARVELCLOUD_IAM_CLIENT_ID", "id");
    env.Set("TARVELCLOUD_IAM_CLIENT_SECRET", "s:cret");
    ASSERT_TRUE(context->RefreshIAMToken().ok());
    EXPECT_EQ(fake.requests[1].url, "https://iam.override/identity/token");
    EXPECT_EQ(fake.requests[1].Header("Authorization"), "Basic aWQ6czpjcmV0");  // id:s:cret
}

TEST_F(ContextTest, RefreshErrorsStoreNothing) {
    struct Case {
        int status;
        std::string body;
        std::string want;
    };
    // Longer than 512 bytes, so the quoted body must be cut.
    const std::string longBody(600, 'x');
    // The cases cover the error-code mapping, raw bodies for answers without a usable code, and
    // successful statuses whose tokens are missing or hold line breaks or NUL bytes.
    const Case cases[] = {
        {400, R"({"errorCode":"SVNIM0407E","errorMessage":"bad","errorDetails":"token is garbled"})",
         "Invalid token: token is garbled"},
        {400, R"({"errorCode":"SVNIM0407E","errorMessage":"bad","errorDetails":""})", "Invalid token: bad"},
        {400, R"({"errorCode":"SVNIM0408E","errorMessage":"The refresh token has expired."})",
         "The refresh token has expired."},
        {400, R"({"errorCode":"SVNIM0400E","errorMessage":"x","requirements":{"code":"SVN-R1","error":"need MFA"}})",
         "External authentication failed. Error code: SVN-R1, message: need MFA"},
        {503, R"({"errorCode":"SVNIM0999E","errorMessage":"down"})",
         "Remote server error. Status code: 503, error code: SVNIM0999E, message: down"},
        {401, R"({"errorCode":"","errorMessage":"no code"})",
         R"(Error response from server. Status code: 401; message: {"errorCode":"","errorMessage":"no code"})"},
        {500, "<html>oops</html>", "Error response from server. Status code: 500; message: <html>oops</html>"},
        {502, longBody, "Error response from server. Status code: 502; message: " + longBody.substr(0, 512)},
        {200, "not json", "Unable to read the IAM token response: it is not a JSON object"},
        {200, R"({"token_type":"Bearer"})", "Unable to read the IAM token response: it holds no access token"},
        // A token that would add a header of the answer's choosing to every later request.
        {200, R"({"access_token":"abc\r\nX-Injected: 1","refresh_token":"r","token_type":"Bearer"})",
         "Unable to read the IAM token response: a token holds a line break or a NUL byte"},
        {200, R"({"access_token":"abc\u0000def","refresh_token":"r","token_type":"Bearer"})",
         "Unable to read the IAM token response: a token holds a line break or a NUL byte"},
        {200, R"({"access_token":"a","refresh_token":"r\nX-Injected: 1","token_type":"Bearer"})",
         "Unable to read the IAM token response: a token holds a line break or a NUL byte"},
        {200, R"({"access_token":"a","refresh_token":"r","token_type":"Bearer\r\nX-Injected: 1"})",
         "Unable to read the IAM token response: a token holds a line break or a NUL byte"},
    };
    for (const auto& c : cases) {
        // A fresh file and context for each case, so no case sees tokens left by an earlier one.
        auto context = Open(LOGGED_IN);
        fake.PushJson(kToken, c.status, c.body);
        auto got = context->RefreshIAMToken();
        ASSERT_FALSE(got.ok()) << c.body;
        EXPECT_EQ(got.error().message, c.want);
        // Byte-for-byte equal to what Open wrote, so no failure saved anything.
        EXPECT_EQ(ReadAll(home / "config.json"), LOGGED_IN);
        EXPECT_EQ(context->IAMToken(), "Bearer old");
    }
}

TEST_F(ContextTest, RefreshTransportAndSetupErrors) {
    auto context = Open(LOGGED_IN);
    fake.PushError(kToken, "connection refused");
    auto got = context->RefreshIAMToken();
    ASSERT_FALSE(got.ok());
    // A transport failure comes back with its own message, unwrapped.
    EXPECT_EQ(got.error().message, "connection refused");

    // Plain HTTP would show the refresh token and the client credentials to
    // anyone on the path: nothing is sent.
    env.Set("IAM_ENDPOINT", "http://iam.example/");
    got = context->RefreshIAMToken();
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.error().message,
              "The IAM endpoint http://iam.example is not an https:// address: the refresh token is sent over https "
              "only. Nothing was sent.");
    // Still one request: the http endpoint was refused before the transport was used.
    EXPECT_EQ(fake.requests.size(), 1u);
    env.Unset("IAM_ENDPOINT");

    // There is no IAMEndpoint in the file and IAM_ENDPOINT is unset, so the refresh stops before
    // it asks for a transport.
    auto noEndpoint = Open(R"({"IAMRefreshToken": "r"})");
    got = noEndpoint->RefreshIAMToken();
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.error().message, "IAM endpoint is not set");
    EXPECT_EQ(fake.requests.size(), 1u);
}

}  // namespace
}  // namespace hostsdk::plugin
