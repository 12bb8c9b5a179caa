/*
 * Drives VpcClient through a fake transport and a fake plugin context: routes are queued with
 * canned answers, and the recorded requests show which URLs and headers were sent. The fixture's
 * default settings yield the production and staging endpoints in the constants below. Tests that
 * need another domain, address or redirect change `settings` before calling Client(). Table tests
 * build a fresh transport per case so request counts start at zero, while fixture tests share
 * `http`, whose requests accumulate across calls.
 */
#include "plugin/commands/permittednetwork/vpc/vpc_client.h"

#include <gtest/gtest.h>

#include "plugin/commands/permittednetwork/vpc/uuid.h"
#include "plugin/testsupport/fake_plugin_context.h"
#include "transport/fake_round_tripper.h"

namespace plugin::commands::permittednetwork::vpc {
namespace {

constexpr const char* kProd = "https://us-south.iaas.cloud.zazuz.net";
// The default staging endpoints, returned as they stand for regions "us-south" and "us-east".
constexpr const char* kStagingSouth = "https://us-south.iaas.test.cloud.zazuz.net";
constexpr const char* kStagingEast = "https://us-east.iaas.test.cloud.zazuz.net";
// A minimal VPC record; the tests check only its name.
constexpr const char* kVpcAnswer = R"({"id":"x","name":"app-vpc","crn":"crn:v1:skyvane:public:is:us-south:a/acc::vpc:x"})";
// The route of the r006-abc lookup, without the query the client appends.
const transport::Route kGetAbc{"GET", std::string(kProd) + "/v1/vpcs/r006-abc"};

class VpcClientTest : public ::testing::Test {
protected:
    // The first token sent; tests that exercise refresh also set pc.refreshed_token or
    // pc.refresh_error.
    VpcClientTest() { pc.iam_token = "Bearer first"; }

    // Built on each call, so changes to `settings` made earlier in a test take effect.
    VpcClient Client() { return VpcClient(http, pc, settings); }
    // at() throws if fewer than i+1 requests were recorded, instead of reading past the end.
    std::string Url(size_t i) const { return http.requests.at(i).url; }

