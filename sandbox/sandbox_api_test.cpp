// The sandbox's APIs driven in-process: tokens, validation, paging, zone
// state, error bodies, injected faults and the rate limit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <zlib.h>

#include "sandbox/sandbox_app.h"
#include "sandbox/state_store.h"

namespace sandbox {
namespace {

using nlohmann::json;

// Plan id sent for every instance the tests create; an unknown plan id is refused with 400, as the
// error-shape test shows.
constexpr const char* kProdPlan = "2c8fa097-d7c2-4df2-b53e-2efb7874cdf7";
// A VPC CRN the sandbox accepts as a permitted network; a CRN it does not know gets 400 in the
// zone-state test.
constexpr const char* kGen2Vpc =
    "crn:v1:skyvane:public:is:us-south:a/5a1e4c9b2f3d4e6a8b7c0d1e2f3a4b5c::vpc:r006-5b2c9e8d-4f1a-4c3b-9d7e-8a6b5c4d3e2f";

// Keeps the parsed body next to the raw response, so tests can check headers, the transport action
// and bodies that are not JSON.
struct Answer {
    int status = 0;
    json body;
    ApiResponse raw;
};

class SandboxApiTest : public ::testing::Test {
protected:
    // The app's clock reads now_, so a test moves time by changing that field. The members are
    // declared store_, now_, app_, so both exist before app_ is built; the store is opened
    // afterwards, in the body, before any request is handled.
    SandboxApiTest() : app_(store_, "admin-secret", {}, [this]() { return now_; }) {
        std::string error;
        EXPECT_TRUE(store_.Open(error)) << error;
    }

    // A caller-given Authorization header wins over the stored bearer token, which lets tests send
    // Basic or foreign credentials. Parsing never throws: an empty body leaves body null, and text
    // that is not JSON leaves a discarded value.
    Answer Call(const std::string& method, const std::string& target, const std::string& body = {},
                HeaderMap headers = {}) {
        if (!token_.empty() && !headers.count("Authorization")) headers["Authorization"] = "Bearer " + token_;
        ApiRequest req = MakeRequest(method, target, body, headers);
        Answer a;
        a.raw = app_.Handle(req);
        a.status = a.raw.status;
        if (!a.raw.body.empty()) a.body = json::parse(a.raw.body, nullptr, false);
        return a;
    }

    // Logs in through the admin-only route and keeps the access token for later calls; the whole
    // grant is returned for its refresh token, resource group and account.
    json Login(const std::string& account = {}) {
        Answer a = Call("POST", "/_sandbox/login", json{{"account", account}}.dump(),
                        {{"X-Sandbox-Admin-Token", "admin-secret"}});
        EXPECT_EQ(a.status, 200) << a.raw.body;
        token_ = a.body.value("access_token", "");
        return a.body;
    }

    // Logs in again with the default account, replacing any earlier token, and creates an instance
    // in that grant's resource group; returns its guid, or an empty string when creation failed.
    std::string CreateInstance() {
        const json grant = Login();
        Answer a = Call("POST", "/v2/resource_instances",
                        json{{"name", "dns-1"}, {"target", "t"}, {"resource_plan_id", kProdPlan},
                             {"resource_group", grant["resource_group"]["id"]}}
                            .dump());
        EXPECT_EQ(a.status, 201) << a.raw.body;
        return a.body.value("guid", "");
    }

    // Zone creation answers 200 rather than 201; the id is empty when it fails.
    std::string CreateZone(const std::string& instance, const std::string& name = "example.com") {
        Answer a = Call("POST", "/v1/instances/" + instance + "/dnszones", json{{"name", name}}.dump());
        EXPECT_EQ(a.status, 200) << a.raw.body;
        return a.body.value("id", "");
    }

    StateStore store_;
    // Fixed start time; tests add to it to expire tokens and refresh tokens.
    std::int64_t now_ = 1700000000;
    SandboxApp app_;
    std::string token_;
};

TEST_F(SandboxApiTest, IssuedTokenWorksUntilItExpiresAndRefreshIssuesANewPair) {
    const json grant = Login();
    EXPECT_EQ(grant["token_type"], "Bearer");
    EXPECT_EQ(grant["expiration"], now_ + 3600);
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 200);

    // Advancing by exactly the 3600-second lifetime already gets the token refused, so the
    // expiration second itself counts as expired.
    now_ += 3600;
    Answer expired = Call("GET", "/v2/resource_groups");
    EXPECT_EQ(expired.status, 401);
    EXPECT_FALSE(expired.body.value("message", "").empty());

