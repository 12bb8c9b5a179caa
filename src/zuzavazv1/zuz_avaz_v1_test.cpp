/*
 * Tests the DNS Services client against a fake round tripper that answers each request from canned
 * replies keyed by method and path, and records every request it is sent. The fixture builds one
 * client per test, aimed at a test base URL with bearer token "t". Reply hands the fake an answer,
 * and Sent reads the last recorded request. Most tests call one operation and then check both what
 * went on the wire (URL escaping, body, headers, paging query) and how the answer decoded. The
 * last two tests call the JSON reader and writer directly on the input records.
 */
#include "zuzavazv1/zuz_avaz_v1.h"

#include <gtest/gtest.h>

#include "transport/fake_round_tripper.h"

namespace zuzavazv1 {
namespace {

class ZuzAvazV1Test : public ::testing::Test {
protected:
    // ASSERT_TRUE ends SetUp when New fails and prints its error. New returns a Result rather than
    // a client, so the built client is moved into the optional.
    void SetUp() override {
        auto c = ZuzAvazV1::New({"", "https://dns.example.test/v1", std::make_shared<core::BearerTokenAuthenticator>("t")},
                                fake);
        ASSERT_TRUE(c) << c.error().message;
        client.emplace(std::move(*c));
    }
    // A route is the method plus the path as sent, including any query string, so a reply only
    // fits a request with exactly that path.
    void Reply(transport::Route route, int status, const std::string& body) { fake.PushJson(std::move(route), status, body); }
    // Several tests make more than one call, so each check of Sent must come right after its own
    // call.
    const transport::Request& Sent() { return fake.requests.back(); }

    transport::FakeRoundTripper fake;
    // Held in an optional because ZuzAvazV1 can only be made through New; its constructor is
    // private.
    std::optional<ZuzAvazV1> client;
};

// Must equal the URL given in SetUp; routes passed to Reply repeat only its "/v1" path part.
constexpr const char* kBase = "https://dns.example.test/v1";

// An empty URL option keeps the default endpoint, and a URL wrapped in braces makes New fail with
// the message below.
TEST_F(ZuzAvazV1Test, DefaultUrlAndUrlOption) {
    auto c = ZuzAvazV1::New({"", "", std::make_shared<core::BearerTokenAuthenticator>("t")}, fake);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetServiceURL(), kDefaultServiceURL);
    EXPECT_EQ(ZuzAvazV1::New({"", "{bad}", std::make_shared<core::BearerTokenAuthenticator>("t")}, fake)
                  .error()
                  .message,
              "The URL property is invalid. Please remove any surrounding {, }, or \" characters.");
}

TEST_F(ZuzAvazV1Test, CreateZoneOnTheWire) {
    // The slash in InstanceID "inst/1" is escaped as %2F in the path. The reply's unknown member
    // "future" does not stop decoding.
    Reply({"POST", "/v1/instances/inst%2F1/dnszones"}, 200, R"({"id":"z1","name":"example.com","description":"","state":"PENDING_NETWORK_ADD","future":{"x":1}})");
    CreateDnszoneOptions o;
    o.InstanceID = "inst/1";
    o.Name = "example.com";
    // An empty string is still a set value, so "description":"" appears in the body; only unset
    // members are left out.
    o.Description = "";
    o.Label = "a<b>&c";
    o.XCorrelationID = "corr-7";
    auto r = client->CreateDnszone(&o);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r.Result->ID, "z1");
    EXPECT_EQ(r.Result->Description, "");
    // The request set a Label but the reply has none, so the result is read from the answer alone.
    EXPECT_FALSE(r.Result->Label);
    EXPECT_EQ(r.Response->StatusCode, 200);

    const auto& req = Sent();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.url, std::string(kBase) + "/instances/inst%2F1/dnszones");
    EXPECT_EQ(req.body, "{\"description\":\"\",\"label\":\"a\\u003cb\\u003e\\u0026c\",\"name\":\"example.com\"}\n");
    EXPECT_EQ(req.Header("Accept"), "application/json");
    EXPECT_EQ(req.Header("Content-Type"), "application/json");
    EXPECT_EQ(req.Header("X-Correlation-ID"), "corr-7");
    EXPECT_EQ(req.Header("Authorization"), "Bearer t");
    // rfind at position 0 tests for a prefix, because the rest of the User-Agent depends on the
    // machine.
    EXPECT_EQ(req.Header("User-Agent").rfind("zuzavaz-dns-sdk/0.12.3 (lang=c++; arch=", 0), 0u);
}

