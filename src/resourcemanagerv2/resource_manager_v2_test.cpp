/*
 * Runs ResourceManagerV2 against a FakeRoundTripper. The test covers the default URL and an
 * override, a listing with an escaped query value, re-serialisation of the result, an error status
 * whose message comes through, and a null options pointer.
 */
#include "resourcemanagerv2/resource_manager_v2.h"

#include <gtest/gtest.h>

#include "transport/fake_round_tripper.h"

namespace resourcemanagerv2 {
namespace {

TEST(ResourceManagerV2Test, ListsGroupsOfAnAccount) {
    transport::FakeRoundTripper fake;
    auto c = ResourceManagerV2::New({"", std::make_shared<core::BearerTokenAuthenticator>("t")}, fake);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetServiceURL(), kDefaultServiceURL);
    // SetServiceURL returns a Status that is truthy on error, as New's check shows, so
    // ASSERT_FALSE passes only when the URL was accepted.
    ASSERT_FALSE(c->SetServiceURL("https://rc.example.test/v2"));

    // The reply includes "new_member", which has no Field, so the Write check below shows that it
    // is dropped.
    fake.PushJson({"GET", "/v2/resource_groups?account_id=acc%261"}, 200, R"({"resources":[{"id":"rg1","name":"Default","default":true,"resource_linkages":[],
        "created_at":"2020-05-01 10:00:00","quota_url":"/q","new_member":1}]})");
    ListResourceGroupsOptions o;
    o.AccountID = "acc&1";
    auto r = c->ListResourceGroups(&o);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(fake.requests[0].url, "https://rc.example.test/v2/resource_groups?account_id=acc%261");
    EXPECT_EQ(fake.requests[0].Header("Accept"), "application/json");
    const auto& g = r.Result->Resources->at(0);
    EXPECT_EQ(g.Default, true);
    // The dump lists keys in sorted order because nlohmann::json objects are sorted. created_at
    // comes back in the DateTime writer's form with milliseconds and "Z", and optionals that were
    // never set are left out.
    EXPECT_EQ(nlohmann::json(core::json::Write(*r.Result)).dump(),
              R"({"resources":[{"created_at":"2020-05-01T10:00:00.000Z","default":true,"id":"rg1","name":"Default",)"
              R"("quota_url":"/q","resource_linkages":[]}]})");

    fake.PushJson({"GET", "/v2/resource_groups"}, 403, R"({"message":"Forbidden for account"})");
    // A 403 reply's JSON "message" becomes the Outcome's message.
    EXPECT_EQ(c->ListResourceGroups(&o).message(), "Forbidden for account");
    EXPECT_EQ(c->ListResourceGroups(nullptr).message(), "listResourceGroupsOptions cannot be nil");
}

}  // namespace
}  // namespace resourcemanagerv2