    testsupport::FakePluginContext pc;
    transport::FakeRoundTripper http;
    api::endpoints::VpcSettings settings;
};

TEST(IsUUID, AcceptsTheFourFormsInEitherCase) {
    for (const char* text : {"3a5d7c1e-9b2f-4e8a-a6c4-1f0e2d3c4b5a", "3A5D7C1E-9B2F-4E8A-A6C4-1F0E2D3C4B5A",
                             "{3a5d7c1e-9b2f-4e8a-a6c4-1f0e2d3c4b5a}", "urn:uuid:3a5d7c1e-9b2f-4e8a-a6c4-1f0e2d3c4b5a",
                             "3a5d7c1e9b2f4e8aa6c41f0e2d3c4b5a"}) {
        EXPECT_TRUE(IsUUID(text)) << text;
    }
    // Each rejected text breaks one rule: a length no form has, a non-hex digit, a hyphen out of
    // place, or parentheses where braces are required.
    for (const char* text : {"", "r006-5b2c9e8d-4f1a-4c3b-9d7e-8a6b5c4d3e2f", "3a5d7c1e-9b2f-4e8a-a6c4-1f0e2d3c4b5",
                             "3a5d7c1e-9b2f-4e8a-a6c4-1f0e2d3c4b5g", "3a5d7c1e99b2f-4e8a-a6c4-1f0e2d3c4b5a",
                             "(3a5d7c1e-9b2f-4e8a-a6c4-1f0e2d3c4b5a)", "3a5d7c1e9b2f4e8aa6c41f0e2d3c4b5z"}) {
        EXPECT_FALSE(IsUUID(text)) << text;
    }
}

// getVPC picks generation 1 for a UUID resource and 2 otherwise, builds the endpoint from the
// cloud name and region, and escapes the resource into one path segment. Refused CRNs must send no
// request.
TEST_F(VpcClientTest, GetVPCChoosesGenerationAndEndpointFromTheCrn) {
    const std::string gen1 = "3a5d7c1e-9b2f-4e8a-a6c4-1f0e2d3c4b5a";
    struct Case {
        std::string crn;
        std::string url;    // the request sent; empty when none is
        std::string error;  // empty: the VPC is found
    } cases[] = {
        {"crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-abc",
         std::string(kProd) + "/v1/vpcs/r006-abc?generation=2&version=2019-10-22", ""},
        {"crn:v1:skyvane:public:is:eu-de:a/acc::vpc:" + gen1,
         "https://eu-de.iaas.cloud.zazuz.net/v1/vpcs/" + gen1 + "?generation=1&version=2019-10-22", ""},
        {"crn:v1:skyvane:public:is:jp-tok:a/acc::vpc:{" + gen1 + "}",
         "https://jp-tok.iaas.cloud.zazuz.net/v1/vpcs/%7B" + gen1 + "%7D?generation=1&version=2019-10-22", ""},
        {"crn:v1:staging:public:is:us-south:a/acc::vpc:r134-x",
         std::string(kStagingSouth) + "/v1/vpcs/r134-x?generation=2&version=2019-10-22", ""},
        {"crn:v1:staging:public:is:us-east:a/acc::vpc:3A5D7C1E9B2F4E8AA6C41F0E2D3C4B5A",
         std::string(kStagingEast) + "/v1/vpcs/3A5D7C1E9B2F4E8AA6C41F0E2D3C4B5A?generation=1&version=2019-10-22", ""},
        // A crafted id stays inside its one path segment.
        {"crn:v1:skyvane:public:is:us-south:a/acc::vpc:../../v1/regions?limit=1#x",
         std::string(kProd) + "/v1/vpcs/..%2F..%2Fv1%2Fregions%3Flimit=1%23x?generation=2&version=2019-10-22", ""},
        {"crn:v1:staging:public:is:eu-gb:a/acc::vpc:r1", "", "unknown vpc region"},
        {"", "", "unknown vpc region"},
        // A region that is not a plain host label never becomes part of a host name.
        {"crn:v1:skyvane:public:is:evil.example/#:a/acc::vpc:r1", "", "unknown vpc region"},
        {"crn:v1:skyvane:public:is:us-south:a/acc::vpc", "", "malformed CRN"},
        {"vpc-1", "", "malformed CRN"},
    };
    for (const auto& c : cases) {
        transport::FakeRoundTripper fresh;
        // Refused ids send nothing, so only a lookup gets an answer.
        if (c.error.empty()) fresh.PushJson({"GET", c.url}, 200, kVpcAnswer);
        // A resource in braces still counts as a UUID, so the jp-tok case asks for generation 1
        // while its braces are escaped to %7B and %7D.
        auto vpc = VpcClient(fresh, pc, settings).getVPC(c.crn);
        if (c.error.empty()) {
            ASSERT_TRUE(vpc.ok()) << c.crn << ": " << vpc.error().message;
            EXPECT_EQ(vpc->Name, "app-vpc");
            ASSERT_EQ(fresh.requests.size(), 1u) << c.crn;
            EXPECT_EQ(fresh.requests[0].url, c.url) << c.crn;
        } else {
            ASSERT_FALSE(vpc.ok()) << c.crn;
            EXPECT_EQ(vpc.error().message, c.error) << c.crn;
            // These errors are decided before any request is sent.
            EXPECT_TRUE(fresh.requests.empty()) << c.crn;
        }
    }
}

// The first request carries the initial token in both headers, the 401 triggers one refresh, and
// the retry carries the refreshed token to the same URL.
TEST_F(VpcClientTest, SendsTheHostTokenInBothHeadersAndRetriesOnceAfterARefresh) {
    pc.refreshed_token = "Bearer second";
    http.PushJson(kGetAbc, 401, R"({"errors":[{"message":"expired"}]})");
    http.PushJson(kGetAbc, 200, kVpcAnswer);
    auto vpc = Client().getVPC("crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-abc");
    ASSERT_TRUE(vpc.ok()) << vpc.error().message;
    EXPECT_EQ(pc.refresh_calls, 1);
    ASSERT_EQ(http.requests.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const std::string token = i == 0 ? "Bearer first" : "Bearer second";
        // The expected list also holds the Accept and Content-Type headers, and it is compared
        // whole and in order.
        EXPECT_EQ(http.requests[i].headers, (transport::Headers{{"Authorization", token},
                                                                {"X-Auth-User-Token", token},
                                                                {"Accept", "application/json"},
                                                                {"Content-Type", "application/json"}}));
        EXPECT_EQ(Url(i), Url(0));
    }
}

// When the retry is answered 401 again, that second answer's error is returned without a second
// refresh; a failing refresh returns its own message after the one request.
TEST_F(VpcClientTest, ATokenRefusedTwiceOrARefreshThatFailsEndsTheLookup) {
    pc.refreshed_token = "Bearer second";
    http.PushJson(kGetAbc, 401, R"({"errors":[{"message":"expired"}]})");
    http.PushJson(kGetAbc, 401, R"({"errors":[{"message":"still expired"}]})");
    auto twice = Client().getVPC("crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-abc");
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error().message,
              R"(Error response from server. Status code: 401; message: {"errors":[{"message":"still expired"}]})");
    // Still one refresh: the retry's 401 is not refreshed again.
    EXPECT_EQ(pc.refresh_calls, 1);
    EXPECT_EQ(http.requests.size(), 2u);

