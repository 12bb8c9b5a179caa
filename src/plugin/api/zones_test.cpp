/*
 * Drives PelnarClient's zone and permitted-network calls against the fake HTTP layer of ApiTest.
 * Each case queues a canned response with http.PushJson for a method and an instance path, calls
 * the client, and then checks three things: the recorded request (http.requests, Body(n) for the
 * nth body), the URL it went to, and the model built from the response. Several cases queue and
 * check more than one call, so the request indices count up across the case.
 */
#include "plugin/api/api_test_fixture.h"

namespace plugin::api {
namespace {

using nlohmann::json;
using testing::ApiTest;

// The exact URL expected for the zone collection of instance "inst". Compared whole, so any added
// query parameter or path segment fails the check.
constexpr const char* kZones = "https://api.dns-svcs.cloud.zazuz.net/v1/instances/inst/dnszones";

TEST_F(ApiTest, CreateZoneAlwaysSendsTheThreeFields) {
    // The reply has an unknown "extra" key and no description. The first must be ignored, and the
    // second must come out as an empty string in the model's JSON.
    http.PushJson(OnInst("POST", "/dnszones"), 200, R"({"id":"z1","name":"example.com","state":"pending_network_add","extra":true})");
    auto zone = Client().CreateZone("inst", "example.com", "", "");
    ASSERT_TRUE(zone.ok()) << zone.error().message;
    // Empty description and label are still sent, because CreateZone sets all three fields
    // unconditionally.
    EXPECT_EQ(Body(0), (json{{"description", ""}, {"label", ""}, {"name", "example.com"}}));
    EXPECT_EQ(http.requests[0].url, kZones);
    EXPECT_EQ(zone->ID, "z1");
    EXPECT_EQ(zone->State, "pending_network_add");
    EXPECT_EQ(zone->ToJson()["description"], "");  // left out by the service, shown empty
}

TEST_F(ApiTest, UpdateZoneSendsOnlyTheGivenFields) {
    http.PushJson(OnInst("PATCH", "/dnszones/z1"), 200, R"({"id":"z1","label":"blue","description":"kept"})");
    // Description unset and label set: only "label" may appear in the body.
    auto zone = Client().UpdateZone("inst", "z1", std::nullopt, std::string("blue"));
    ASSERT_TRUE(zone.ok());
    EXPECT_EQ(Body(0), (json{{"label", "blue"}}));
    EXPECT_EQ(zone->Description, "kept");

    http.PushJson(OnInst("PATCH", "/dnszones/z1"), 200, R"({"id":"z1"})");
    // An empty but present description must be sent, unlike the unset one above.
    ASSERT_TRUE(Client().UpdateZone("inst", "z1", std::string(""), std::nullopt).ok());
    EXPECT_EQ(Body(1), (json{{"description", ""}}));
}

TEST_F(ApiTest, ZoneIdentifiersStayInOnePathSegment) {
    // Percent-encoding keeps "/", "?" and "#" inside the zone id. This way "../a?b#c" cannot leave
    // its path segment or start a query or fragment.
    http.PushJson(OnInst("GET", "/dnszones/..%2Fa%3Fb%23c"), 200, R"({"id":"x"})");
    ASSERT_TRUE(Client().GetZone("inst", "../a?b#c").ok());
    EXPECT_EQ(http.requests[0].url, std::string(kZones) + "/..%2Fa%3Fb%23c");
}

TEST_F(ApiTest, ListZonesKeepsOrderAndRemoteErrorsStayUnchanged) {
    // The service lists "b" before "a". The client must keep that order, not sort by id.
    http.PushJson(OnInst("GET", "/dnszones"), 200, R"({"dnszones":[{"id":"b","name":"b.com"},{"id":"a"}],"offset":0,"limit":200})");
    auto zones = Client().ListZones("inst");
    ASSERT_TRUE(zones.ok());
    ASSERT_EQ(zones->Items.size(), 2u);
    EXPECT_EQ(zones->Items[0].Name, "b.com");
    EXPECT_EQ(zones->Items[1].ID, "a");
    EXPECT_EQ(http.requests[0].url, kZones);  // no offset or limit

    // The message from the service's error list must reach the caller word for word.
    http.PushJson(OnInst("GET", "/dnszones/nope"), 404, R"({"errors":[{"code":"not_found","message":"DNS zone not found"}]})");
    auto missing = Client().GetZone("inst", "nope");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "DNS zone not found");

    http.PushJson(OnInst("DELETE", "/dnszones/z1"), 204, "");
    // An empty status from DeleteZone means success on a 204 with no body.
    EXPECT_FALSE(Client().DeleteZone("inst", "z1").has_value());
    EXPECT_EQ(http.requests.back().method, "DELETE");
}

TEST_F(ApiTest, PermittedNetworks) {
    // The VPC CRN is nested under "permitted_network" in both the request and the reply.
    http.PushJson(OnInst("POST", "/dnszones/z1/permitted_networks"), 200, R"({"id":"pn1","type":"vpc","state":"ACTIVE","permitted_network":{"vpc_crn":"crn:vpc"}})");
    auto created = Client().CreatePermittedNetwork("inst", "z1", "crn:vpc", "vpc");
    ASSERT_TRUE(created.ok()) << created.error().message;
    EXPECT_EQ(Body(0), (json{{"permitted_network", {{"vpc_crn", "crn:vpc"}}}, {"type", "vpc"}}));
    EXPECT_EQ(created->VpcCrn(), "crn:vpc");
    EXPECT_EQ(created->VpcName, "");
    EXPECT_EQ(created->State, "ACTIVE");

    // One item has no "permitted_network" and one has an empty object. Both must list fine and
    // give an empty VpcCrn.
    http.PushJson(OnInst("GET", "/dnszones/z1/permitted_networks"), 200, R"({"permitted_networks":[{"id":"pn1"},{"id":"pn2","permitted_network":{}}]})");
    auto listed = Client().ListPermittedNetworks("inst", "z1");
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed->Items.size(), 2u);
    EXPECT_EQ(listed->Items[1].ID, "pn2");
    EXPECT_EQ(listed->Items[1].VpcCrn(), "");

    // A 202 reply with a removal state still counts as a successful delete.
    http.PushJson(OnInst("DELETE", "/dnszones/z1/permitted_networks/pn1"), 202, R"({"id":"pn1","state":"REMOVAL_IN_PROGRESS"})");
    EXPECT_FALSE(Client().DeletePermittedNetwork("inst", "z1", "pn1").has_value());
}

}  // namespace
}  // namespace plugin::api