    // The refresh is a form body with the client's Basic credentials; Call keeps that header
    // instead of adding the bearer token.
    const std::string form = "grant_type=refresh_token&response_type=zazuz_iam&refresh_token=" +
                             grant["refresh_token"].get<std::string>();
    Answer refreshed = Call("POST", "/identity/token", form, {{"Authorization", "Basic Yng6Yng="}});
    ASSERT_EQ(refreshed.status, 200) << refreshed.raw.body;
    // A refresh hands out a refresh token different from the one it consumed.
    EXPECT_NE(refreshed.body["refresh_token"], grant["refresh_token"]);
    for (const char* key : {"access_token", "token_type", "scope", "expiration", "uaa_token", "ims_user_id"}) {
        EXPECT_TRUE(refreshed.body.contains(key)) << key;
    }
    token_ = refreshed.body["access_token"];
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 200);
}

TEST_F(SandboxApiTest, BadRefreshRequestsGetTheIamErrorObject) {
    const json grant = Login();
    const std::string refresh = grant["refresh_token"];
    // Time advances cumulatively across the cases, so only the last one, 31 days after login,
    // meets an expired refresh token; the other three fail for an unknown token, missing client
    // credentials and an unsupported grant type.
    struct Case {
        std::string form;
        HeaderMap headers;
        std::int64_t advance;
        int status;
        std::string code;
    } cases[] = {
        {"grant_type=refresh_token&refresh_token=nonsense", {{"Authorization", "Basic Yng6Yng="}}, 0, 400, "SVNIM0407E"},
        {"grant_type=refresh_token&refresh_token=" + refresh, {}, 0, 401, "SVNIM0103E"},
        {"grant_type=password", {{"Authorization", "Basic Yng6Yng="}}, 0, 400, "SVNIM0104E"},
        {"grant_type=refresh_token&refresh_token=" + refresh, {{"Authorization", "Basic Yng6Yng="}}, 31 * 86400, 400,
         "SVNIM0408E"},
    };
    for (const auto& c : cases) {
        now_ += c.advance;
        // Clearing the token keeps Call from adding a bearer header, so the second case really
        // sends no Authorization at all.
        token_.clear();
        Answer a = Call("POST", "/identity/token", c.form, c.headers);
        EXPECT_EQ(a.status, c.status) << c.form;
        // Identity errors use errorCode and errorMessage at the top level, unlike the errors array
        // of the DNS API.
        EXPECT_EQ(a.body.value("errorCode", ""), c.code) << c.form;
        EXPECT_FALSE(a.body.value("errorMessage", "").empty());
    }
}

TEST_F(SandboxApiTest, RevokedAndForeignTokensAreRefused) {
    Login();
    // A token the sandbox never issued is refused even while the stored one is still valid.
    EXPECT_EQ(Call("GET", "/v2/resource_groups", {}, {{"Authorization", "Bearer made.up.token"}}).status, 401);
    Answer revoke = Call("POST", "/_sandbox/tokens/revoke", "{}", {{"X-Sandbox-Admin-Token", "admin-secret"}});
    // Exactly the one token from Login is revoked.
    EXPECT_EQ(revoke.body["revoked"], 1);
    // After revocation the VPC API answers in its own error shape, with a code in the errors
    // array.
    Answer vpc = Call("GET", "/v1/regions?version=2019-10-22&generation=2");
    EXPECT_EQ(vpc.status, 401);
    EXPECT_EQ(vpc.body["errors"][0]["code"], "not_authorized");
    EXPECT_EQ(Call("GET", "/_sandbox/requests", {}, {{"X-Sandbox-Admin-Token", "wrong"}}).status, 401);
}

