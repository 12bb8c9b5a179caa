/*
 * Tests the load balancer, pool and monitor calls against a fake HTTP transport that answers with
 * queued replies by method and path. Each test calls the client, then checks the recorded
 * request's method, URL and JSON body and the model read back from the reply. Together they pin
 * which model fields go into a body: id, created_on, health and the origin's failure reason and
 * action do not, and an unset optional is left out while an empty string is sent. They also pin
 * that lists keep the service's order, service error messages pass through, and an empty id sends
 * nothing.
 */
#include "plugin/api/api_test_fixture.h"

namespace plugin::api {
namespace {

using nlohmann::json;
using testing::ApiTest;

// Every URL checked here sits under this base; "inst" is the instance id passed to each call.
constexpr const char* kBase = "https://api.dns-svcs.cloud.zazuz.net/v1/instances/inst";

TEST_F(ApiTest, MonitorIsSentAsItsJsonFormHoldsIt) {
    models::LoadBalancerMonitor monitor;
    // ID and CreatedOn are set only to show that neither reaches the request body.
    monitor.ID = "stale";
    monitor.CreatedOn = "2020-01-01";
    monitor.Name = "m";
    monitor.Type = "HTTP";
    monitor.Description = "";  // present: sent empty
    monitor.Interval = 60;     // timeout 0: not sent
    monitor.Headers = std::vector<models::HealthcheckHeader>{{std::string("Host"), {"a", "b"}}};
    monitor.AllowInsecure = false;
    // The reply carries a member the model does not know; the create still succeeds, and id and
    // created_on come from the reply, not from the request.
    http.PushJson(OnInst("POST", "/monitors"), 200, R"({"id":"m1","name":"m","type":"HTTP","interval":60,"created_on":"now","newer_field":1})");
    auto created = Client().CreateLBMonitor("inst", monitor);
    ASSERT_TRUE(created.ok()) << created.error().message;
    EXPECT_EQ(http.requests[0].url, std::string(kBase) + "/monitors");
    // The body compares as a JSON object, so key order does not matter; id and created_on are
    // absent because the service sets them.
    EXPECT_EQ(Body(0), (json{{"allow_insecure", false},
                             {"description", ""},
                             {"headers", {{{"name", "Host"}, {"value", {"a", "b"}}}}},
                             {"interval", 60},
                             {"name", "m"},
                             {"type", "HTTP"}}));
    EXPECT_EQ(created->ID, "m1");
    EXPECT_EQ(created->CreatedOn, "now");

    // Clearing the optional drops the member from the body, unlike the empty string sent on
    // create.
    monitor.Description.reset();
    http.PushJson(OnInst("PUT", "/monitors/m1"), 200, R"({"id":"m1"})");
    ASSERT_TRUE(Client().UpdateLBMonitor("inst", "m1", monitor).ok());
    EXPECT_EQ(http.requests[1].method, "PUT");
    EXPECT_EQ(http.requests[1].url, std::string(kBase) + "/monitors/m1");
    EXPECT_FALSE(Body(1).contains("description"));
    // The model's id still holds "m1" from the create, yet the update names the monitor only in
    // the path.
    EXPECT_FALSE(Body(1).contains("id"));
}

TEST_F(ApiTest, PoolUpdateSendsNoServiceOwnedMembers) {
    models::LoadBalancerPool pool;
    pool.ID = "p1";
    pool.CreatedOn = "then";
    pool.Health = "HEALTHY";
    pool.Name = "p";
    pool.Origins.push_back({});
    pool.Origins[0].Name = "o";
    pool.Origins[0].Health = true;
    pool.Origins[0].HealthFailureReason = "none";
    // The pool's Health and the origin's Health, HealthFailureReason and CLIOperateAction are all
    // left out of the body below.
    pool.Origins[0].CLIOperateAction = "add";
    http.PushJson(OnInst("PUT", "/pools/p1"), 200, R"({"id":"p1","name":"p","origins":[{"name":"o","health":true}]})");
    auto updated = Client().UpdateLBPool("inst", "p1", pool);
    ASSERT_TRUE(updated.ok()) << updated.error().message;
    EXPECT_EQ(http.requests[0].url, std::string(kBase) + "/pools/p1");
    EXPECT_EQ(Body(0), (json{{"name", "p"}, {"origins", {{{"name", "o"}}}}}));
    // The origin's health is read back from the reply even though it was never sent.
    EXPECT_EQ(updated->Origins.at(0).Health, true);
}

TEST_F(ApiTest, LoadBalancersOfAZone) {
    models::LoadBalancer glb;
    glb.Name = "www";
    glb.TTL = 60;
    glb.DefaultPools = {"p1"};
    http.PushJson(OnInst("POST", "/dnszones/z1/load_balancers"), 200, R"({"id":"g1","name":"www","ttl":60})");
    ASSERT_TRUE(Client().CreateGLB("inst", "z1", glb).ok());
    EXPECT_EQ(http.requests[0].url, std::string(kBase) + "/dnszones/z1/load_balancers");
    // Only default_pools, name and ttl are sent; the zone travels in the path.
    EXPECT_EQ(Body(0), (json{{"default_pools", {"p1"}}, {"name", "www"}, {"ttl", 60}}));

    http.PushJson(OnInst("GET", "/dnszones/z1/load_balancers"), 200, R"({"load_balancers":[],"offset":0})");
    auto none = Client().ListGLB("inst", "z1");
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->Items.empty());
    // An empty list writes as a JSON array, not null.
    EXPECT_EQ(none->ToJson().dump(), "[]");
}

TEST_F(ApiTest, ListsKeepOrderAndErrorsStayUnchanged) {
    http.PushJson(OnInst("GET", "/monitors"), 200, R"({"monitors":[{"id":"b","port":80},{"id":"a"}],"total_count":2})");
    auto monitors = Client().ListLBMonitor("inst");
    ASSERT_TRUE(monitors.ok());
    ASSERT_EQ(monitors->Items.size(), 2u);
    // The first item is "b", as the service listed it, so items are not sorted by id.
    EXPECT_EQ(monitors->Items[0].Port, 80);
    EXPECT_EQ(monitors->Items[1].ID, "a");
    EXPECT_EQ(http.requests[0].url, std::string(kBase) + "/monitors");  // all of them on the first page

    http.PushJson(OnInst("GET", "/pools"), 200, R"({"pools":[{"id":"p"}]})");
    auto pools = Client().ListLBPool("inst");
    ASSERT_TRUE(pools.ok());
    EXPECT_EQ(pools->Items.at(0).ID, "p");

    http.PushJson(OnInst("GET", "/monitors/nope"), 404, R"({"errors":[{"code":"not_found","message":"Monitor not found"}]})");
    auto missing = Client().GetLBMonitor("inst", "nope");
    ASSERT_FALSE(missing.ok());
    // The message from the service's error body reaches the caller unchanged.
    EXPECT_EQ(missing.error().message, "Monitor not found");

    http.PushJson(OnInst("DELETE", "/monitors/m1"), 204, "");
    // Delete returns an empty status on success; a 204 without a body is enough.
    EXPECT_FALSE(Client().DeleteLBMonitor("inst", "m1").has_value());
    EXPECT_EQ(http.requests.back().method, "DELETE");
    EXPECT_EQ(http.requests.back().url, std::string(kBase) + "/monitors/m1");

    auto empty = Client().GetLBPool("inst", "");  // nothing sent without an id
    ASSERT_FALSE(empty.ok());
    // Four requests: the monitor list, the pool list, the failed get and the delete, so each list
    // took one page and the empty id sent nothing.
    EXPECT_EQ(http.requests.size(), 4u);
}

}  // namespace
}  // namespace plugin::api
