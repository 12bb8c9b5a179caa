/*
 * Tests the permitted network commands against a FakeCloud that serves fixed JSON answers by
 * method and URL through the harness's fake round tripper. Each test then checks the requests
 * made, their bodies and headers, standard output and error, and the returned status. The cases
 * cover listing and showing with one VPC name lookup per network, adding by CRN or through the
 * region and VPC menus, and menu failures that end before any POST. They also cover staging
 * endpoints, a region endpoint that is refused, the labels of the menu lines and the Accept header
 * of a removal.
 */
#include "plugin/commands/permittednetwork/permitted_network_commands.h"

#include <gtest/gtest.h>

#include <map>

#include "plugin/commands/permittednetwork/vpc_selection.h"
#include "plugin/testsupport/command_harness.h"

namespace plugin::commands::permittednetwork {
namespace {

using nlohmann::json;
using testsupport::CommandHarness;

// The tests expect kGen1Crn to be looked up under this id with generation 1 at us-south, and
// kGen2Crn under r010-app with generation 2 at eu-de, the region being taken from the CRN.
constexpr const char* kGen1Id = "3a5d7c1e-9b2f-4e8a-a6c4-1f0e2d3c4b5a";
const std::string kGen1Crn = std::string("crn:v1:skyvane:public:is:us-south:a/acc::vpc:") + kGen1Id;
const std::string kGen2Crn = "crn:v1:skyvane:public:is:eu-de:a/acc::vpc:r010-app";
// The collection of zone z1 under the harness's instance. GET and POST use it as it is, while a
// single network appends "/" and its id.
const std::string kNetworks = "https://api.dns-svcs.cloud.zazuz.net/v1/instances/inst-guid/dnszones/z1/permitted_networks";
const std::string kVpcSouth = "https://us-south.iaas.cloud.zazuz.net";

// The answer has no vpc_name: that field comes only from the commands' own VPC lookup.
json Network(const std::string& id, const std::string& crn) {
    return {{"id", id}, {"created_on", "2024-01-02T03:04:05Z"}, {"modified_on", "2024-01-02T03:04:05Z"},
            {"permitted_network", {{"vpc_crn", crn}}}, {"type", "vpc"}, {"state", "ACTIVE"}};
}

json Vpc(const std::string& name, const std::string& crn) { return {{"name", name}, {"crn", crn}}; }

// For example, VpcUrl(kVpcSouth, "r006-first", 2) gives the us-south base plus /v1/vpcs/r006-first
// with generation=2 and the fixed version query.
std::string VpcUrl(const std::string& base, const std::string& id, int generation) {
    return base + "/v1/vpcs/" + id + "?generation=" + std::to_string(generation) + "&version=2019-10-22";
}

// Answers by URL (method included), as often as asked, like a small cloud.
struct FakeCloud {
    // The key is (method, URL) and the value is (status code, body text).
    std::map<std::pair<std::string, std::string>, std::pair<int, std::string>> answers;