TEST_F(ZuzAvazV1Test, ListsSendPagingOnlyWhenSetAndReadEnvelopes) {
    // The query puts limit before offset even though the options set Offset first.
    Reply({"GET", "/v1/instances/i/dnszones/z/resource_records?limit=100&offset=200"}, 200, R"({"resource_records":[{"id":"r1","type":"MX","ttl":300,"rdata":{"preference":10,"exchange":"mail.example.com"}}],
                  "offset":200,"limit":100,"total_count":201,"first":{"href":"https://f"},"next":null})");
    ListResourceRecordsOptions o;
    o.InstanceID = "i";
    o.DnszoneID = "z";
    o.Offset = 200;
    o.Limit = 100;
    auto r = client->ListResourceRecords(&o);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(Sent().url, std::string(kBase) + "/instances/i/dnszones/z/resource_records?limit=100&offset=200");
    // A GET carries no body and no Content-Type header.
    EXPECT_EQ(Sent().body, "");
    EXPECT_EQ(Sent().Header("Content-Type"), "");
    const auto& rec = r.Result->ResourceRecords->at(0);
    EXPECT_EQ(rec.TTL, 300);
    // Rdata stays raw JSON, so preference 10 stays a number and is not turned into a string.
    EXPECT_EQ((*rec.Rdata)["preference"], 10);
    EXPECT_TRUE((*rec.Rdata)["preference"].is_number());
    EXPECT_EQ((*rec.Rdata)["exchange"], "mail.example.com");
    EXPECT_EQ(r.Result->TotalCount, 201);
    EXPECT_EQ(r.Result->First->Href, "https://f");
    // "next": null decodes as unset, the same as a missing "next" below.
    EXPECT_FALSE(r.Result->Next);

    // With Offset and Limit unset, no query string is sent.
    Reply({"GET", "/v1/instances/i/dnszones"}, 200, R"({"dnszones":[],"offset":0,"limit":200,"total_count":0})");
    ListDnszonesOptions z;
    z.InstanceID = "i";
    auto zr = client->ListDnszones(&z);
    ASSERT_TRUE(zr.ok());
    EXPECT_EQ(Sent().url, std::string(kBase) + "/instances/i/dnszones");
    EXPECT_TRUE(zr.Result->Dnszones->empty());
    EXPECT_FALSE(zr.Result->Next);

    // The monitors envelope reports count and total_count rather than offset and limit, and each
    // header value is a list of strings.
    Reply({"GET", "/v1/instances/i/monitors"}, 200, R"({"monitors":[{"id":"m1","port":80,"headers":[{"name":"Host","value":["a"]}]}],"count":1,"total_count":3,"next":{"href":"https://n"}})");
    ListMonitorsOptions m;
    m.InstanceID = "i";
    auto mr = client->ListMonitors(&m);
    ASSERT_TRUE(mr.ok()) << mr.message();
    EXPECT_EQ(mr.Result->Count, 1);
    EXPECT_EQ(mr.Result->TotalCount, 3);
    EXPECT_EQ(mr.Result->Next->Href, "https://n");
    EXPECT_EQ(mr.Result->Monitors->at(0).Headers->at(0).Value->at(0), "a");
}

TEST_F(ZuzAvazV1Test, ResourceRecordBodies) {
    Reply({"POST", "/v1/instances/i/dnszones/z/resource_records"}, 200, R"({"id":"r1"})");
    CreateResourceRecordOptions c;
    c.InstanceID = "i";
    c.DnszoneID = "z";
    c.Name = "www";
    c.Type = "MX";
    // A TTL of 0 is sent ("ttl":0), so zero counts as set.
    c.TTL = 0;
    c.Rdata = nlohmann::json{{"preference", 10}, {"exchange", "mail.example.com"}};
    ASSERT_TRUE(client->CreateResourceRecord(&c).ok());
    EXPECT_EQ(Sent().body,
              "{\"name\":\"www\",\"rdata\":{\"exchange\":\"mail.example.com\",\"preference\":10},\"ttl\":0,\"type\":\"MX\"}\n");

    Reply({"PUT", "/v1/instances/i/dnszones/z/resource_records/r1"}, 200, R"({"id":"r1"})");
    UpdateResourceRecordOptions u;
    u.InstanceID = "i";
    u.DnszoneID = "z";
    u.RecordID = "r1";
    // An empty Name is still sent as "name":"".
    u.Name = "";
    u.TTL = 60;
    u.Rdata = nlohmann::json{{"port", 443}, {"priority", 1}, {"target", "t.example.com"}, {"weight", 5}};
    u.Service = "_sip";
    u.Protocol = "_udp";
    ASSERT_TRUE(client->UpdateResourceRecord(&u).ok());
    EXPECT_EQ(Sent().method, "PUT");
    EXPECT_EQ(Sent().url, std::string(kBase) + "/instances/i/dnszones/z/resource_records/r1");
    EXPECT_EQ(Sent().body,
              "{\"name\":\"\",\"protocol\":\"_udp\",\"rdata\":{\"port\":443,\"priority\":1,\"target\":\"t.example.com\","
              "\"weight\":5},\"service\":\"_sip\",\"ttl\":60}\n");
}

