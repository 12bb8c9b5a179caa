/*
 * Drives the resource controller client against a fake round tripper, which answers queued replies
 * keyed by method and path and records each request. The tests check the URL, headers and body
 * each operation sends, and how records are decoded and written back. SetUp builds one client per
 * test with a bearer authenticator, and Sent reads the last recorded request.
 */
#include "resourcecontrollerv2/resource_controller_v2.h"

#include <gtest/gtest.h>

#include "transport/fake_round_tripper.h"

namespace resourcecontrollerv2 {
namespace {

class ResourceControllerV2Test : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so client is engaged wherever a
    // body uses it.
    void SetUp() override {
        auto c = ResourceControllerV2::New({"https://rc.example.test", std::make_shared<core::BearerTokenAuthenticator>("t")},
                                           fake);
        ASSERT_TRUE(c) << c.error().message;
        client.emplace(std::move(*c));
    }
    // Needs at least one recorded request.
    const transport::Request& Sent() { return fake.requests.back(); }

    transport::FakeRoundTripper fake;
    std::optional<ResourceControllerV2> client;
};

TEST_F(ResourceControllerV2Test, ListSendsSetQueryParametersAndReadsThePage) {
    // The reply carries an unknown member and a last_operation object, so the test shows the first
    // dropped and the second kept whole on writing.
    fake.PushJson({"GET", "/v2/resource_instances?resource_id=svc-id&type=service_instance"}, 200, R"({"rows_count":1,"next_url":"/v2/resource_instances?start=abc&limit=1",
        "resources":[{"id":"crn:1","guid":"g1","name":"dns","state":"active","locked":false,
                      "last_operation":{"type":"create","async":false},"unknown":{"deep":[1]},
                      "plan_history":[{"resource_plan_id":"p","start_date":"2020-05-01T12:00:00+02:00"}],
                      "created_at":"2020-05-01T10:00:00.5Z"}]})");
    ListResourceInstancesOptions o;
    o.ResourceID = "svc-id";
    o.Type = "service_instance";
    auto r = client->ListResourceInstances(&o);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(Sent().method, "GET");
    EXPECT_EQ(Sent().url, "https://rc.example.test/v2/resource_instances?resource_id=svc-id&type=service_instance");
    EXPECT_EQ(Sent().Header("Accept"), "application/json");
    EXPECT_EQ(Sent().Header("User-Agent").rfind("zuzavaz-platform-services-sdk/0.12.1 (", 0), 0u);
    EXPECT_EQ(r.Result->NextURL, "/v2/resource_instances?start=abc&limit=1");
    EXPECT_EQ(r.Result->RowsCount, 1);
    const auto& inst = r.Result->Resources->at(0);
    EXPECT_EQ(inst.Guid, "g1");
    EXPECT_EQ(inst.Locked, false);
    // Times are normalised to UTC with milliseconds: 12:00 at +02:00 becomes 10:00:00.000Z, and .5
    // seconds becomes .500 in created_at.
    EXPECT_EQ(inst.PlanHistory->at(0).StartDate->String(), "2020-05-01T10:00:00.000Z");
    // Writing leaves out unset fields and the unknown member. Converting to nlohmann::json sorts
    // the object keys, which gives the order of this dump.
    EXPECT_EQ(nlohmann::json(core::json::Write(inst)).dump(),
              R"({"created_at":"2020-05-01T10:00:00.500Z","guid":"g1","id":"crn:1","last_operation":{"async":false,"type":"create"},)"
              R"("locked":false,"name":"dns","plan_history":[{"resource_plan_id":"p","start_date":"2020-05-01T10:00:00.000Z"}],"state":"active"})");
}

TEST_F(ResourceControllerV2Test, LastPageAndBadRecords) {
    fake.PushJson({"GET", "/v2/resource_instances"}, 200, R"({"next_url":null,"resources":[],"rows_count":0})");
    ListResourceInstancesOptions o;
    auto r = client->ListResourceInstances(&o);
    ASSERT_TRUE(r.ok());
    // A JSON null next_url leaves NextURL unset, which marks the last page.
    EXPECT_FALSE(r.Result->NextURL);
    EXPECT_TRUE(r.Result->Resources->empty());
    EXPECT_EQ(Sent().url, "https://rc.example.test/v2/resource_instances");

    // One unparseable date fails the whole page. The error nests the type and property path from
    // the outer record down to the field.
    fake.PushJson({"GET", "/v2/resource_instances"}, 200, R"({"resources":[{"created_at":"last tuesday"}]})");
    auto bad = client->ListResourceInstances(&o);
    EXPECT_EQ(bad.message().rfind("error unmarshalling ResourceInstancesList: error unmarshalling property 'resources' "
                                  "as ResourceInstance: error unmarshalling property 'created_at': ",
                                  0),
              0u)
        << bad.message();

    // Reading into the already filled record gives no error and replaces Resources with the new
    // one-element array.
    ASSERT_FALSE(core::json::Read(nlohmann::json::parse(R"({"resources":[{"id":"x"}]})"), *r.Result, core::json::Dialect::kApi));
    EXPECT_EQ(r.Result->Resources->at(0).ID, "x");
}