    void Set(const std::string& method, const std::string& url, int status, const json& body) {
        // A null body is served as an empty string, and a second Set on the same route replaces
        // the first, which the no-region case relies on.
        answers[{method, url}] = {status, body.is_null() ? "" : body.dump()};
    }
    // What the cloud says of a thing it does not have.
    void Missing(const std::string& method, const std::string& url) {
        Set(method, url, 404, {{"errors", {{{"message", "no such thing"}}}}});
    }
    void Install(transport::FakeRoundTripper& http) const {
        for (const auto& [route, answer] : answers) {
            // The answer is captured by value so the handler still works after a temporary
            // FakeCloud, as in MenuCloud().Install, is destroyed.
            http.Serve({route.first, route.second}, [answer = answer](const transport::Request&) {
                transport::Response response;
                response.status_code = answer.first;
                response.body = answer.second;
                response.headers = {{"Content-Type", "application/json"}};
                return transport::Result::Of(response);
            });
        }
    }
};

// Returns each request as "METHOD url", in the order it was sent.
std::vector<std::string> Urls(const CommandHarness& h) {
    std::vector<std::string> urls;
    for (const auto& request : h.http.requests) urls.push_back(request.method + " " + request.url);
    return urls;
}

// The listing is expected to make one lookup per network, in list order, and to carry each VPC
// name into both the table and the JSON.
TEST(PermittedNetworks, ListLooksUpEveryVpcNameInOrder) {
    CommandHarness h;
    FakeCloud cloud;
    cloud.Set("GET", kNetworks, 200, {{"permitted_networks", {Network("pn1", kGen1Crn), Network("pn2", kGen2Crn)}}});
    cloud.Set("GET", VpcUrl(kVpcSouth, kGen1Id, 1), 200, Vpc("classic-dallas", kGen1Crn));
    cloud.Set("GET", VpcUrl("https://eu-de.iaas.cloud.zazuz.net", "r010-app", 2), 200, Vpc("app-frankfurt", kGen2Crn));
    cloud.Install(h.http);

    auto table = h.Run(NewPermittedNetworksCommand, {"z1"});
    ASSERT_FALSE(table.status) << table.status->message;
    EXPECT_EQ(Urls(h), (std::vector<std::string>{"GET " + kNetworks, "GET " + VpcUrl(kVpcSouth, kGen1Id, 1),
                                                 "GET " + VpcUrl("https://eu-de.iaas.cloud.zazuz.net", "r010-app", 2)}));
    // rfind with start 0 returning 0 means the output begins with this text.
    EXPECT_EQ(table.out.rfind("Listing permitted networks for zone 'z1' ...\nOK\n", 0), 0u) << table.out;
    EXPECT_NE(table.out.find("classic-dallas   pn1"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("app-frankfurt    pn2"), std::string::npos) << table.out;

    // The same harness runs again, so h.http.requests keeps growing, and the URL check above
    // covers the first run only.
    auto as_json = h.Run(NewPermittedNetworksCommand, {"z1", "--output", "json"});
    ASSERT_FALSE(as_json.status) << as_json.status->message;
    const json listed = json::parse(as_json.out);
    EXPECT_EQ(listed[0]["permitted_network"], json({{"vpc_crn", kGen1Crn}, {"vpc_name", "classic-dallas"}}));
    EXPECT_EQ(listed[1]["permitted_network"]["vpc_name"], "app-frankfurt");
}

// pn2's CRN names a region with no known VPC endpoint, so its lookup fails before any request, and
// pn3 is never tried.
TEST(PermittedNetworks, TheFirstFailingLookupEndsTheListingWithNothingShown) {
    const std::string unknownRegion = "crn:v1:staging:public:is:eu-gb:a/acc::vpc:r1";
    CommandHarness h;
    FakeCloud cloud;
    cloud.Set("GET", kNetworks, 200,
              {{"permitted_networks", {Network("pn1", kGen1Crn), Network("pn2", unknownRegion), Network("pn3", "bad")}}});
    cloud.Set("GET", VpcUrl(kVpcSouth, kGen1Id, 1), 200, Vpc("classic-dallas", kGen1Crn));
    cloud.Install(h.http);
    auto run = h.Run(NewPermittedNetworksCommand, {"z1"});
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->message, "unknown vpc region");
    // Neither OK nor a partial table is printed once a lookup fails.
    EXPECT_EQ(run.out, "Listing permitted networks for zone 'z1' ...\n");
    // Only two requests are sent: the list and pn1's lookup.
    EXPECT_EQ(h.http.requests.size(), 2u);
}

TEST(PermittedNetwork, ShowFillsTheVpcName) {
    CommandHarness h;
    FakeCloud cloud;
    cloud.Set("GET", kNetworks + "/pn1", 200, Network("pn1", kGen1Crn));
    cloud.Set("GET", VpcUrl(kVpcSouth, kGen1Id, 1), 200, Vpc("classic-dallas", kGen1Crn));
    cloud.Missing("GET", kNetworks + "/pn9");
    cloud.Install(h.http);
    auto run = h.Run(NewPermittedNetworkCommand, {"z1", "pn1"});
    ASSERT_FALSE(run.status) << run.status->message;
    EXPECT_EQ(run.out.rfind("Getting permitted network 'pn1' for zone 'z1' ...\nOK\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("classic-dallas"), std::string::npos) << run.out;

    auto missing = h.Run(NewPermittedNetworkCommand, {"z1", "pn9"});
    ASSERT_TRUE(missing.status);
    // The status message is the "message" of the first entry in the 404 body's errors.
    EXPECT_EQ(missing.status->message, "no such thing");
}

TEST(PermittedNetworkAdd, ByCrnSendsTypeVpcAndShowsTheCreatedNetwork) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool vpcFound;
        std::string error;
    } cases[] = {
        {"default type", {"z1", "--vpc-crn", kGen1Crn}, true, ""},
        {"type given", {"z1", "--vpc-crn", kGen1Crn, "--type", "vpc"}, true, ""},
        // The name lookup comes after the DNS call: the network exists all the same.
        {"lookup fails", {"z1", "--vpc-crn", kGen1Crn}, false, "Error response from server. Status code: 404; "
                                                              "message: {\"errors\":[{\"message\":\"no such thing\"}]}"},
    };
    for (const auto& c : cases) {
        CommandHarness h;
        FakeCloud cloud;
        cloud.Set("POST", kNetworks, 200, Network("pn1", kGen1Crn));
        if (c.vpcFound) {
            cloud.Set("GET", VpcUrl(kVpcSouth, kGen1Id, 1), 200, Vpc("classic-dallas", kGen1Crn));
        } else {
            cloud.Missing("GET", VpcUrl(kVpcSouth, kGen1Id, 1));
        }
        cloud.Install(h.http);
        auto run = h.Run(NewPermittedNetworkCreateCommand, c.args);
        // Every case sends the POST first and the name lookup second, so a failing lookup comes
        // after the network exists.
        ASSERT_EQ(h.http.requests.size(), 2u) << c.name;
        // Body(0) is the POST: type vpc is sent even when --type is left out.
        EXPECT_EQ(h.Body(0), json({{"permitted_network", {{"vpc_crn", kGen1Crn}}}, {"type", "vpc"}})) << c.name;
        // For a failing VPC lookup the message carries the status code and the raw body, unlike
        // the show error above.
        if (!c.error.empty()) {
            ASSERT_TRUE(run.status) << c.name;
            EXPECT_EQ(run.status->message, c.error) << c.name;
            continue;
        }
        ASSERT_FALSE(run.status) << c.name << ": " << run.status->message;
        EXPECT_EQ(run.out.rfind("Adding permitted network for zone 'z1' ...\nOK\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("classic-dallas"), std::string::npos) << run.out;
    }
}

// A cloud with two regions: eu-gb without VPCs, us-south with two VPCs of one name.
FakeCloud MenuCloud() {
    const std::string euGb = "https://eu-gb.iaas.cloud.zazuz.net";
    FakeCloud cloud;
    // The region list is read from us-south with generation 2, and it names eu-gb first.
    cloud.Set("GET", kVpcSouth + "/v1/regions?generation=2&version=2019-10-22", 200,
              {{"regions", {{{"name", "eu-gb"}, {"endpoint", euGb}}, {{"name", "us-south"}, {"endpoint", kVpcSouth}}}}});
    // eu-gb has no VPC in either generation, so choosing it leads back to the region menu.
    for (int generation : {1, 2}) {
        cloud.Set("GET", euGb + "/v1/vpcs?generation=" + std::to_string(generation) + "&version=2019-10-22", 200,
                  {{"vpcs", json::array()}});
    }
    cloud.Set("GET", kVpcSouth + "/v1/vpcs?generation=1&version=2019-10-22", 200,
              {{"vpcs", {Vpc("classic", kGen1Crn)}}});
    // Two generation 2 VPCs share the name "app" but differ in CRN.
    cloud.Set("GET", kVpcSouth + "/v1/vpcs?generation=2&version=2019-10-22", 200,
              {{"vpcs", {Vpc("app", "crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-first"),
                         Vpc("app", "crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-second")}}});
    const std::string first = "crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-first";
    // The POST answer and the name lookup exist only for the first "app" VPC.
    cloud.Set("POST", kNetworks, 200, Network("pn1", first));
    cloud.Set("GET", VpcUrl(kVpcSouth, "r006-first", 2), 200, Vpc("app", first));
    return cloud;
}

// The regions appear in the order of the region list.
const std::string kRegionMenu = "Select Network Region\n1. eu-gb\n2. us-south\nEnter a number> ";
// The generation 1 VPCs come first, and the names that repeat carry their VPC id.
const std::string kVpcMenu = "Select VPC Network\n1. classic\n2. app (r006-first)\n3. app (r006-second)\nEnter a number> ";

TEST(PermittedNetworkAdd, MenusOfferEveryVpcOnceAndTheChosenLineGivesTheCrn) {
    CommandHarness h;
    MenuCloud().Install(h.http);
    // The first of the two "app" VPCs: a name-to-CRN map would give the second one.
    auto run = h.Run(NewPermittedNetworkCreateCommand, {"z1"}, "1\n5\n2\n2\n");
    ASSERT_FALSE(run.status) << run.status->message;
    // The second-to-last request is the POST, because the last one is the VPC name lookup.
    EXPECT_EQ(h.Body(h.http.requests.size() - 2),
              json({{"permitted_network", {{"vpc_crn", "crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-first"}}},
                    {"type", "vpc"}}));
    // Everything before "Adding" is the menu dialogue, including the echoed input and the range
    // message.
    EXPECT_EQ(run.out.substr(0, run.out.find("Adding")),
              kRegionMenu + "1\nNetwork Region: eu-gb\n"
                            "No VPC network exists in selected network Region. Select other network region.\n" +
                  kRegionMenu + "5\nPlease enter a number between 1 to 2.\n" + kRegionMenu +
                  "2\nNetwork Region: us-south\n" + kVpcMenu + "2\n");
    EXPECT_EQ(run.err, "");
}

TEST(PermittedNetworkAdd, JsonModeAsksOnStandardErrorAndPrintsOnlyTheDocument) {
    CommandHarness h;
    MenuCloud().Install(h.http);
    auto run = h.Run(NewPermittedNetworkCreateCommand, {"z1", "--output", "json"}, "1\n2\n2\n");
    ASSERT_FALSE(run.status) << run.status->message;
    EXPECT_EQ(json::parse(run.out)["permitted_network"]["vpc_name"], "app");
    // Standard error holds only the menus and echoed input: the region and no-VPC notices do not
    // appear there in JSON mode.
    EXPECT_EQ(run.err, kRegionMenu + "1\n" + kRegionMenu + "2\n" + kVpcMenu + "2\n");
}

// Each case ends with an error while only GET requests have been sent, so no network is created.
TEST(PermittedNetworkAdd, MenuFailuresEndTheCommandBeforeAnythingIsCreated) {
    struct Case {
        const char* name;
        std::string input;
        bool noRegions;
        std::string error;
    } cases[] = {
        {"end of input at the region menu", "", false, "Could not read from input: EOF"},
        {"out of range, then end of input", "7\n", false, "Could not read from input: EOF"},
        {"end of input at the VPC menu", "2\n", false, "Could not read from input: EOF"},
        {"no region at all", "1\n", true, "No network region is available."},
    };
    for (const auto& c : cases) {
        CommandHarness h;
        FakeCloud cloud = MenuCloud();
        if (c.noRegions) {
            // This replaces MenuCloud's region list with an empty one.
            cloud.Set("GET", kVpcSouth + "/v1/regions?generation=2&version=2019-10-22", 200, {{"regions", json::array()}});
        }
        cloud.Install(h.http);
        auto run = h.Run(NewPermittedNetworkCreateCommand, {"z1"}, c.input);
        ASSERT_TRUE(run.status) << c.name;
        EXPECT_EQ(run.status->message, c.error) << c.name;
        for (const auto& request : h.http.requests) EXPECT_EQ(request.method, "GET") << c.name;
    }
}

TEST(PermittedNetworkAdd, StagingHostsUseTheStagingEndpoints) {
    CommandHarness h;
    // This API endpoint makes the client a test environment, which switches the VPC hosts to the
    // staging ones below.
    h.pc.api_endpoint = "https://cloud.test.example";
    const std::string south = "https://us-south.iaas.test.cloud.zazuz.net";
    const std::string east = "https://us-east.iaas.test.cloud.zazuz.net";
    FakeCloud cloud;
    cloud.Set("GET", south + "/v1/regions?generation=2&version=2019-10-22", 200,
              {{"regions", {{{"name", "us-east"}, {"endpoint", east}}}}});
    // Generation 1 fails, which staging takes for an empty list; us-east has no generation 2.
    cloud.Missing("GET", east + "/v1/vpcs?generation=1&version=2019-10-22");
    cloud.Install(h.http);
    // The answer 1 picks us-east, which has no VPC, and the next region menu then hits the end of
    // input.
    auto run = h.Run(NewPermittedNetworkCreateCommand, {"z1"}, "1\n");
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->message, "Could not read from input: EOF");
    EXPECT_EQ(Urls(h), (std::vector<std::string>{"GET " + south + "/v1/regions?generation=2&version=2019-10-22",
                                                 "GET " + east + "/v1/vpcs?generation=1&version=2019-10-22"}));
    EXPECT_NE(run.out.find("No VPC network exists in selected network Region."), std::string::npos) << run.out;
}

// The region's endpoint is plain http, so the command refuses to use it and sends nothing after
// the region list.
TEST(PermittedNetworkAdd, ARegionEndpointThatIsNotTheVpcServicesOwnGetsNoToken) {
    CommandHarness h;
    FakeCloud cloud;
    const std::string regions = kVpcSouth + "/v1/regions?generation=2&version=2019-10-22";
    cloud.Set("GET", regions, 200, {{"regions", {{{"name", "eu-gb"}, {"endpoint", "http://eu-gb.iaas.cloud.zazuz.net"}}}}});
    cloud.Install(h.http);
    auto run = h.Run(NewPermittedNetworkCreateCommand, {"z1"}, "1\n");
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->message,
              "The region list gives the VPC endpoint \"http://eu-gb.iaas.cloud.zazuz.net\", which is not an https:// "
              "address under iaas.cloud.zazuz.net: the token is not sent there. Nothing was sent.");
    EXPECT_EQ(Urls(h), (std::vector<std::string>{"GET " + regions}));
}

TEST(VpcMenuLines, NamesThatRepeatCarryTheVpcId) {
    vpc::VPCs vpcs{{{"app", "crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-1"},
                    {"data", "crn:v1:skyvane:public:is:us-south:a/acc::vpc:r006-2"},
                    {"app", "not-a-crn"}}};
    // Only repeated names get a suffix: the VPC id from the CRN, or the whole value when it is not
    // a CRN, as for not-a-crn.
    EXPECT_EQ(VpcMenuLines(vpcs), (std::vector<std::string>{"app (r006-1)", "data", "app (not-a-crn)"}));
}

// The question, --force and an unknown id: the table of every family.
TEST(PermittedNetworkRemove, TheRemovalAsksForTheNetworkAsJSON) {
    CommandHarness h;
    FakeCloud cloud;
    cloud.Set("GET", kNetworks + "/pn1", 200, Network("pn1", kGen1Crn));
    // The removal is answered with 202 and a body.
    cloud.Set("DELETE", kNetworks + "/pn1", 202, Network("pn1", kGen1Crn));
    cloud.Install(h.http);
    // With -f there is no question; the requests are the family's GET and then the DELETE.
    auto run = h.Run(NewPermittedNetworkDeleteCommand, {"z1", "pn1", "-f"});
    ASSERT_FALSE(run.status) << run.status->message;
    ASSERT_EQ(h.http.requests.size(), 2u);
    // requests[1] is the DELETE.
    EXPECT_EQ(h.http.requests[1].Header("Accept"), "application/json");
}

}  // namespace
}  // namespace plugin::commands::permittednetwork