TEST_F(ZuzAvazV1Test, DeletesReadNoBodyExceptPermittedNetwork) {
    // Push rather than PushJson: a delete that returns Nothing never parses the body, so garbage
    // is harmless, no Accept header is sent and Response holds no Result.
    fake.Push({"DELETE", "/v1/instances/i/dnszones/z"}, 204, "garbage that is never read");
    DeleteDnszoneOptions d;
    d.InstanceID = "i";
    d.DnszoneID = "z";
    auto r = client->DeleteDnszone(&d);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(Sent().method, "DELETE");
    EXPECT_EQ(Sent().Header("Accept"), "");
    EXPECT_FALSE(r.Response->Result);

    // Unlike the other deletes, DeletePermittedNetwork returns the record, so it sends Accept and
    // decodes the reply.
    Reply({"DELETE", "/v1/instances/i/dnszones/z/permitted_networks/pn1"}, 200, R"({"id":"pn1","permitted_network":{"vpc_crn":"crn:v1:x"},"type":"vpc","state":"REMOVAL_IN_PROGRESS"})");
    DeletePermittedNetworkOptions p;
    p.InstanceID = "i";
    p.DnszoneID = "z";
    p.PermittedNetworkID = "pn1";
    auto pr = client->DeletePermittedNetwork(&p);
    ASSERT_TRUE(pr.ok()) << pr.message();
    EXPECT_EQ(Sent().Header("Accept"), "application/json");
    EXPECT_EQ(pr.Result->Network->VpcCrn, "crn:v1:x");
}

TEST_F(ZuzAvazV1Test, PermittedNetworkCreateBody) {
    Reply({"POST", "/v1/instances/i/dnszones/z/permitted_networks"}, 200, R"({"id":"pn1"})");
    CreatePermittedNetworkOptions o;
    o.InstanceID = "i";
    o.DnszoneID = "z";
    o.Type = "vpc";
    o.Network = PermittedNetworkVpc{"crn:v1:skyvane:public:is:us-south:a/1::vpc:r006"};
    ASSERT_TRUE(client->CreatePermittedNetwork(&o).ok());
    EXPECT_EQ(Sent().body,
              "{\"permitted_network\":{\"vpc_crn\":\"crn:v1:skyvane:public:is:us-south:a/1::vpc:r006\"},\"type\":\"vpc\"}\n");
}

