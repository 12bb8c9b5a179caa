// The load-balancing records: their JSON form and their tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "hostsdk/terminal/terminal_ui.h"
#include "plugin/models/glbs.h"
#include "plugin/models/testsupport/screen.h"

namespace {

using nlohmann::json;
using namespace plugin::models;

using plugin::models::testsupport::Lines;
using plugin::models::testsupport::Screen;
// True when `part` occurs anywhere in `text`; the tests use it both to require a label in printed
// output and to forbid one.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The value cell of the first row whose label is `label` (trimmed); "?" when no row has it.
std::string Cell(const std::string& table, const std::string& label) {
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        // A row matches only when it starts at column 0 with the label and then a space, so an
        // indented label such as "    Host" matches only the indented sub-rows and never the
        // unindented ones.
        if (line.rfind(label + " ", 0) != 0) continue;
        auto begin = line.find_first_not_of(' ', label.size());
        auto end = line.find_last_not_of(' ');
        // For "Timeout   0  " with label "Timeout" the span runs from the first to the last
        // non-space after the label, giving "0"; a row holding only its label gives "", which a
        // test can tell apart from "?" for no matching row.
        return begin == std::string::npos ? "" : line.substr(begin, end - begin + 1);
    }
    return "?";
}

template <class R>
R From(const json& document) {
    R record;
    // The document dialect is used, as for user input; a read error fails the test without
    // stopping it, and the partly filled record is still returned so the later checks show what
    // went missing.
    auto st = core::json::Read(document, record, core::json::Dialect::kDocument);
    EXPECT_FALSE(st) << st->message;
    return record;
}

TEST(MonitorShow, RowsFollowTheType) {
    auto monitor = From<LoadBalancerMonitor>(
        {{"id", "m1"}, {"type", "TCP"}, {"port", 22}, {"path", "/x"}, {"headers", json::array()}});
    Screen tcp;
    ASSERT_FALSE(monitor.Show(*tcp.ui));
    EXPECT_EQ(Lines(tcp.out.str()), 1 + 10) << tcp.out.str();  // header line, ten rows
    // The TCP form has ten rows and no Path row, even though a path was read.
    EXPECT_FALSE(Has(tcp.out.str(), "Path"));

    // As HTTP the table grows to 15 rows, including a Headers label printed with no rows under it;
    // AllowInsecure is still unset here and no certificate row appears.
    monitor.Type = "HTTP";
    Screen http;
    ASSERT_FALSE(monitor.Show(*http.ui));
    EXPECT_FALSE(Has(http.out.str(), "Don't Validate Certificate"));
    EXPECT_EQ(Lines(http.out.str()), 1 + 15);  // Headers label without rows under it

    monitor.Type = "HTTPS";
    monitor.AllowInsecure = true;
    // The expected 18 rows are the 15 of the HTTP form plus the certificate row plus one indented
    // row per header, with a header's values joined by ", ".
    monitor.Headers = {{std::string("Host"), {"a", "b"}}, {std::string("X"), {"1"}}};
    Screen https;
    ASSERT_FALSE(monitor.Show(*https.ui));
    EXPECT_EQ(Cell(https.out.str(), "Don't Validate Certificate"), "true");
    EXPECT_EQ(Cell(https.out.str(), "    Host"), "a, b");
    EXPECT_EQ(Lines(https.out.str()), 1 + 18);
}

TEST(MonitorJson, OmissionRulesAndOrder) {
    LoadBalancerMonitor m;
    m.ID = "m1";
    m.Type = "HTTP";
    m.Description = "";
    m.Retries = 2;
    m.AllowInsecure = false;
    // The expected key order, with headers before retries and allow_insecure last, follows the
    // struct's member order rather than the order of assignment here.
    m.Headers.emplace();
    // Empty texts and zeros are left out; present optionals are written even when empty or off.
    EXPECT_EQ(m.ToJson().dump(),
              R"({"id":"m1","type":"HTTP","description":"","headers":[],"retries":2,"allow_insecure":false})");
    Screen s;
    ASSERT_FALSE(m.Show(*s.ui));
    // The table prints Timeout as 0 although ToJson left that zero out, so the table and the JSON
    // differ in what they omit.
    EXPECT_EQ(Cell(s.out.str(), "Timeout"), "0");
}