    pc.refresh_error = "The refresh token has expired. Please log in again.";
    http.PushJson(kGetAbc, 401, "{}");
    auto refused = Client().getVPC("crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-abc");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "The refresh token has expired. Please log in again.");
    // The shared transport now holds three requests: two from the first lookup and one from the
    // second, whose refresh failed before any retry.
    EXPECT_EQ(http.requests.size(), 3u);
}

// A non-2xx status, an empty body, a JSON array and a field of the wrong type each end the lookup
// with the REST client's message.
TEST_F(VpcClientTest, AnswersThatAreNotAVpcAreErrors) {
    struct Case {
        int status;
        std::string body;
        std::string error;
    } cases[] = {
        {404, "VPC not found", "Error response from server. Status code: 404; message: VPC not found"},
        {200, "", "empty response body"},
        {200, "[1]", "cannot read a JSON array as an object"},
        {200, R"({"name":7})", "error unmarshalling property 'name': expected a string, found number"},
    };
    for (const auto& c : cases) {
        http.Push(kGetAbc, c.status, c.body);
        auto vpc = Client().getVPC("crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-abc");
        ASSERT_FALSE(vpc.ok()) << c.body;
        EXPECT_EQ(vpc.error().message, c.error);
    }
}

// listRegions asks the us-south endpoint of each environment. A failure there stays an error even
// in staging, because the empty-list rule of the VPC lists does not apply.
TEST_F(VpcClientTest, RegionsComeFromTheUsSouthEndpointOfTheEnvironment) {
    http.PushJson({"GET", std::string(kProd) + "/v1/regions"}, 200, R"({"regions":[{"name":"us-south","endpoint":"https://us-south.example","status":"up"},
                                      {"name":"eu-de","endpoint":"https://eu-de.example"}]})");
    auto regions = Client().listRegions(VpcEnvironment::Production);
    ASSERT_TRUE(regions.ok()) << regions.error().message;
    ASSERT_EQ(regions->Regions.size(), 2u);
    EXPECT_EQ(regions->Regions[1].Name, "eu-de");
    // The listed endpoint is returned as given; listRegions does not check it against the VPC
    // domain.
    EXPECT_EQ(regions->Regions[1].Endpoint, "https://eu-de.example");
    EXPECT_EQ(Url(0), std::string(kProd) + "/v1/regions?generation=2&version=2019-10-22");

    http.PushJson({"GET", std::string(kStagingSouth) + "/v1/regions"}, 500, "down");
    auto failed = Client().listRegions(VpcEnvironment::Staging);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, "Error response from server. Status code: 500; message: down");
    // Index 1, because the fixture transport still holds the production request.
    EXPECT_EQ(Url(1), std::string(kStagingSouth) + "/v1/regions?generation=2&version=2019-10-22");
}