TEST_F(ZuzAvazV1Test, LoadBalancingBodies) {
    Reply({"POST", "/v1/instances/i/monitors"}, 200, R"({"id":"m1"})");
    CreateMonitorOptions m;
    m.InstanceID = "i";
    m.Name = "hc";
    m.Description = "";
    // Header entries with an unset name or value are written with null for that member instead of
    // dropping it.
    m.HealthcheckHeaders = std::vector<HealthcheckHeader>{{"Host", std::nullopt}, {std::nullopt, std::vector<std::string>{"v"}}};
    ASSERT_TRUE(client->CreateMonitor(&m).ok());
    EXPECT_EQ(Sent().body,
              "{\"description\":\"\",\"headers\":[{\"name\":\"Host\",\"value\":null},{\"name\":null,\"value\":[\"v\"]}],"
              "\"name\":\"hc\"}\n");

    Reply({"PUT", "/v1/instances/i/pools/p1"}, 200, R"({"id":"p1"})");
    UpdatePoolOptions p;
    p.InstanceID = "i";
    p.PoolID = "p1";
    // An empty subnet list is still sent as [].
    p.HealthcheckSubnets = std::vector<std::string>{};
    // The unset second member of the origin is left out, and origin members keep their declared
    // order (name, address, enabled) rather than alphabetical order.
    p.Origins = std::vector<OriginInput>{{"o1", std::nullopt, "10.0.0.1", true}};
    ASSERT_TRUE(client->UpdatePool(&p).ok());
    EXPECT_EQ(Sent().method, "PUT");
    EXPECT_EQ(Sent().url, std::string(kBase) + "/instances/i/pools/p1");
    EXPECT_EQ(Sent().body,
              "{\"healthcheck_subnets\":[],\"origins\":[{\"name\":\"o1\",\"address\":\"10.0.0.1\",\"enabled\":true}]}\n");

    Reply({"POST", "/v1/instances/i/pools"}, 200, R"({"id":"p2"})");
    CreatePoolOptions absent;
    absent.InstanceID = "i";
    absent.Name = "pool";
    ASSERT_TRUE(client->CreatePool(&absent).ok());
    // Only Name was set, so the body holds nothing else.
    EXPECT_EQ(Sent().body, "{\"name\":\"pool\"}\n");

    Reply({"POST", "/v1/instances/i/dnszones/z/load_balancers"}, 200, R"({"id":"lb1"})");
    CreateLoadBalancerOptions lb;
    lb.InstanceID = "i";
    lb.DnszoneID = "z";
    lb.TTL = 60;
    lb.DefaultPools = std::vector<std::string>{"p1", "p2"};
    // In an availability-zone item, an empty pools list is left out, while a non-empty one is
    // written.
    lb.AzPools = std::vector<LoadBalancerAzPoolsItem>{{"us-south-1", std::vector<std::string>{}},
                                                      {"us-south-2", std::vector<std::string>{"p1"}}};
    ASSERT_TRUE(client->CreateLoadBalancer(&lb).ok());
    EXPECT_EQ(Sent().url, std::string(kBase) + "/instances/i/dnszones/z/load_balancers");
    EXPECT_EQ(Sent().body,
              "{\"az_pools\":[{\"availability_zone\":\"us-south-1\"},{\"availability_zone\":\"us-south-2\",\"pools\":[\"p1\"]}],"
              "\"default_pools\":[\"p1\",\"p2\"],\"ttl\":60}\n");
}

TEST_F(ZuzAvazV1Test, OptionsAreCheckedBeforeAnythingIsSent) {
    // A null options pointer fails with "<operation>Options cannot be nil" before anything else is
    // done.
    EXPECT_EQ(client->GetDnszone(nullptr).message(), "getDnszoneOptions cannot be nil");
    EXPECT_EQ(client->CreateMonitor(nullptr).message(), "createMonitorOptions cannot be nil");
    EXPECT_EQ(client->DeleteLoadBalancer(nullptr).message(), "deleteLoadBalancerOptions cannot be nil");
    GetPermittedNetworkOptions g;
    g.InstanceID = "i";
    g.DnszoneID = "z";
    auto r = client->GetPermittedNetwork(&g);
    // A missing required ID fails validation with a message naming the field and the options type,
    // and no Response is attached.
    EXPECT_EQ(r.message(),
              "getPermittedNetworkOptions failed validation:\n"
              "field 'PermittedNetworkID' of GetPermittedNetworkOptions is required and must not be empty");
    EXPECT_FALSE(r.Response);
    ListLoadBalancersOptions l;
    l.InstanceID = "i";
    // ListLoadBalancers also needs DnszoneID, which is left unset here.
    EXPECT_FALSE(client->ListLoadBalancers(&l).ok());
    // None of the failures above reached the transport.
    EXPECT_TRUE(fake.requests.empty());
}