TEST(MonitorJson, WrongTypeNamesTheMember) {
    LoadBalancerMonitor m;
    auto st = core::json::Read(json{{"port", "80"}}, m, core::json::Dialect::kDocument);
    ASSERT_TRUE(st);
    EXPECT_TRUE(Has(st->message, "port")) << st->message;
    // A header value must be a list; the bare string "v" fails, and the error must mention the
    // inner member "value".
    st = core::json::Read(json{{"headers", {{{"name", "H"}, {"value", "v"}}}}}, m, core::json::Dialect::kDocument);
    ASSERT_TRUE(st);
    EXPECT_TRUE(Has(st->message, "value")) << st->message;
}

TEST(PoolShow, OriginsAndVsisBlocks) {
    auto pool = From<LoadBalancerPool>({{"id", "p1"},
                                        {"origins", {{{"name", "o1"}, {"enabled", true}}, {{"name", "o2"}}}},
                                        {"healthcheck_vsis", {{{"subnet", "s"}}}},
                                        {"cli_operate_action", "add"}});
    Screen s;
    ASSERT_FALSE(pool.Show(*s.ui));
    // 8 rows, Origins label, 2 x 7 origin rows, 4 rows, VSIs label, 5 VSI rows
    EXPECT_EQ(Lines(s.out.str()), 1 + 8 + 1 + 14 + 4 + 1 + 5) << s.out.str();
    EXPECT_TRUE(pool.Origins[1].CLIOperateAction.empty());
}

TEST(PoolJson, AbsentSubnetsAreNullOtherEmptiesLeftOut) {
    LoadBalancerPool pool;
    pool.Name = "p";
    EXPECT_EQ(pool.ToJson().dump(), R"({"name":"p","healthcheck_subnets":null})");
    pool.Origins.push_back({});
    pool.Origins[0].Name = "o";
    // The origin's CLIOperateAction is set but never appears in the expected output, and its unset
    // optionals are left out, leaving only its name.
    pool.Origins[0].CLIOperateAction = "add";
    pool.HealthcheckSubnets = std::vector<std::string>{"crn:a"};
    EXPECT_EQ(pool.ToJson().dump(), R"({"name":"p","origins":[{"name":"o"}],"healthcheck_subnets":["crn:a"]})");
}

TEST(LoadBalancerShow, DetailAndLists) {
    auto glb = From<LoadBalancer>({{"id", "g1"},
                                   {"ttl", 60},
                                   {"default_pools", {"p1", "p2"}},
                                   {"az_pools", {{{"availability_zone", "us-south-1"}, {"pools", {"p1"}}}}}});
    Screen s;
    ASSERT_FALSE(glb.Show(*s.ui));
    // The az_pools entry adds one indented row labelled by its zone; Default Pools joins its list
    // with ", ".
    EXPECT_EQ(Lines(s.out.str()), 1 + 12);
    EXPECT_EQ(Cell(s.out.str(), "Default Pools"), "p1, p2");
    EXPECT_EQ(Cell(s.out.str(), "    us-south-1"), "p1");
    EXPECT_EQ(glb.ToJson().dump(),
              R"({"id":"g1","ttl":60,"default_pools":["p1","p2"],"az_pools":[{"availability_zone":"us-south-1","pools":["p1"]}]})");

    LoadBalancers glbs;
    // An empty list still writes "[]" because RecordList::ToJson starts from an empty array.
    EXPECT_EQ(glbs.ToJson().dump(), "[]");
    glbs.Items = {glb, glb};
    Screen list;
    ASSERT_FALSE(glbs.Show(*list.ui));
    // The list form prints one header line plus one row per load balancer: 3 lines for two items.
    EXPECT_EQ(Lines(list.out.str()), 3);

    LoadBalancerPools pools;
    pools.Items.push_back(From<LoadBalancerPool>({{"id", "p1"}, {"origins", {{{"name", "a"}}, {{"name", "b"}}}}}));
    Screen p;
    ASSERT_FALSE(pools.Show(*p.ui));
    EXPECT_TRUE(Has(p.out.str(), "Number of Origins")) << p.out.str();
    // Cell returns everything after the label, so the spacing between the origin count 2 and the
    // next column's 0 is part of the expected text.
    EXPECT_EQ(Cell(p.out.str(), "p1"), "2                   0");
}

}  // namespace