// listVPCs appends generation 2 after generation 1 and stops at the first error in production. In
// staging it turns a failed list into an empty one, and it skips generation 2 for the staging
// us-east endpoint only when the environment is staging.
TEST_F(VpcClientTest, VpcListsAreGenerationOneThenTwoWithTheStagingRules) {
    // So that the staging us-east endpoint is a production name as well.
    settings.ProductionDomain = ".cloud.zazuz.net";
    const std::string one = R"({"vpcs":[{"name":"classic","crn":"crn-1"}]})";
    const std::string two = R"({"vpcs":[{"name":"app","crn":"crn-2"},{"name":"data","crn":"crn-3"}]})";
    // Each case lists the queued answers, the VPC names expected in order, how many requests are
    // sent, and the expected error.
    struct Case {
        const char* name;
        VpcEnvironment environment;
        std::string endpoint;
        std::vector<std::pair<int, std::string>> answers;
        std::vector<std::string> names;  // the VPCs listed
        size_t requests;
        std::string error;
    } cases[] = {
        {"production", VpcEnvironment::Production, "https://eu-de.iaas.cloud.zazuz.net", {{200, one}, {200, two}},
         {"classic", "app", "data"}, 2, ""},
        {"production, generation 1 fails", VpcEnvironment::Production, "https://eu-de.iaas.cloud.zazuz.net",
         {{500, "boom"}},
         {}, 1, "Error response from server. Status code: 500; message: boom"},
        {"production, generation 2 fails", VpcEnvironment::Production, "https://eu-de.iaas.cloud.zazuz.net",
         {{200, one}, {200, "<html>"}}, {}, 2,
         "the response body is not JSON: parse error at line 1, column 1: syntax error while parsing value - "
         "invalid literal; last read: '<'"},
        {"staging, failures are empty lists", VpcEnvironment::Staging, kStagingSouth, {{500, "boom"}, {200, two}},
         {"app", "data"}, 2, ""},
        {"staging us-east has no generation 2", VpcEnvironment::Staging, kStagingEast, {{200, one}}, {"classic"}, 1,
         ""},
        {"production us-east endpoint is an ordinary one", VpcEnvironment::Production, kStagingEast,
         {{200, one}, {200, two}}, {"classic", "app", "data"}, 2, ""},
    };
    // Under the ".cloud.zazuz.net" domain set above, every endpoint here passes the production
    // check, kStagingEast included, so the cases differ only in answers and environment.
    for (const auto& c : cases) {
        transport::FakeRoundTripper fresh;
        // Answer i is queued for generation i+1; in cases with one answer, the second request is
        // expected never to be sent.
        for (size_t i = 0; i < c.answers.size(); ++i) {
            fresh.Push({"GET", c.endpoint + "/v1/vpcs?generation=" + std::to_string(i + 1)}, c.answers[i].first,
                       c.answers[i].second);
        }
        auto vpcs = VpcClient(fresh, pc, settings).listVPCs(c.environment, c.endpoint);
        // Checked before indexing, and every case expects at least one request, so requests[0]
        // below exists.
        ASSERT_EQ(fresh.requests.size(), c.requests) << c.name;
        EXPECT_EQ(fresh.requests[0].url, c.endpoint + "/v1/vpcs?generation=1&version=2019-10-22") << c.name;
        if (c.requests > 1) {
            EXPECT_EQ(fresh.requests[1].url, c.endpoint + "/v1/vpcs?generation=2&version=2019-10-22") << c.name;
        }
        if (!c.error.empty()) {
            ASSERT_FALSE(vpcs.ok()) << c.name;
            EXPECT_EQ(vpcs.error().message, c.error) << c.name;
            continue;
        }
        ASSERT_TRUE(vpcs.ok()) << c.name << ": " << vpcs.error().message;
        std::vector<std::string> names;
        for (const auto& vpc : vpcs->Vpcs) names.push_back(vpc.Name);
        EXPECT_EQ(names, c.names) << c.name;
    }
}

// checkRegionEndpoint runs before any request, so a refused endpoint sends nothing and stays an
// error even in staging. Staging allows names under the south endpoint's parent domain plus the
// hosts of both staging endpoints, here including the address 127.0.0.1.
TEST_F(VpcClientTest, ARegionEndpointOutsideTheVpcDomainGetsNoRequest) {
    // An address endpoint gives no parent domain, so only its exact host joins the staging list.
    settings.StagingUsEastEndpoint = "https://127.0.0.1:9443/vpc/us-east";
    const std::string empty = R"({"vpcs":[]})";
    struct Case {
        VpcEnvironment environment;
        std::string endpoint;
        std::string domain;  // named in the refusal; empty: the lists are read
    } cases[] = {
        {VpcEnvironment::Production, "https://eu-de.iaas.cloud.zazuz.net:8443/v", ""},
        {VpcEnvironment::Production, "http://eu-de.iaas.cloud.zazuz.net", "iaas.cloud.zazuz.net"},
        {VpcEnvironment::Production, "https://evil.example", "iaas.cloud.zazuz.net"},
        {VpcEnvironment::Production, "https://eu-de.iaas.test.cloud.zazuz.net", "iaas.cloud.zazuz.net"},
        {VpcEnvironment::Staging, "https://eu-gb.iaas.test.cloud.zazuz.net", ""},
        {VpcEnvironment::Staging, "https://127.0.0.1:9443/vpc/us-east", ""},
        // Staging takes a failed list for an empty one; a refusal stays an error.
        {VpcEnvironment::Staging, "https://evil.example", "iaas.test.cloud.zazuz.net"},
        {VpcEnvironment::Staging, "https://eu-gb.iaas.cloud.zazuz.net", "iaas.test.cloud.zazuz.net"},
    };
    for (const auto& c : cases) {
        transport::FakeRoundTripper fresh;
        // Accepted cases queue answers for both generations; refused ones queue none, so any
        // request would show in fresh.requests.
        if (c.domain.empty()) {
            fresh.Push({"GET", c.endpoint + "/v1/vpcs?generation=1"}, 200, empty);
            // listGen2VPCs sends nothing for the staging us-east endpoint, so no second answer is
            // queued for it.
            if (c.endpoint != settings.StagingUsEastEndpoint) fresh.Push({"GET", c.endpoint + "/v1/vpcs?generation=2"}, 200, empty);
        }
        auto vpcs = VpcClient(fresh, pc, settings).listVPCs(c.environment, c.endpoint);
        if (c.domain.empty()) {
            EXPECT_TRUE(vpcs.ok()) << c.endpoint << ": " << vpcs.error().message;
            continue;
        }
        ASSERT_FALSE(vpcs.ok()) << c.endpoint;
        // The refusal names the first non-empty allowed domain: the production domain, or in
        // staging the south endpoint's parent.
        EXPECT_EQ(vpcs.error().message, "The region list gives the VPC endpoint \"" + c.endpoint +
                                            "\", which is not an https:// address under " + c.domain +
                                            ": the token is not sent there. Nothing was sent.");
        EXPECT_TRUE(fresh.requests.empty()) << c.endpoint;
    }

    // With the redirect, the endpoint's scheme and host are never used: only its path goes.
    settings.Redirect = "https://127.0.0.1:9443";
    // The endpoint's path /vpc/eu-de is kept after the redirect base, and the http scheme is not
    // refused because the check is skipped.
    http.Push({"GET", "https://127.0.0.1:9443/vpc/eu-de/v1/vpcs?generation=1"}, 200, empty);
    http.Push({"GET", "https://127.0.0.1:9443/vpc/eu-de/v1/vpcs?generation=2"}, 200, empty);
    ASSERT_TRUE(Client().listVPCs(VpcEnvironment::Production, "http://elsewhere.example/vpc/eu-de").ok());
}