TEST_F(ResourceControllerV2Test, NextPageRequestCarriesTheLinkQuery) {
    auto req = client->BuildNextPageRequest("/v2/resource_instances?start=tok%2F2&resource_id=svc&limit=100");
    ASSERT_TRUE(req) << req.error().message;
    EXPECT_EQ(req->method, "GET");
    // The escaped %2F is kept, while the query pairs come out ordered by name.
    EXPECT_EQ(req->url, "https://rc.example.test/v2/resource_instances?limit=100&resource_id=svc&start=tok%2F2");
    EXPECT_TRUE(req->headers.empty());
    // A malformed percent escape makes the link unreadable, so no request is built.
    EXPECT_FALSE(client->BuildNextPageRequest("/v2/resource_instances?start=%x"));

    fake.PushJson({"GET", "/v2/resource_instances?start=tok%2F2"}, 200, R"({"resources":[{"id":"b"}]})");
    // Sent through Service.Request, the request gains the bearer Authorization and the core's
    // default User-Agent instead of the SDK one.
    auto sent = client->Service.Request(*req, core::ResultTarget::kJsonValue);
    ASSERT_FALSE(sent.Err);
    EXPECT_EQ(Sent().Header("Authorization"), "Bearer t");
    EXPECT_EQ(Sent().Header("User-Agent"), core::DefaultUserAgent());
    EXPECT_TRUE(sent.Response->Result->is_object());
}

TEST_F(ResourceControllerV2Test, CreateSendsTheFourRequiredMembers) {
    fake.PushJson({"POST", "/v2/resource_instances"}, 201, R"({"id":"crn:new","guid":"g"})");
    CreateResourceInstanceOptions o;
    o.Name = "my dns";
    o.Target = "crn:v1:staging:public:globalcatalog::::deployment:x%3Aglobal";
    o.ResourceGroup = "rg1";
    o.ResourcePlanID = "plan1";
    auto r = client->CreateResourceInstance(&o);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(Sent().method, "POST");
    EXPECT_EQ(Sent().Header("Content-Type"), "application/json");
    // An unset EntityLock sends no Entity-Lock header, which reads as empty here.
    EXPECT_EQ(Sent().Header("Entity-Lock"), "");
    EXPECT_EQ(Sent().body,
              "{\"name\":\"my dns\",\"resource_group\":\"rg1\",\"resource_plan_id\":\"plan1\","
              "\"target\":\"crn:v1:staging:public:globalcatalog::::deployment:x%3Aglobal\"}\n");

    CreateResourceInstanceOptions missing = o;
    missing.ResourcePlanID.reset();
    EXPECT_EQ(client->CreateResourceInstance(&missing).message(),
              "createResourceInstanceOptions failed validation:\n"
              "field 'ResourcePlanID' of CreateResourceInstanceOptions is required");
    // Still one request: the failed validation sent nothing.
    EXPECT_EQ(fake.requests.size(), 1u);
}

TEST_F(ResourceControllerV2Test, UpdateAndDelete) {
    // The ID "g 1/.." is percent-encoded as one path segment, so its slash and dots stay inside
    // the id.
    fake.PushJson({"PATCH", "/v2/resource_instances/g%201%2F.."}, 200, R"({"guid":"g 1","name":"new"})");
    UpdateResourceInstanceOptions u;
    u.ID = "g 1/..";
    u.Name = "new";
    ASSERT_TRUE(client->UpdateResourceInstance(&u).ok());
    EXPECT_EQ(Sent().method, "PATCH");
    EXPECT_EQ(Sent().url, "https://rc.example.test/v2/resource_instances/g%201%2F..");
    EXPECT_EQ(Sent().body, "{\"name\":\"new\"}\n");

    fake.Push({"DELETE", "/v2/resource_instances/g1"}, 202, "not json at all");
    DeleteResourceInstanceOptions d;
    d.ID = "g1";
    auto r = client->DeleteResourceInstance(&d);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(Sent().method, "DELETE");
    // Delete asks for no Accept header and sends no body.
    EXPECT_EQ(Sent().Header("Accept"), "");
    EXPECT_EQ(Sent().body, "");

    d.ID = "";
    EXPECT_EQ(client->DeleteResourceInstance(&d).message(),
              "deleteResourceInstanceOptions failed validation:\n"
              "field 'ID' of DeleteResourceInstanceOptions is required and must not be empty");
    // A null options pointer fails before any request is made.
    EXPECT_EQ(client->UpdateResourceInstance(nullptr).message(), "updateResourceInstanceOptions cannot be nil");
}

}  // namespace
}  // namespace resourcecontrollerv2