TEST_F(SandboxApiTest, RecordDataIsCheckedPerType) {
    const std::string instance = CreateInstance();
    const std::string zone = CreateZone(instance);
    // The cases share one zone and run in order, so the last two meet the A record named a from
    // the first case: both a CNAME beside it and an identical A record conflict with 409. Among
    // the rest, the type is case-sensitive, an IPv6 address is refused for A, a TTL of 59 or a TTL
    // given as a string is refused, and SRV needs a service.
    struct Case {
        json body;
        int status;
    } cases[] = {
        {{{"name", "a"}, {"type", "A"}, {"rdata", {{"ip", "10.0.0.1"}}}}, 200},
        {{{"name", "a2"}, {"type", "A"}, {"rdata", {{"ip", "10.0.0.300"}}}}, 400},
        {{{"name", "a3"}, {"type", "A"}, {"rdata", {{"ip", "fe80::1"}}}}, 400},
        {{{"name", "v6"}, {"type", "AAAA"}, {"rdata", {{"ip", "2001:db8::1"}}}}, 200},
        {{{"name", "c"}, {"type", "CNAME"}, {"rdata", {{"cname", "a.example.com"}}}}, 200},
        {{{"name", "c2"}, {"type", "CNAME"}, {"rdata", {{"cname", "bad host!"}}}}, 400},
        {{{"name", "m"}, {"type", "MX"}, {"rdata", {{"exchange", "mail.example.com"}, {"preference", 10}}}}, 200},
        {{{"name", "m2"}, {"type", "MX"}, {"rdata", {{"exchange", "mail.example.com"}, {"preference", "10"}}}}, 400},
        {{{"name", "m3"}, {"type", "MX"}, {"rdata", {{"exchange", "mail.example.com"}, {"preference", 70000}}}}, 400},
        {{{"name", "s"}, {"type", "SRV"}, {"service", "_sip"}, {"protocol", "udp"},
          {"rdata", {{"port", 5060}, {"priority", 1}, {"weight", 2}, {"target", "sip.example.com"}}}}, 200},
        {{{"name", "s2"}, {"type", "SRV"}, {"protocol", "udp"},
          {"rdata", {{"port", 5060}, {"priority", 1}, {"weight", 2}, {"target", "sip.example.com"}}}}, 400},
        {{{"name", "t"}, {"type", "TXT"}, {"rdata", {{"text", "v=spf1 -all"}}}}, 200},
        {{{"name", "t2"}, {"type", "TXT"}, {"rdata", {{"text", ""}}}}, 400},
        {{{"name", "p"}, {"type", "PTR"}, {"rdata", {{"ptrdname", "a.example.com"}}}}, 200},
        {{{"name", "x"}, {"type", "a"}, {"rdata", {{"ip", "10.0.0.1"}}}}, 400},
        {{{"name", "ttl"}, {"type", "A"}, {"ttl", 59}, {"rdata", {{"ip", "10.0.0.1"}}}}, 400},
        {{{"name", "ttl2"}, {"type", "A"}, {"ttl", "900"}, {"rdata", {{"ip", "10.0.0.1"}}}}, 400},
        {{{"name", "nordata"}, {"type", "A"}}, 400},
        {{{"name", "a"}, {"type", "CNAME"}, {"rdata", {{"cname", "x.example.com"}}}}, 409},
        {{{"name", "a"}, {"type", "A"}, {"rdata", {{"ip", "10.0.0.1"}}}}, 409},
    };
    const std::string path = "/v1/instances/" + instance + "/dnszones/" + zone + "/resource_records";
    for (const auto& c : cases) {
        Answer a = Call("POST", path, c.body.dump());
        EXPECT_EQ(a.status, c.status) << c.body.dump() << " -> " << a.raw.body;
        if (a.status == 200) {
            const std::string id = a.body["id"];
            // A record id starts with its type before the first colon, and names come back with
            // the zone appended.
            EXPECT_EQ(id.substr(0, id.find(':')), c.body["type"]);
            EXPECT_EQ(a.body["name"], c.body["name"].get<std::string>() + ".example.com");
        } else {
            // Every refusal carries a message in the first entry of errors.
            EXPECT_FALSE(a.body["errors"][0].value("message", "").empty());
        }
    }
}

TEST_F(SandboxApiTest, RecordUpdateKeepsTypeAndPtrOnlyChangesTtl) {
    const std::string instance = CreateInstance();
    const std::string zone = CreateZone(instance);
    const std::string path = "/v1/instances/" + instance + "/dnszones/" + zone + "/resource_records";
    const std::string a_id = Call("POST", path, R"({"name":"a","type":"A","rdata":{"ip":"10.0.0.1"}})").body["id"];
    const std::string ptr_id =
        Call("POST", path, R"({"name":"p","type":"PTR","rdata":{"ptrdname":"a.example.com"}})").body["id"];
    // One update may change the name, rdata and ttl of an A record together.
    Answer updated = Call("PUT", path + "/" + a_id, R"({"name":"b","rdata":{"ip":"10.0.0.2"},"ttl":300})");
    ASSERT_EQ(updated.status, 200) << updated.raw.body;
    EXPECT_EQ(updated.body["name"], "b.example.com");
    EXPECT_EQ(updated.body["rdata"]["ip"], "10.0.0.2");
    EXPECT_EQ(updated.body["ttl"], 300);
    // rdata of another type is refused, so an update cannot change the record's type.
    EXPECT_EQ(Call("PUT", path + "/" + a_id, R"({"rdata":{"cname":"x.example.com"}})").status, 400);
    // A PTR record accepts a TTL change alone; adding a name makes it 400.
    EXPECT_EQ(Call("PUT", path + "/" + ptr_id, R"({"ttl":600})").status, 200);
    EXPECT_EQ(Call("PUT", path + "/" + ptr_id, R"({"name":"q","ttl":600})").status, 400);
    EXPECT_EQ(Call("DELETE", path + "/" + a_id).status, 204);
    EXPECT_EQ(Call("GET", path + "/" + a_id).status, 404);
}