// With a redirect, every request (regions, VPC lists and a CRN lookup) keeps only its path and
// query on the redirect base.
TEST_F(VpcClientTest, TheRedirectReplacesSchemeHostAndPortOfEveryRequest) {
    settings.Redirect = "https://127.0.0.1:9443";
    settings.StagingUsEastEndpoint = "https://127.0.0.1:9443/vpc/us-east";
    const std::string redirect = "https://127.0.0.1:9443";
    http.Push({"GET", redirect + "/v1/regions"}, 200, R"({"regions":[]})");
    http.Push({"GET", redirect + "/vpc/eu-gb/v1/vpcs?generation=1"}, 200, R"({"vpcs":[]})");
    http.Push({"GET", redirect + "/vpc/eu-gb/v1/vpcs?generation=2"}, 200, R"({"vpcs":[]})");
    http.Push({"GET", redirect + "/v1/vpcs/r006-abc"}, 200, kVpcAnswer);
    http.Push({"GET", redirect + "/vpc/us-east/v1/vpcs?generation=1"}, 200, R"({"vpcs":[]})");
    // One client serves all the calls, so the recorded URLs below come in call order.
    VpcClient client = Client();
    ASSERT_TRUE(client.listRegions(VpcEnvironment::Production).ok());
    ASSERT_TRUE(client.listVPCs(VpcEnvironment::Production, "https://eu-gb.example/vpc/eu-gb").ok());
    // kProd has no path of its own, so the lookup path follows the redirect base directly.
    ASSERT_TRUE(client.getVPC("crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-abc").ok());
    // The staging rule compares the region endpoint as listed, before the redirect.
    ASSERT_TRUE(client.listVPCs(VpcEnvironment::Staging, "https://127.0.0.1:9443/vpc/us-east").ok());
    std::vector<std::string> urls;
    for (const auto& request : http.requests) urls.push_back(request.url);
    // Five URLs in all: the staging us-east list sends generation 1 only.
    EXPECT_EQ(urls, (std::vector<std::string>{
                        "https://127.0.0.1:9443/v1/regions?generation=2&version=2019-10-22",
                        "https://127.0.0.1:9443/vpc/eu-gb/v1/vpcs?generation=1&version=2019-10-22",
                        "https://127.0.0.1:9443/vpc/eu-gb/v1/vpcs?generation=2&version=2019-10-22",
                        "https://127.0.0.1:9443/v1/vpcs/r006-abc?generation=2&version=2019-10-22",
                        "https://127.0.0.1:9443/vpc/us-east/v1/vpcs?generation=1&version=2019-10-22",
                    }));
}

}  // namespace
}  // namespace plugin::commands::permittednetwork::vpc
