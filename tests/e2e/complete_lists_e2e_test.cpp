// The lists without paging flags end to end: more items than one page of the
// sandbox (200), every item shown in order as table and JSON, and a page that
// fails failing the whole command.
#include <cstdio>

#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

// One more than a page, so each list takes two requests: 200 items, then the last 50 from offset
// 200.
constexpr int kItems = 250;

std::string Numbered(const char* prefix, int i) {
    char text[32];
    // Pads to three digits, e.g. Numbered("zone", 7) gives "zone-007", so all IDs of a family have
    // equal width and none ends inside another.
    std::snprintf(text, sizeof text, "%s-%03d", prefix, i);
    return text;
}

// One list command and what is needed to run it and find its requests in the log.
struct Family {
    const char* command;
    bool in_zone;       // the command takes the zone's ID
    const char* path;   // of its list request, after the instance
    const char* prefix; // of the preloaded items' IDs
};

// "ZONE" in a path is replaced with the test zone's ID by ListPath.
const Family kFamilies[] = {
    {"zones", false, "/dnszones", "zone"},
    {"permitted-networks", true, "/dnszones/ZONE/permitted_networks", "network"},
    {"glb-monitors", false, "/monitors", "monitor"},
    {"glb-pools", false, "/pools", "pool"},
    {"glbs", true, "/dnszones/ZONE/load_balancers", "glb"},
};

class CompleteListsE2ETest : public InstanceTest {
protected:
    CompleteListsE2ETest() : InstanceTest("lists-dns") {}
    void SetUp() override {
        InstanceTest::SetUp();
        // Stops when the base fixture failed fatally, leaving zone_ unset.
        if (HasFatalFailure()) return;
        // The first preloaded zone, "zone-000", which holds every permitted network and GLB.
        zone_ = Numbered("zone", 0);
    }

    // 250 items of every family, the first zone holding the networks and GLBs.
    void PreloadAll() const {
        // Every permitted network uses the first VPC the sandbox state lists.
        const std::string vpc = sandbox().Admin("GET", "/_sandbox/state")["vpcs"][0]["crn"];
        json data = {{"zones", json::array()}, {"permitted_networks", json::array()}, {"monitors", json::array()},
                     {"pools", json::array()}, {"load_balancers", json::array()}};
        for (int i = 0; i < kItems; ++i) {
            data["zones"].push_back({{"instance_id", guid_}, {"id", Numbered("zone", i)},
                                     {"name", Numbered("z", i) + ".lists.example.com"}});
            data["permitted_networks"].push_back({{"zone_id", zone_}, {"id", Numbered("network", i)}, {"vpc_crn", vpc}});
            data["monitors"].push_back({{"instance_id", guid_}, {"id", Numbered("monitor", i)},
                                        {"name", Numbered("m", i)}, {"type", "TCP"}, {"port", 22}});
            data["pools"].push_back({{"instance_id", guid_}, {"id", Numbered("pool", i)}, {"name", Numbered("p", i)},
                                     {"enabled", true}, {"healthy_origins_threshold", 1},
                                     {"origins", {{{"name", "o"}, {"address", "10.0.0.1"}, {"enabled", true}}}}});
            // Each GLB's fallback and default pool is "pool-000", which the same preload creates.
            data["load_balancers"].push_back({{"zone_id", zone_}, {"id", Numbered("glb", i)},
                                              {"name", Numbered("g", i) + ".lists.example.com"}, {"ttl", 60},
                                              {"enabled", true}, {"fallback_pool", "pool-000"},
                                              {"default_pools", {"pool-000"}}});
        }
        Preload(data);
        // Preloading leaves entries in the request log, so it is cleared and only the list
        // requests are counted.
        ClearRequestLog();
    }

    RunResult List(const Family& family, bool as_json) const {
        std::vector<std::string> args = {family.command};
        // In-zone commands take the zone's ID as their positional argument.
        if (family.in_zone) args.push_back(zone_);
        if (as_json) args.insert(args.end(), {"--output", "json"});
        return Dns(args);
    }

    std::string ListPath(const Family& family) const {
        std::string path = "/v1/instances/" + guid_ + family.path;
        const size_t zone = path.find("ZONE");
        // 4 is the length of "ZONE".
        if (zone != std::string::npos) path.replace(zone, 4, zone_);
        return path;
    }

};

TEST_F(CompleteListsE2ETest, EveryListShowsAllItsPagesInTheServicesOrder) {
    PreloadAll();
    std::vector<std::string> ids;
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.command);
        ids.clear();
        for (int i = 0; i < kItems; ++i) ids.push_back(Numbered(family.prefix, i));

        const RunResult as_json = List(family, true);
        ASSERT_EQ(as_json.status, 0) << as_json.err;
        // Parsing without exceptions gives a discarded value for output that is not JSON, and the
        // assertion shows its first 200 characters.
        const json listed = json::parse(as_json.out, nullptr, false);
        ASSERT_TRUE(listed.is_array()) << as_json.out.substr(0, 200);
        std::vector<std::string> got;
        // An item without an "id" yields "", which shows up as a mismatch in the comparison.
        for (const auto& item : listed) got.push_back(item.value("id", ""));
        EXPECT_EQ(got, ids);

        const RunResult table = List(family, false);
        ASSERT_EQ(table.status, 0) << table.err;
        size_t shown = 0;
        // Each ID is searched with a trailing space so that it matches as a table cell; each found
        // ID adds 1.
        for (const auto& id : ids) shown += table.out.find(id + " ") != std::string::npos;
        EXPECT_EQ(shown, ids.size()) << table.out.substr(0, 400);

        // Two pages each time: the plain request, then the rest by offset and
        // the limit the service reported.
        std::vector<std::string> queries;
        for (const auto& r : RequestLog()) {
            if (r.value("path", "") == ListPath(family)) queries.push_back(r.value("raw_query", ""));
        }
        // The JSON run comes first, then the table run, and each asks for two pages.
        EXPECT_EQ(queries, (std::vector<std::string>{"", "limit=200&offset=200", "", "limit=200&offset=200"}));
        ClearRequestLog();
    }
}

TEST_F(CompleteListsE2ETest, AFailingLaterPageFailsTheCommandAndShowsNoItem) {
    PreloadAll();
    for (const Family& family : kFamilies) {
        for (bool as_json : {false, true}) {
            SCOPED_TRACE(std::string(family.command) + (as_json ? " as JSON" : " as a table"));
            // The fault matches any query carrying offset=200, so the first page succeeds and only
            // the second returns 500.
            InjectFault({{"path", ListPath(family)}, {"query", "(.*&)?offset=200(&.*)?"}, {"status", 500},
                         {"body", R"({"errors":[{"code":"internal_error","message":"The second page broke."}]})"}});
            const RunResult r = List(family, as_json);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err.rfind("FAILED\nThe second page broke.", 0), 0u) << r.err;
            // No ID from 000 to 099 may appear, so items from the page that did succeed are not
            // printed.
            EXPECT_EQ(r.out.find(family.prefix + std::string("-0")), std::string::npos) << r.out.substr(0, 300);
            if (as_json) {
                // In JSON mode nothing at all reaches standard output, not even a partial array.
                EXPECT_EQ(r.out, "");
            }
        }
    }
}

}  // namespace
}  // namespace e2e
