/*
 * Tests list reading page by page through the service client. A fake transport is given JSON
 * answers per route and records every request it sends. ZonePage builds a zone page from ids plus
 * paging fields, and Ids reduces an answer to its ids for comparison. The cases cover the offsets
 * and limits asked for, each way a list ends, the errors that end it early, and that each list
 * command without paging flags reads every page.
 */
#include "plugin/api/api_test_fixture.h"

#include <functional>

namespace plugin::api {
namespace {

using nlohmann::json;
using testing::ApiTest;

// The list URL prefix that the request URLs below are compared against.
constexpr const char* kInstanceUrl = "https://api.dns-svcs.cloud.zazuz.net/v1/instances/inst";
const transport::Route kListZones{"GET", "/v1/instances/inst/dnszones"};

// A list answer of the zones with these ids.
std::string ZonePage(const std::vector<std::string>& ids, json paging) {
    // items is an array even for no ids, so an empty page still carries the list member.
    json items = json::array();
    for (const auto& id : ids) items.push_back({{"id", id}, {"name", id + ".example"}});
    paging["dnszones"] = items;
    return paging.dump();
}

std::vector<std::string> Ids(const models::Zones& zones) {
    std::vector<std::string> ids;
    for (const auto& z : zones.Items) ids.push_back(z.ID.value_or(""));
    return ids;
}

TEST_F(ApiTest, AListIsReadPageByPageAtTheOffsetsAndLimitTheServiceReports) {
    // The next link names another host: it is never followed.
    http.PushJson(kListZones, 200, ZonePage({"a", "b"}, {{"offset", 0}, {"limit", 2}, {"total_count", 5},
                                             {"next", {{"href", "https://elsewhere.example/steal?offset=2"}}}}));
    // Asked at offset 2, the number of items read, with the reported limit 2.
    http.PushJson(kListZones, 200, ZonePage({"c", "d"}, {{"offset", 2}, {"limit", 2}, {"total_count", 5}}));
    // With this one item, 5 are read, equal to total_count, so no fourth request is made.
    http.PushJson(kListZones, 200, ZonePage({"e"}, {{"offset", 4}, {"limit", 2}, {"total_count", 5}}));
    auto zones = Client().ListZones("inst");
    ASSERT_TRUE(zones.ok()) << zones.error().message;
    EXPECT_EQ(Ids(*zones), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    const std::string list = std::string(kInstanceUrl) + "/dnszones";
    // The first request is the plain list call without offset or limit, because ReadAllPages sets
    // no first-page limit.
    ASSERT_EQ(http.requests.size(), 3u);
    EXPECT_EQ(http.requests[0].url, list);
    EXPECT_EQ(http.requests[1].url, list + "?limit=2&offset=2");
    EXPECT_EQ(http.requests[2].url, list + "?limit=2&offset=4");
}

TEST_F(ApiTest, AListEndsAtAnEmptyPageOrWhenTheCountIsReached) {
    struct Case {
        const char* what;
        std::vector<std::string> pages;
        std::vector<std::string> ids;
    } cases[] = {
        {"a count larger than what is ever delivered",
         {ZonePage({"a"}, {{"offset", 0}, {"limit", 1}, {"total_count", 1000000}}),
          ZonePage({}, {{"offset", 1}, {"limit", 1}, {"total_count", 1000000}})},
         {"a"}},
        {"no count", {ZonePage({"a", "b"}, {{"offset", 0}, {"limit", 2}})}, {"a", "b"}},
        {"an empty list", {ZonePage({}, {{"offset", 0}, {"limit", 200}, {"total_count", 3}})}, {}},
        // No limit reported: the next page is asked as large as the first.
        {"no limit",
         {ZonePage({"a", "b"}, {{"total_count", 3}}), ZonePage({"c"}, {{"offset", 2}, {"total_count", 3}})},
         {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& page : c.pages) http.PushJson(kListZones, 200, page);
        // Requests accumulate across cases on one client, so each case counts only its own.
        const size_t before = http.requests.size();
        auto zones = Client().ListZones("inst");
        ASSERT_TRUE(zones.ok()) << zones.error().message;
        EXPECT_EQ(Ids(*zones), c.ids);
        // One request per queued page: no case asks for more pages than it was given.
        EXPECT_EQ(http.requests.size() - before, c.pages.size());
    }
    // The last request comes from the no-limit case: with no limit reported, the second page is
    // asked with the first page's size, 2, at offset 2.
    EXPECT_EQ(http.requests.back().url, std::string(kInstanceUrl) + "/dnszones?limit=2&offset=2");
}

TEST_F(ApiTest, APageThatDoesNotFitOrFailsEndsTheListWithAnError) {
    // This first page promises 4 items in pages of 2, so each case's second answer is asked at
    // offset 2 with limit 2. A page at offset 0 is out of step, a repeated b is a repeat, and a
    // failing answer's own message is returned.
    const std::string first = ZonePage({"a", "b"}, {{"offset", 0}, {"limit", 2}, {"total_count", 4}});
    struct Case {
        const char* what;
        std::string second;
        int status;
        std::string error;
    } cases[] = {
        {"the service starts over", ZonePage({"a", "b"}, {{"offset", 0}, {"limit", 2}, {"total_count", 4}}), 200,
         "The service's paging is not consistent: asked for the items from 2, it sent a page starting at 0."},
        {"the same items at the asked offset", ZonePage({"b", "c"}, {{"offset", 2}, {"limit", 2}, {"total_count", 4}}),
         200, "The service's paging is not consistent: a later page repeats items of an earlier one."},
        {"a failing page", R"({"errors":[{"code":"internal_error","message":"Page two broke"}]})", 500,
         "Page two broke"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        http.PushJson(kListZones, 200, first);
        http.PushJson(kListZones, c.status, c.second);
        auto zones = Client().ListZones("inst");
        ASSERT_FALSE(zones.ok());
        EXPECT_EQ(zones.error().message, c.error);
    }
}

TEST_F(ApiTest, EveryListWithoutPagingFlagsReadsAllPages) {
    struct Case {
        const char* path;
        const char* member;
        std::function<size_t(PelnarClient&)> list;
    } cases[] = {
        {"/dnszones", "dnszones", [](PelnarClient& c) { return c.ListZones("inst")->Items.size(); }},
        {"/dnszones/z1/permitted_networks", "permitted_networks",
         [](PelnarClient& c) { return c.ListPermittedNetworks("inst", "z1")->Items.size(); }},
        {"/monitors", "monitors", [](PelnarClient& c) { return c.ListLBMonitor("inst")->Items.size(); }},
        {"/pools", "pools", [](PelnarClient& c) { return c.ListLBPool("inst")->Items.size(); }},
        {"/dnszones/z1/load_balancers", "load_balancers",
         [](PelnarClient& c) { return c.ListGLB("inst", "z1")->Items.size(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const transport::Route list{"GET", std::string("/v1/instances/inst") + c.path};
        // One item and total_count 2 force a second request, at offset 1 with the reported limit
        // 1.
        http.PushJson(list, 200, json{{c.member, {{{"id", "1"}}}}, {"offset", 0}, {"limit", 1}, {"total_count", 2}}.dump());
        http.PushJson(list, 200, json{{c.member, {{{"id", "2"}}}}, {"offset", 1}, {"limit", 1}, {"total_count", 2}}.dump());
        EXPECT_EQ(c.list(Client()), 2u);
        EXPECT_EQ(http.requests.back().url, std::string(kInstanceUrl) + c.path + "?limit=1&offset=1");
    }
}

}  // namespace
}  // namespace plugin::api
