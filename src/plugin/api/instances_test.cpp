/*
 * Checks the resource controller and resource manager calls against a fake transport whose queued
 * replies are served in the order pushed. Page builds one listing page of named instances with a
 * next_url, written as null when empty, and Names reads the listed names back, so each paging test
 * states the pages it queues and the names and URLs it expects. The cases cover following next_url
 * by its query only, a later failed page ending the list quietly, a page that is not an object
 * failing it, a repeated next_url stopping it, and the dev-then-staging order of a test
 * environment. The remaining tests pin the bodies of create and update and the resource group
 * query.
 */
#include "plugin/api/api_test_fixture.h"
#include "plugin/api/service_plans.h"

namespace plugin::api {
namespace {

using testing::ApiTest;

constexpr const char* kListURL = "https://resource-controller.cloud.zazuz.net/v2/resource_instances";
// Every listing page is queued on this one route; the tests rely on the fake serving them in the
// order pushed.
const transport::Route kList{"GET", "/v2/resource_instances"};

std::string Page(const std::vector<std::string>& names, const std::string& next) {
    nlohmann::json page = {{"rows_count", names.size()}, {"resources", nlohmann::json::array()}};
    for (const auto& n : names) {
        // unknown_member shows that extra record members do not fail conversion; created_at shows
        // the timestamp form the model writes back.
        page["resources"].push_back({{"id", "crn:v1:x:" + n}, {"name", n}, {"unknown_member", 1},
                                     {"created_at", "2024-03-01T10:00:00Z"}});
    }
    // An empty next is sent as JSON null, which the listing treats as the last page.
    page["next_url"] = next.empty() ? nlohmann::json(nullptr) : nlohmann::json(next);
    return page.dump();
}

std::vector<std::string> Names(const models::Instances& instances) {
    std::vector<std::string> names;
    for (const auto& i : instances.Items) names.push_back(i.Name);
    return names;
}

TEST_F(ApiTest, ListInstancesFollowsNextUrlOnTheResourceController) {
    // The second page's next_url names another host: only its query is used.
    http.PushJson(kList, 200, Page({"a", "b"}, "/v2/resource_instances?start=p2&limit=2"));
    http.PushJson(kList, 200, Page({"c"}, "https://elsewhere.example/v2/resource_instances?limit=2&start=p%203"));
    http.PushJson(kList, 200, Page({"d"}, ""));
    auto listed = Client().ListInstances();
    ASSERT_TRUE(listed.ok()) << listed.error().message;
    EXPECT_EQ(Names(*listed), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(listed->Items[0].ID, "crn:v1:x:a");
    // The model writes the timestamp with milliseconds, so "10:00:00Z" comes back as
    // "10:00:00.000Z".
    EXPECT_EQ(listed->Items[0].CreatedAt, "2024-03-01T10:00:00.000Z");

    ASSERT_EQ(http.requests.size(), 3u);
    EXPECT_EQ(http.requests[0].url, std::string(kListURL) + "?resource_id=" + ServiceIDs().at("prod") +
                                        "&type=service_instance");
    // Only next_url's query is sent, as the query encoder writes it: limit before start, and
    // "p%203" re-encoded as "p+3" below.
    EXPECT_EQ(http.requests[1].url, std::string(kListURL) + "?limit=2&start=p2");
    EXPECT_EQ(http.requests[2].url, std::string(kListURL) + "?limit=2&start=p+3");
    // The page whose next_url named another host still goes to the resource controller and still
    // carries Authorization.
    EXPECT_FALSE(http.requests[2].Header("Authorization").empty());
}

TEST_F(ApiTest, ListInstancesStopsQuietlyWhenALaterPageFails) {
    // A 500 reply and a transport error are each queued, in turn, as the third page.
    const std::function<void(transport::FakeRoundTripper&)> failures[] = {
        [](transport::FakeRoundTripper& h) { h.PushJson(kList, 500, R"({"message":"down"})"); },
        [](transport::FakeRoundTripper& h) { h.PushError(kList, "connection reset by peer"); },
    };
    for (const auto& fail : failures) {
        // Only the request log is cleared; each round queues its own three replies.
        http.requests.clear();
        http.PushJson(kList, 200, Page({"a"}, "/v2/resource_instances?start=2"));
        http.PushJson(kList, 200, Page({"b"}, "/v2/resource_instances?start=3"));
        fail(http);
        auto listed = Client().ListInstances();
        ASSERT_TRUE(listed.ok()) << listed.error().message;
        EXPECT_EQ(Names(*listed), (std::vector<std::string>{"a", "b"}));
        // The failed third request is still made and counted.
        EXPECT_EQ(http.requests.size(), 3u);
    }
}

TEST_F(ApiTest, ListInstancesRejectsAPageThatIsNotAnObject) {
    // An HTML body, a JSON array and broken JSON each arrive with status 200 as the second page.
    const std::function<void(transport::FakeRoundTripper&)> pages[] = {
        [](transport::FakeRoundTripper& h) { h.Push(kList, 200, "<html>oops</html>", {{"Content-Type", "text/html"}}); },
        [](transport::FakeRoundTripper& h) { h.PushJson(kList, 200, "[1,2]"); },
        [](transport::FakeRoundTripper& h) { h.PushJson(kList, 200, "{truncated"); },
    };
    for (const auto& page : pages) {
        http.PushJson(kList, 200, Page({"a"}, "/v2/resource_instances?start=2"));
        page(http);
        auto listed = Client().ListInstances();
        ASSERT_FALSE(listed.ok());
        EXPECT_EQ(listed.error().message, "an error occurred while processing the operation response");
    }
}

TEST_F(ApiTest, ListInstancesEndsOnARepeatedNextUrl) {
    http.PushJson(kList, 200, Page({"a"}, "/v2/resource_instances?start=2"));
    // The second page names the same next_url as the first, so no third request is made.
    http.PushJson(kList, 200, Page({"b"}, "/v2/resource_instances?start=2"));
    auto listed = Client().ListInstances();
    ASSERT_TRUE(listed.ok());
    EXPECT_EQ(Names(*listed), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(http.requests.size(), 2u);
}

TEST_F(ApiTest, ListInstancesInTestListsDevThenStaging) {
    // With this endpoint the client counts as a test environment, so two offerings are listed.
    pc.api_endpoint = "https://api.test.cloud.example";
    http.PushJson(kList, 200, Page({"dev-1"}, ""));
    http.PushJson(kList, 200, Page({"staging-1"}, ""));
    auto listed = Client().ListInstances();
    ASSERT_TRUE(listed.ok());
    EXPECT_EQ(Names(*listed), (std::vector<std::string>{"dev-1", "staging-1"}));
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_NE(http.requests[0].url.find("resource_id=" + ServiceIDs().at("dev")), std::string::npos);
    EXPECT_NE(http.requests[1].url.find("resource_id=" + ServiceIDs().at("staging")), std::string::npos);

    http.requests.clear();
    // A 403 on the dev listing returns its message and stops before staging is asked for.
    http.PushJson(kList, 403, R"({"message":"not allowed"})");
    auto failed = Client().ListInstances();
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, "not allowed");
    EXPECT_EQ(http.requests.size(), 1u);
}

TEST_F(ApiTest, UpdateInstanceSendsOnlyWhatIsGiven) {
    http.PushJson({"PATCH", "/v2/resource_instances/crn:1"}, 200, R"({"id":"crn:1","name":"same"})");
    ASSERT_TRUE(Client().UpdateInstance("crn:1", "", "").ok());
    // With no name and no plan, the PATCH body is an empty object.
    EXPECT_EQ(Body(0), nlohmann::json::object());

    http.PushJson({"PATCH", "/v2/resource_instances/crn:1"}, 200, R"({"id":"crn:1","name":"new","resource_plan_id":"p2"})");
    auto updated = Client().UpdateInstance("crn:1", "new", "p2");
    ASSERT_TRUE(updated.ok());
    EXPECT_EQ(Body(1), (nlohmann::json{{"name", "new"}, {"resource_plan_id", "p2"}}));
    EXPECT_EQ(http.requests[1].method, "PATCH");
    // The plan id is read from the reply.
    EXPECT_EQ(updated->ResourcePlanID, "p2");
}

TEST_F(ApiTest, CreateInstanceSendsTheFourFields) {
    http.PushJson({"POST", "/v2/resource_instances"}, 201, R"({"id":"crn:new","name":"dns1","state":"active"})");
    auto created = Client().CreateInstance("dns1", "plan-1", "rg-1", "crn:target");
    ASSERT_TRUE(created.ok()) << created.error().message;
    // All four arguments are sent, under their service names.
    EXPECT_EQ(Body(0), (nlohmann::json{{"name", "dns1"}, {"resource_group", "rg-1"},
                                       {"resource_plan_id", "plan-1"}, {"target", "crn:target"}}));
    EXPECT_EQ(created->State, "active");
}

TEST_F(ApiTest, ListResourceGroupsAsksForTheAccount) {
    http.PushJson({"GET", "/v2/resource_groups?account_id=acc-1"}, 200, R"({"resources":[{"id":"rg-1","name":"default"}]})");
    auto groups = Client().ListResourceGroups("acc-1");
    ASSERT_TRUE(groups.ok());
    ASSERT_TRUE(groups->Resources && groups->Resources->size() == 1);
    // In this setup the resource groups are asked for on the resource controller's host, with the
    // account as the only query parameter.
    EXPECT_EQ(http.requests[0].url, "https://resource-controller.cloud.zazuz.net/v2/resource_groups?account_id=acc-1");
}

TEST(ServicePlans, TablesPerEnvironment) {
    EXPECT_EQ(ServicePlans().at("prod").size(), 1u);
    EXPECT_EQ(ServicePlans().at("staging").at("free-plan").at("planID"), "dc1460a6-37bd-4e2b-8180-d0f86ff39baa");
    for (const auto& [env, plans] : ServicePlans()) {
        // Every plan's target is a 100-character string in every environment.
        for (const auto& [name, plan] : plans) EXPECT_EQ(plan.at("target").size(), 100u) << env << " " << name;
    }
    // Staging and prod share one service id.
    EXPECT_EQ(ServiceIDs().at("staging"), ServiceIDs().at("prod"));
}

}  // namespace
}  // namespace plugin::api