TEST_F(SandboxApiTest, ListsArePagedWithOffsetLimitAndHrefs) {
    const std::string instance = CreateInstance();
    const std::string zone = CreateZone(instance);
    const std::string path = "/v1/instances/" + instance + "/dnszones/" + zone + "/resource_records";
    // Five records h0 to h4, created in this order; the list keeps that order.
    for (int i = 0; i < 5; ++i) {
        Call("POST", path, json{{"name", "h" + std::to_string(i)}, {"type", "A"}, {"rdata", {{"ip", "10.0.0.1"}}}}.dump());
    }
    // Offset 2 with limit 2 yields h2 and h3; first drops the offset and next moves it to 2 + 2 =
    // 4. The record list reports total_count but no count.
    Answer middle = Call("GET", path + "?offset=2&limit=2");
    ASSERT_EQ(middle.status, 200);
    EXPECT_EQ(middle.body["resource_records"].size(), 2u);
    EXPECT_EQ(middle.body["resource_records"][0]["name"], "h2.example.com");
    EXPECT_EQ(middle.body["offset"], 2);
    EXPECT_EQ(middle.body["limit"], 2);
    EXPECT_EQ(middle.body["total_count"], 5);
    EXPECT_FALSE(middle.body.contains("count"));
    EXPECT_EQ(middle.body["first"]["href"], "https://127.0.0.1:0" + path + "?limit=2");
    EXPECT_EQ(middle.body["next"]["href"], "https://127.0.0.1:0" + path + "?offset=4&limit=2");
    // From offset 4 only h4 is left, and with nothing after it next is left out.
    Answer last = Call("GET", path + "?offset=4&limit=2");
    EXPECT_EQ(last.body["resource_records"].size(), 1u);
    EXPECT_FALSE(last.body.contains("next"));
    // A limit of 0 or 1001, a negative offset and a non-numeric limit are each refused.
    for (const char* bad : {"?limit=0", "?limit=1001", "?offset=-1", "?limit=ten"}) {
        EXPECT_EQ(Call("GET", path + bad).status, 400) << bad;
    }
    // Unlike the record list, the monitor list carries count, here 0 for an instance with none.
    Answer monitors = Call("GET", "/v1/instances/" + instance + "/monitors");
    EXPECT_EQ(monitors.body["count"], 0);
    EXPECT_EQ(monitors.body["total_count"], 0);
}

TEST_F(SandboxApiTest, ZoneBecomesActiveWithItsFirstPermittedNetwork) {
    const std::string instance = CreateInstance();
    const std::string zone = CreateZone(instance);
    const std::string zone_path = "/v1/instances/" + instance + "/dnszones/" + zone;
    // A new zone waits for its first permitted network.
    EXPECT_EQ(Call("GET", zone_path).body["state"], "PENDING_NETWORK_ADD");
    const json network = {{"type", "vpc"}, {"permitted_network", {{"vpc_crn", kGen2Vpc}}}};
    Answer added = Call("POST", zone_path + "/permitted_networks", network.dump());
    ASSERT_EQ(added.status, 200) << added.raw.body;
    EXPECT_EQ(Call("GET", zone_path).body["state"], "ACTIVE");
    // Adding the same VPC again conflicts; a VPC the sandbox does not know is refused.
    EXPECT_EQ(Call("POST", zone_path + "/permitted_networks", network.dump()).status, 409);
    json unknown = network;
    unknown["permitted_network"]["vpc_crn"] = "crn:v1:skyvane:public:is:us-south:a/x::vpc:nope";
    EXPECT_EQ(Call("POST", zone_path + "/permitted_networks", unknown.dump()).status, 400);
    // Removal answers 202 with the removed network, and without it the zone goes back to waiting.
    Answer removed = Call("DELETE", zone_path + "/permitted_networks/" + added.body["id"].get<std::string>());
    EXPECT_EQ(removed.status, 202);
    EXPECT_EQ(removed.body["permitted_network"]["vpc_crn"], kGen2Vpc);
    EXPECT_EQ(Call("GET", zone_path).body["state"], "PENDING_NETWORK_ADD");
}

