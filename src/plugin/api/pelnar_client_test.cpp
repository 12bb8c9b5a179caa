/*
 * Tests token normalisation, when tokens are refreshed, why client construction fails, and how the
 * resource controller, resource manager, DNS and VPC endpoints are chosen. The ApiTest fixture
 * supplies a fake plug-in context (pc), a fake transport (http) that returns queued JSON replies
 * and records requests, and a settable environment (env). Table-driven cases mark each assertion
 * with the case name.
 */
#include "plugin/api/pelnar_client.h"

#include "plugin/api/api_test_fixture.h"
#include "plugin/api/endpoints.h"
#include "plugin/api/iam_token.h"
#include "plugin/errors/errors.h"

namespace plugin::api {
namespace {

using testing::ApiTest;
using testing::kNow;
using testing::MakeToken;

TEST(NormalizeToken, DropsPrefixesAndBlanks) {
    // Only the exact prefixes "Bearer" and "bearer" are removed, repeatedly, along with
    // surrounding blanks; "BEARER abc" is left as it is.
    const struct { const char* in; const char* out; } cases[] = {
        {"Bearer abc", "abc"},          {"bearer abc", "abc"},   {"  Bearer\tabc \n", "abc"},
        {"bearer Bearer abc", "abc"},   {"abc", "abc"},          {"BEARER abc", "BEARER abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizeToken(c.in), c.out) << c.in;
}

TEST_F(ApiTest, RequestsCarryTheNormalisedToken) {
    const std::string token = MakeToken(kNow + 3600);
    pc.iam_token = "  Bearer " + token + "\t";
    http.PushJson(OnInst("GET", "/dnszones"), 200, R"({"dnszones":[]})");
    ASSERT_TRUE(Client().ListZones("inst").ok());
    // The blanks and prefix around the host token are removed before it is sent, and an hour of
    // validity means no refresh.
    EXPECT_EQ(http.requests.at(0).Header("Authorization"), "Bearer " + token);
    EXPECT_EQ(pc.refresh_calls, 0);
}

TEST(GetIAMToken, RefreshesBelowThreeHundredSecondsLeft) {
    // These cases mark the 300-second boundary: exactly 300 seconds left keeps the token, and 299
    // seconds, an expired token or a missing exp all refresh it.
    const struct { const char* name; std::optional<int64_t> exp; bool refreshed; } cases[] = {
        {"300 left", kNow + 300, false},
        {"299 left", kNow + 299, true},
        {"expired", kNow - 10, true},
        {"no exp", std::nullopt, true},
    };
    for (const auto& c : cases) {
        testsupport::FakePluginContext pc;
        const std::string original = MakeToken(c.exp);
        pc.iam_token = "Bearer " + original;
        // The refreshed token also has a prefix and blanks, so the expected "fresh-token" shows
        // that it is normalised too.
        pc.refreshed_token = "Bearer  fresh-token ";
        auto token = getIAMToken(pc, [] { return kNow; });
        ASSERT_TRUE(token.ok()) << c.name;
        EXPECT_EQ(*token, c.refreshed ? "fresh-token" : original) << c.name;
        EXPECT_EQ(pc.refresh_calls, c.refreshed ? 1 : 0) << c.name;
    }
}

TEST(GetIAMToken, ErrorsKeepTheirKindOrText) {
    testsupport::FakePluginContext pc;
    auto clock = [] { return kNow; };

    pc.iam_token = "";
    auto missing = getIAMToken(pc, clock);
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().Is(errors::kNotLoggedIn));
    EXPECT_EQ(missing.error().message, "Not logged in");

    // Each malformed token fails as a claims-parse error before any refresh is tried, which the
    // refresh_calls check after the loop confirms.
    for (const char* bad : {"Bearer", "Bearer not-a-jwt", "Bearer a.b", "Bearer !!.e30.x", "Bearer a.b.c.d",
                            "Bearer WzFd.e30.x" /* header is an array */}) {
        pc.iam_token = bad;
        auto r = getIAMToken(pc, clock);
        ASSERT_FALSE(r.ok()) << bad;
        EXPECT_TRUE(r.error().Is(errors::kParseTokentoClaimsError)) << bad;
        EXPECT_EQ(r.error().message, "failed to parse iam token to claims");
    }
    EXPECT_EQ(pc.refresh_calls, 0);

    // A readable header with an unreadable payload counts as expired.
    pc.iam_token = "Bearer " + testing::Base64Url(R"({"alg":"none"})") + ".%%%.sig";
    pc.refresh_error = "Invalid token: the refresh token has expired";
    auto refreshed = getIAMToken(pc, clock);
    ASSERT_FALSE(refreshed.ok());
    EXPECT_EQ(refreshed.error().message, "Invalid token: the refresh token has expired");
    EXPECT_EQ(pc.refresh_calls, 1);
}

TEST_F(ApiTest, ConstructionFailsWithoutToken) {
    pc.iam_token = "";
    auto created = Create();
    ASSERT_FALSE(created.ok());
    EXPECT_TRUE(created.error().Is(errors::kNotLoggedIn));
    // No request was recorded, so construction stopped before any client made a call.
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(ApiTest, ResourceControllerEndpointChoice) {
    const struct {
        const char* name;
        const char* apiEndpoint;
        bool privateEndpoint;
        const char* rcOverride;  // nullptr: unset
        const char* rcURL;
        bool test;
    } cases[] = {
        {"production", "https://cloud.example", false, nullptr, "https://resource-controller.cloud.zazuz.net", false},
        {"test", "https://api.test.cloud.example", false, nullptr, "https://resource-controller.test.cloud.zazuz.net",
         true},
        {"stage1 private", "https://api.stage1.example", true, nullptr,
         "https://private.us-south.resource-controller.test.cloud.zazuz.net", true},
        {"production private", "https://cloud.example", true, nullptr,
         "https://private.us-south.resource-controller.cloud.zazuz.net", false},
        {"override host:port", "https://api.test.example", true, "127.0.0.1:8443", "https://127.0.0.1:8443", true},
        {"override url", "https://cloud.example", false, "https://rc.local/", "https://rc.local", false},
    };
    for (const auto& c : cases) {
        pc.api_endpoint = c.apiEndpoint;
        pc.private_endpoint = c.privateEndpoint;
        if (c.rcOverride) env.Set(endpoints::ENV_RC_ENDPOINT, c.rcOverride);
        else env.Unset(endpoints::ENV_RC_ENDPOINT);
        auto created = Create();
        ASSERT_TRUE(created.ok()) << c.name;
        const PelnarClient& client = **created;
        EXPECT_EQ(client.RcClient.GetServiceURL(), c.rcURL) << c.name;
        EXPECT_EQ(client.RmClient.GetServiceURL(), std::string(c.rcURL) + "/v2") << c.name;
        EXPECT_EQ(client.IsTestEnvironment(), c.test) << c.name;
        EXPECT_EQ(client.RcEndpoint(), c.test ? endpoints::RC_TEST_HOST : endpoints::RC_PRODUCTION_HOST) << c.name;
        // Construction always leaves the DNS client at the public production URL, whatever
        // endpoint choice was made.
        EXPECT_EQ(client.DnsClient.GetServiceURL(), endpoints::DNS_PUBLIC_PRODUCTION_URL) << c.name;
    }
}

TEST_F(ApiTest, DnsEndpointChoice) {
    const struct {
        const char* name;
        bool test;
        bool privateEndpoint;
        const char* service;
        const char* apiOverride;  // nullptr: unset
        const char* url;
    } cases[] = {
        {"production public", false, false, "zuz-avaz", nullptr, endpoints::DNS_PUBLIC_PRODUCTION_URL},
        {"production private", false, true, "zuz-avaz", nullptr, endpoints::DNS_PRIVATE_PRODUCTION_URL},
        {"test dev", true, false, "pelnardev", nullptr, endpoints::DNS_DEVELOPMENT_URL},
        {"test public", true, false, "zuz-avaz", nullptr, endpoints::DNS_PUBLIC_TEST_URL},
        {"test private", true, true, "zuz-avaz", nullptr, endpoints::DNS_PRIVATE_TEST_URL},
        {"test unknown service", true, false, "other", nullptr, ""},
        {"override without scheme", true, true, "other", "127.0.0.1:8443", "https://127.0.0.1:8443/v1"},
        {"override with scheme", false, true, "zuz-avaz", "https://dns.local", "https://dns.local/v1"},
        {"override empty", false, false, "zuz-avaz", "", "https:///v1"},
    };
    for (const auto& c : cases) {
        pc.api_endpoint = c.test ? "https://api.test.cloud.example" : "https://cloud.example";
        pc.private_endpoint = c.privateEndpoint;
        if (c.apiOverride) env.Set(endpoints::ENV_API_ENDPOINT, c.apiOverride);
        else env.Unset(endpoints::ENV_API_ENDPOINT);
        auto created = Create();
        ASSERT_TRUE(created.ok()) << c.name;
        // An empty status means SetPelnarEndpoint succeeded, even when it set an empty URL.
        EXPECT_FALSE((*created)->SetPelnarEndpoint(c.service).has_value()) << c.name;
        EXPECT_EQ((*created)->DnsClient.GetServiceURL(), c.url) << c.name;
    }
}

TEST_F(ApiTest, UnknownServiceInTestLeavesDnsCallsFailing) {
    // "stage1" in the endpoint selects the test environment, where an unknown service name leaves
    // the DNS URL empty.
    pc.api_endpoint = "https://api.stage1.example";
    ASSERT_FALSE(Client().SetPelnarEndpoint("something-else").has_value());
    auto zones = Client().ListZones("inst");
    ASSERT_FALSE(zones.ok());
    EXPECT_EQ(zones.error().message, "service URL is empty");
    // The call fails before any request reaches the transport.
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(ApiTest, VpcEndpointOverrideIsReadAtEachCall) {
    EXPECT_FALSE(Client().VpcEndpointOverride().has_value());
    env.Set(endpoints::ENV_VPC_ENDPOINT, "127.0.0.1:9443");
    // The value is read when the method is called, so a variable set after construction still
    // applies.
    EXPECT_EQ(Client().VpcEndpointOverride().value_or(""), "https://127.0.0.1:9443");
}

TEST_F(ApiTest, VpcSettingsHaveBuiltInDefaultsThatVariablesReplace) {
    endpoints::VpcSettings defaults = Client().VpcSettings();
    EXPECT_EQ(defaults.ProductionDomain, endpoints::VPC_PRODUCTION_DOMAIN);
    EXPECT_EQ(defaults.StagingUsSouthEndpoint, endpoints::VPC_STAGING_US_SOUTH_ENDPOINT);
    EXPECT_EQ(defaults.StagingUsEastEndpoint, endpoints::VPC_STAGING_US_EAST_ENDPOINT);
    EXPECT_FALSE(defaults.Redirect.has_value());

    env.Set(endpoints::ENV_VPC_DOMAIN, ".vpc.example");
    // A scheme is added and a trailing slash removed, while a value that already has a scheme
    // keeps its path, as the east endpoint shows.
    env.Set(endpoints::ENV_VPC_STAGING_US_SOUTH_ENDPOINT, "south.example:8443/");
    env.Set(endpoints::ENV_VPC_STAGING_US_EAST_ENDPOINT, "https://east.example/vpc");
    env.Set(endpoints::ENV_VPC_ENDPOINT, "https://127.0.0.1:9443/");
    endpoints::VpcSettings set = Client().VpcSettings();
    EXPECT_EQ(set.ProductionDomain, ".vpc.example");
    EXPECT_EQ(set.StagingUsSouthEndpoint, "https://south.example:8443");
    EXPECT_EQ(set.StagingUsEastEndpoint, "https://east.example/vpc");
    EXPECT_EQ(set.Redirect.value_or(""), "https://127.0.0.1:9443");
}

}  // namespace
}  // namespace plugin::api