TEST_F(ZuzAvazV1Test, ServiceErrorsAndMalformedRecords) {
    // The first message in the service's "errors" list becomes the outcome's message. Response
    // still carries the 404, but Result stays unset.
    Reply({"GET", "/v1/instances/i/dnszones/nope"}, 404, R"({"errors":[{"code":"not_found","message":"Zone not found"}],"trace":"t"})");
    GetDnszoneOptions g;
    g.InstanceID = "i";
    g.DnszoneID = "nope";
    auto r = client->GetDnszone(&g);
    EXPECT_EQ(r.message(), "Zone not found");
    EXPECT_EQ(r.Response->StatusCode, 404);
    EXPECT_FALSE(r.Result);

    // A string where a boolean belongs fails the whole record. The message traces the path Pool,
    // then origins, then enabled, and Response is kept.
    Reply({"GET", "/v1/instances/i/pools/p"}, 200, R"({"id":"p","origins":[{"name":"o","enabled":"yes"}]})");
    GetPoolOptions p;
    p.InstanceID = "i";
    p.PoolID = "p";
    auto pr = client->GetPool(&p);
    EXPECT_EQ(pr.message(),
              "error unmarshalling Pool: error unmarshalling property 'origins' as Origin: "
              "error unmarshalling property 'enabled': expected a boolean, found string");
    EXPECT_FALSE(pr.Result);
    EXPECT_TRUE(pr.Response);

    // A JSON array where an object is expected fails before any member is read.
    Reply({"GET", "/v1/instances/i/dnszones/nope"}, 200, R"([{"id":"z"}])");
    EXPECT_EQ(client->GetDnszone(&g).message(),
              "An error occurred while unmarshalling the response body: cannot read a JSON array as an object");

    // SetServiceURL reports no error for an empty URL; the next call then fails before sending
    // with "service URL is empty".
    ASSERT_FALSE(client->SetServiceURL(""));
    EXPECT_EQ(client->GetDnszone(&g).message(), "service URL is empty");
}

TEST(ReadInputTest, MembersMatchByNameExactFirstThenIgnoringCase) {
    PoolInput p;
    // "name" matches exactly and wins over "Name"; "ENABLED" and the nested "NAME" match ignoring
    // case; "id" and "health" are not PoolInput members and are dropped.
    auto j = nlohmann::json::parse(R"({"Name":"upper","name":"exact","ENABLED":true,"id":"dropped",
        "health":"dropped","origins":[{"NAME":"o","address":"a","health":true}],"healthcheck_subnets":[]})");
    ASSERT_FALSE(core::json::Read(j, p, core::json::Dialect::kApi));
    EXPECT_EQ(p.Name, "exact");
    EXPECT_EQ(p.Enabled, true);
    EXPECT_EQ(p.Origins->at(0).Name, "o");
    EXPECT_TRUE(p.HealthcheckSubnets->empty());
    // Pool members are written alphabetically, origin members in declared order, and the origin's
    // unset enabled is left out.
    EXPECT_EQ(core::json::Write(p).dump(), R"({"enabled":true,"healthcheck_subnets":[],"name":"exact","origins":[{"name":"o","address":"a"}]})");

    MonitorInput m;
    // A quoted "80" is not taken as an integer, and the error names the property.
    EXPECT_EQ(core::json::Read(nlohmann::json::parse(R"({"port":"80"})"), m, core::json::Dialect::kApi)->message,
              "error unmarshalling property 'port': expected an integer, found string");
    LoadBalancerInput lb;
    // Case-insensitive matching also applies inside items of a nested list.
    ASSERT_FALSE(core::json::Read(nlohmann::json::parse(R"({"az_pools":[{"Availability_Zone":"z","pools":["p"]}]})"), lb,
                                  core::json::Dialect::kApi));
    EXPECT_EQ(lb.AzPools->at(0).AvailabilityZone, "z");
}

// Request bodies: set members only, an unset header member as null, an
// empty pool list left out.
TEST(RecordJsonTest, BodiesFollowEachMembersOmissionRule) {
    CreatePermittedNetworkOptions pn;
    pn.Network = PermittedNetworkVpc{};
    // An unset vpc_crn inside a set network is written as null, not left out.
    EXPECT_EQ(core::json::Write(pn).dump(), R"({"permitted_network":{"vpc_crn":null}})");
    MonitorInput m;
    m.HealthcheckHeaders = std::vector<HealthcheckHeader>{HealthcheckHeader{std::string("Host"), std::nullopt}};
    // A port of 0 is set, so it is written.
    m.Port = 0;
    EXPECT_EQ(core::json::Write(m).dump(), R"({"headers":[{"name":"Host","value":null}],"port":0})");
    LoadBalancerInput lb;
    lb.AzPools = std::vector<LoadBalancerAzPoolsItem>{LoadBalancerAzPoolsItem{std::string("z"), std::vector<std::string>{}}};
    EXPECT_EQ(core::json::Write(lb).dump(), R"({"az_pools":[{"availability_zone":"z"}]})");
}

}  // namespace
}  // namespace zuzavazv1