TEST_F(SandboxApiTest, ErrorsHaveTheShapeTheClientsRead) {
    const std::string instance = CreateInstance();
    CreateZone(instance);
    // Zone names are compared ignoring case, so EXAMPLE.com clashes with example.com; DNS errors
    // carry a code and a trace.
    Answer duplicate = Call("POST", "/v1/instances/" + instance + "/dnszones", R"({"name":"EXAMPLE.com"})");
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_EQ(duplicate.body["errors"][0]["code"], "zone_name_conflict");
    EXPECT_TRUE(duplicate.body.contains("trace"));
    // An unknown zone and an instance outside the caller's account both give 404.
    EXPECT_EQ(Call("GET", "/v1/instances/" + instance + "/dnszones/none").status, 404);
    EXPECT_EQ(Call("GET", "/v1/instances/not-mine/dnszones").status, 404);
    // A body that is a JSON array, or a name that is not a string, is refused.
    EXPECT_EQ(Call("POST", "/v1/instances/" + instance + "/dnszones", "[1,2]").status, 400);
    EXPECT_EQ(Call("POST", "/v1/instances/" + instance + "/dnszones", R"({"name":5})").status, 400);
    Answer plan = Call("POST", "/v2/resource_instances",
                       R"({"name":"x","target":"t","resource_group":"g","resource_plan_id":"no-such-plan"})");
    EXPECT_EQ(plan.status, 400);
    // Resource controller errors carry a top-level message naming the bad plan id.
    EXPECT_NE(plan.body.value("message", "").find("no-such-plan"), std::string::npos);
    EXPECT_EQ(Call("GET", "/v9/nothing").status, 404);
}

TEST_F(SandboxApiTest, InstancesAreListedPageByPageThroughNextUrl) {
    const json grant = Login();
    // Three instances in one resource group, read back two at a time.
    for (int i = 0; i < 3; ++i) {
        Call("POST", "/v2/resource_instances",
             json{{"name", "i" + std::to_string(i)}, {"target", "t"}, {"resource_plan_id", kProdPlan},
                  {"resource_group", grant["resource_group"]["id"]}}
                 .dump());
    }
    std::string next = "/v2/resource_instances?resource_id=b4ed8a30-936f-11e9-b289-1d079699cbe5&type=service_instance&limit=2";
    std::vector<std::string> names;
    // Follows next_url exactly as returned, a path with its query, until it is not a string; the
    // instances come back in creation order across pages.
    while (!next.empty()) {
        Answer page = Call("GET", next);
        ASSERT_EQ(page.status, 200) << page.raw.body;
        for (const auto& r : page.body["resources"]) names.push_back(r["name"]);
        next = page.body["next_url"].is_string() ? page.body["next_url"].get<std::string>() : "";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"i0", "i1", "i2"}));
    // A different account sees none of these instances.
    Login("Other Account");
    EXPECT_TRUE(Call("GET", "/v2/resource_instances").body["resources"].empty());
}

TEST_F(SandboxApiTest, PoolsFollowTheMonitorAndRegionRules) {
    const std::string instance = CreateInstance();
    const std::string base = "/v1/instances/" + instance;
    Answer monitor = Call("POST", base + "/monitors", R"({"name":"m","type":"HTTP"})");
    ASSERT_EQ(monitor.status, 200) << monitor.raw.body;
    EXPECT_EQ(monitor.body["port"], 80);
    const std::string monitor_id = monitor.body["id"];
    const json origins = json::array({{{"name", "o1"}, {"address", "10.0.0.1"}}});
    // A pool with a monitor but no healthcheck_region is refused, as is an unknown region.
    EXPECT_EQ(Call("POST", base + "/pools", json{{"name", "p"}, {"origins", origins}, {"monitor", monitor_id}}.dump()).status,
              400);
    EXPECT_EQ(Call("POST", base + "/pools",
                   json{{"name", "p"}, {"origins", origins}, {"healthcheck_region", "mars"}}.dump())
                  .status,
              400);
    Answer pool = Call("POST", base + "/pools",
                       json{{"name", "p"}, {"origins", origins}, {"monitor", monitor_id},
                            {"healthcheck_region", "us-south"}, {"healthcheck_subnets", {"s1"}}}
                           .dump());
    ASSERT_EQ(pool.status, 200) << pool.raw.body;
    // A monitor still used by a pool cannot be deleted.
    EXPECT_EQ(Call("DELETE", base + "/monitors/" + monitor_id).status, 409);
    const std::string zone = CreateZone(instance);
    const std::string pool_id = pool.body["id"];
    Answer lb = Call("POST", base + "/dnszones/" + zone + "/load_balancers",
                     json{{"name", "glb"}, {"fallback_pool", pool_id}, {"default_pools", {pool_id}}}.dump());
    ASSERT_EQ(lb.status, 200) << lb.raw.body;
    EXPECT_EQ(lb.body["name"], "glb.example.com");
    // The pool stays undeletable while the load balancer uses it as fallback and default; once
    // that is deleted, the pool can go too.
    EXPECT_EQ(Call("DELETE", base + "/pools/" + pool_id).status, 409);
    EXPECT_EQ(Call("DELETE", base + "/dnszones/" + zone + "/load_balancers/" + lb.body["id"].get<std::string>()).status,
              204);
    EXPECT_EQ(Call("DELETE", base + "/pools/" + pool_id).status, 204);
}

TEST_F(SandboxApiTest, FaultsApplyToTheNextMatchingRequestsOnly) {
    Login();
    const HeaderMap admin = {{"X-Sandbox-Admin-Token", "admin-secret"}};
    // The fault serves its status and body to the next two GET requests on this path only.
    ASSERT_EQ(Call("POST", "/_sandbox/faults",
                   R"({"method":"GET","path":"/v2/resource_groups","count":2,"status":503,"body":"{\"message\":\"busy\"}"})",
                   admin)
                  .status,
              201);
    // Requests on other paths do not use up the fault's count.
    EXPECT_EQ(Call("GET", "/v2/resource_instances").status, 200);
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 503);
    EXPECT_EQ(Call("GET", "/v2/resource_groups").body["message"], "busy");
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 200);

    // A query pattern singles out one page of a list.
    Call("POST", "/_sandbox/faults", R"({"path":"/v2/resource_groups","query":"(.*&)?offset=2(&.*)?"})", admin);
    // The query fault above gives no status or count: the matching page fails once with 500, while
    // offset=0 passes untouched.
    EXPECT_EQ(Call("GET", "/v2/resource_groups?offset=0&limit=2").status, 200);
    EXPECT_EQ(Call("GET", "/v2/resource_groups?offset=2&limit=2").status, 500);
    EXPECT_EQ(Call("GET", "/v2/resource_groups?offset=2&limit=2").status, 200);
    // A query pattern that is not a valid regular expression is refused.
    EXPECT_EQ(Call("POST", "/_sandbox/faults", R"({"query":"(("})", admin).status, 400);

    // "after" lets that many matching requests through first.
    Call("POST", "/_sandbox/faults", R"({"method":"GET","path":"/v2/resource_groups","after":2,"status":500})", admin);
    // With after set to 2, the request on another path does not count; two matching requests pass,
    // the third fails, and the fault is then used up.
    EXPECT_EQ(Call("GET", "/v2/resource_instances").status, 200);
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 200);
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 200);
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 500);
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 200);
    EXPECT_EQ(Call("POST", "/_sandbox/faults", R"({"after":-1})", admin).status, 400);

    Call("POST", "/_sandbox/faults", R"({"kind":"not_json","path":"/v2/.*"})", admin);
    Answer garbage = Call("GET", "/v2/resource_groups");
    // not_json keeps status 200 and the JSON content type but sends a body that does not parse.
    EXPECT_EQ(garbage.status, 200);
    EXPECT_TRUE(garbage.body.is_discarded());
    EXPECT_EQ(garbage.raw.content_type, "application/json");

    Call("POST", "/_sandbox/faults", R"({"kind":"close","path":"/v2/.*"})", admin);
    // These kinds show up as the response's transport action: close drops the connection
    // mid-answer, reset before any answer.
    EXPECT_EQ(Call("GET", "/v2/resource_groups").raw.action, TransportAction::kCloseMidAnswer);
    Call("POST", "/_sandbox/faults", R"({"kind":"reset","path":"/v2/.*"})", admin);
    EXPECT_EQ(Call("GET", "/v2/resource_groups").raw.action, TransportAction::kCloseBeforeAnswer);

    // Only a later page of a list.
    Call("POST", "/_sandbox/faults", R"({"status":500,"path":"/v2/resource_groups","query":"(.*&)?offset=1(&.*)?"})",
         admin);
    // A request with no query does not match the offset=1 pattern, so the fault waits for the
    // later page.
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 200);
    EXPECT_EQ(Call("GET", "/v2/resource_groups?limit=1&offset=1").status, 500);

    // A busy answer with and without Retry-After.
    Call("POST", "/_sandbox/faults", R"({"status":429,"headers":{"Retry-After":"0"},"path":"/v2/.*"})", admin);
    // Both faults match the same requests; they are used one each, in the order added.
    Call("POST", "/_sandbox/faults", R"({"status":429,"path":"/v2/.*"})", admin);
    Answer first = Call("GET", "/v2/resource_groups");
    EXPECT_EQ(first.status, 429);
    // The first carries the configured Retry-After, found here under its lowercase name; the
    // second has none.
    EXPECT_EQ(first.raw.headers.at("retry-after"), "0");
    Answer second = Call("GET", "/v2/resource_groups");
    EXPECT_EQ(second.status, 429);
    EXPECT_EQ(second.raw.headers.count("Retry-After"), 0u);

    // Refused specs: an unknown kind, invalid path or query patterns, a header value that is not a
    // string, headers that are not an object, and a gzip bomb expanding to zero bytes.
    for (const char* bad : {R"({"kind":"explode"})", R"({"path":"(("})", R"({"query":"(("})",
                            R"({"headers":{"Retry-After":1}})",
                            R"({"headers":["Retry-After"]})", R"({"kind":"gzip_bomb","expanded_bytes":0})"}) {
        EXPECT_EQ(Call("POST", "/_sandbox/faults", bad, admin).status, 400) << bad;
    }
}

TEST_F(SandboxApiTest, GzipBombIsSmallAndExpandsToTheAskedSize) {
    Login();
    const HeaderMap admin = {{"X-Sandbox-Admin-Token", "admin-secret"}};
    ASSERT_EQ(Call("POST", "/_sandbox/faults", R"({"kind":"gzip_bomb","path":"/v2/.*","expanded_bytes":5000000})", admin)
                  .status,
              201);
    const Answer bomb = Call("GET", "/v2/resource_groups");
    EXPECT_EQ(bomb.status, 200);
    EXPECT_EQ(bomb.raw.headers.at("Content-Encoding"), "gzip");
    // The compressed body stays under 10000 bytes for 5000000 expanded ones.
    EXPECT_LT(bomb.raw.body.size(), 10000u);
    z_stream z{};
    // Window bits 15 + 16 make zlib expect a gzip wrapper.
    ASSERT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    // The buffer is larger than the expected 5000000 bytes, so one inflate call with Z_FINISH can
    // reach the stream end; resizing to total_out then keeps only what was written.
    std::string out(6000000, 'x');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bomb.raw.body.data()));
    z.avail_in = static_cast<uInt>(bomb.raw.body.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    inflateEnd(&z);
    EXPECT_EQ(out, std::string(5000000, '\0'));
}

TEST_F(SandboxApiTest, TheRateLimitTurnsAwayRequestsBeyondItsRateUntilSwitchedOff) {
    Login();
    const HeaderMap admin = {{"X-Sandbox-Admin-Token", "admin-secret"}};
    // With per_second 2, two requests pass and the third is turned away with 429, Retry-After 1
    // and too_many_requests.
    ASSERT_EQ(Call("POST", "/_sandbox/rate-limit", R"({"per_second":2})", admin).status, 200);
    EXPECT_EQ(Call("GET", "/_sandbox/rate-limit", "", admin).body["per_second"], 2);
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 200);
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 200);
    Answer busy = Call("GET", "/v2/resource_groups");
    EXPECT_EQ(busy.status, 429);
    EXPECT_EQ(busy.raw.headers.at("Retry-After"), "1");
    EXPECT_EQ(busy.body["errors"][0]["code"], "too_many_requests");
    // The test controls are never limited.
    EXPECT_EQ(Call("GET", "/_sandbox/requests", "", admin).status, 200);
    // Deleting the limit switches it off at once.
    EXPECT_EQ(Call("DELETE", "/_sandbox/rate-limit", "", admin).status, 204);
    EXPECT_EQ(Call("GET", "/v2/resource_groups").status, 200);
    // A negative rate, a rate given as a string and a body without per_second are refused.
    for (const char* bad : {R"({"per_second":-1})", R"({"per_second":"20"})", R"({})"}) {
        EXPECT_EQ(Call("POST", "/_sandbox/rate-limit", bad, admin).status, 400) << bad;
    }
}

TEST(RateLimiterTest, CountsTheRequestsOfTheLastSecond) {
    auto now = std::chrono::steady_clock::time_point{};
    // The limiter reads its time from the lambda, so the test moves the clock by hand; nullopt
    // means admitted, and a value is the wait in whole seconds.
    RateLimiter limiter([&now] { return now; });
    EXPECT_EQ(limiter.Admit(), std::nullopt);  // off
    limiter.Set(2);
    EXPECT_EQ(limiter.Admit(), std::nullopt);
    now += std::chrono::milliseconds(400);
    EXPECT_EQ(limiter.Admit(), std::nullopt);
    // The requests admitted at 0 ms and 400 ms fill the one-second window, so this third one is
    // refused.
    EXPECT_EQ(limiter.Admit(), std::optional<std::int64_t>(1));  // the first frees up in 600 ms
    now += std::chrono::milliseconds(600);
    // At 1000 ms the request from 0 ms no longer counts, so one is admitted; the 400 ms one and
    // this fill the window again, and the next must wait 400 ms, still reported as 1 second.
    EXPECT_EQ(limiter.Admit(), std::nullopt);
    EXPECT_EQ(limiter.Admit(), std::optional<std::int64_t>(1));
}

TEST_F(SandboxApiTest, RequestLogKeepsRequestsButMasksCredentials) {
    const json grant = Login();
    Call("GET", "/v2/resource_groups?account_id=x");
    Call("POST", "/identity/token", "grant_type=refresh_token&refresh_token=" + grant["refresh_token"].get<std::string>(),
         {{"Authorization", "Basic Yng6Yng="}, {"Content-Type", "application/x-www-form-urlencoded"}});
    const json log = Call("GET", "/_sandbox/requests", {}, {{"X-Sandbox-Admin-Token", "admin-secret"}}).body["requests"];
    // The log holds the GET and the refresh only, not the login made through the admin route.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["method"], "GET");
    EXPECT_EQ(log[0]["path"], "/v2/resource_groups");
    EXPECT_EQ(log[0]["query"]["account_id"], "x");
    // The bearer credential is masked while the token's state is kept as valid; the GET with
    // account_id x was answered 403.
    EXPECT_EQ(log[0]["headers"]["Authorization"], "Bearer ***");
    EXPECT_EQ(log[0]["token"], "valid");
    EXPECT_EQ(log[0]["status"], 403);
    // The refresh token inside a form body is masked too, and the access token appears nowhere in
    // the log.
    EXPECT_EQ(log[1]["body"], "grant_type=refresh_token&refresh_token=***");
    EXPECT_EQ(log.dump().find(token_), std::string::npos);
    Call("DELETE", "/_sandbox/requests", {}, {{"X-Sandbox-Admin-Token", "admin-secret"}});
    EXPECT_TRUE(Call("GET", "/_sandbox/requests", {}, {{"X-Sandbox-Admin-Token", "admin-secret"}}).body["requests"].empty());
}

TEST_F(SandboxApiTest, PreloadCreatesRecordsUsableThroughTheApi) {
    Login();
    const HeaderMap admin = {{"X-Sandbox-Admin-Token", "admin-secret"}};
    // An instance needs only a name in a preload; its guid comes back for later preloads.
    Answer first = Call("POST", "/_sandbox/preload", R"({"instances":[{"name":"pre"}]})", admin);
    ASSERT_EQ(first.status, 201) << first.raw.body;
    const std::string guid = first.body["instances"][0]["guid"];
    Answer second = Call("POST", "/_sandbox/preload",
                         json{{"zones", {{{"instance_id", guid}, {"name", "pre.org"}}}}}.dump(), admin);
    ASSERT_EQ(second.status, 201) << second.raw.body;
    // The preloaded zone is listed through the public API with the logged-in token.
    EXPECT_EQ(Call("GET", "/v1/instances/" + guid + "/dnszones").body["total_count"], 1);
    EXPECT_EQ(Call("POST", "/_sandbox/preload", R"({"zones":[{"instance_id":"nope","name":"x.org"}]})", admin).status,
              400);
}

TEST_F(SandboxApiTest, PreloadedRegionsAndVpcsOfAnAccountAreSeenByThatAccountOnly) {
    // Regions and VPCs preloaded with the owner's account guid are listed for that account, and
    // the VPC CRN is built from region, account and VPC id.
    const std::string owner = Login("vpc owner")["account"]["guid"];
    const HeaderMap admin = {{"X-Sandbox-Admin-Token", "admin-secret"}};
    Answer preloaded = Call("POST", "/_sandbox/preload",
                            json{{"regions", {{{"name", "ca-tor"}, {"account_id", owner}}}},
                                 {"vpcs", {{{"id", "r038-own"}, {"name", "own"}, {"region", "ca-tor"},
                                            {"account_id", owner}}}}}
                                .dump(),
                            admin);
    ASSERT_EQ(preloaded.status, 201) << preloaded.raw.body;
    const std::string regions = "/v1/regions?version=2019-10-22&generation=2";
    const std::string list = "/vpc/ca-tor/v1/vpcs?version=2019-10-22&generation=2";
    const std::string one = "/v1/vpcs/r038-own?version=2019-10-22&generation=2";
    EXPECT_EQ(Call("GET", regions).body["regions"].back()["name"], "ca-tor");
    EXPECT_EQ(Call("GET", list).body["vpcs"][0]["name"], "own");
    EXPECT_EQ(Call("GET", one).body["crn"], "crn:v1:skyvane:public:is:ca-tor:a/" + owner + "::vpc:r038-own");

    // A different account sees the region list end at jp-tok instead of ca-tor, and gets 404 for
    // the list and the VPC.
    Login("someone else");
    EXPECT_EQ(Call("GET", regions).body["regions"].back()["name"], "jp-tok");
    EXPECT_EQ(Call("GET", list).status, 404);
    EXPECT_EQ(Call("GET", one).status, 404);
}

}  // namespace
}  // namespace sandbox
