/*
 * Drives the pool commands through a command harness against a stubbed service, checking what each
 * command sends or which error it reports. CheckCases runs a table of argument lists. Each case
 * gives the expected error text, or an empty string plus the JSON body the command must send.
 * Update cases first receive kCurrent as the fetched pool, so their expected bodies start from
 * Unchanged() and With overlays the keys a case changes; create cases start from a set of
 * defaults. The last test checks glb-pool's progress message and request path, and that glb-pools
 * refuses an argument.
 */
#include "plugin/commands/glb/pool/pool_commands.h"

#include <gtest/gtest.h>

#include "plugin/errors/errors.h"
#include "plugin/testsupport/command_harness.h"
#include "plugin/testsupport/send_cases.h"

namespace plugin::commands::glb::pool {
namespace {

using nlohmann::json;
using testsupport::CommandHarness;

// One origin as the tests expect it sent: name, address and enabled only, with no health fields.
json Origin(const char* name, const char* address, bool enabled) {
    return {{"name", name}, {"address", address}, {"enabled", enabled}};
}

// A pool with a monitor and three origins, as the service answers it.
const json kCurrent = {
    {"id", "p1"}, {"name", "web"}, {"description", "d"}, {"enabled", true}, {"healthy_origins_threshold", 2},
    {"monitor", "m1"}, {"notification_channel", "https://hook"}, {"healthcheck_region", "us-south"},
    {"healthcheck_subnets", {"s1"}}, {"health", "HEALTHY"}, {"created_on", "2024-01-01"},
    {"modified_on", "2024-01-02"},
    {"healthcheck_vsis", {{{"subnet", "s1"}, {"ipv4_address", "10.0.0.1"}}}},
    {"origins",
     {{{"name", "a"}, {"address", "1.1.1.1"}, {"enabled", true}, {"health", true}, {"health_failure_reason", "x"}},
      {{"name", "b"}, {"address", "2.2.2.2"}, {"enabled", false}, {"health", false}},
      {{"name", "c"}, {"address", "3.3.3.3"}, {"enabled", true}, {"health", true}}}}};

// What an update sends when no flag changes anything: the service's own
// findings (ids, dates, health, VSIs) are not sent back.
json Unchanged() {
    // Starts from the fetched pool and drops the keys the service owns, since an update must not
    // echo them.
    json body = kCurrent;
    for (const char* key : {"id", "created_on", "modified_on", "health", "healthcheck_vsis"}) body.erase(key);
    // The origins lose health and health_failure_reason, but each keeps its own enabled flag (b
    // stays false).
    body["origins"] = {Origin("a", "1.1.1.1", true), Origin("b", "2.2.2.2", false), Origin("c", "3.3.3.3", true)};
    return body;
}

using Expect = testsupport::SendCase;
using testsupport::With;

// Update lines fetch the current pool first; create lines send at once.
void CheckCases(CommandHarness::Factory factory, const std::vector<Expect>& cases, bool fetchesFirst) {
    // Create passes no fetched pool and expects a POST to the instance's pools. Update passes
    // kCurrent and expects a PUT to pool p1. Both share the same small JSON string carrying id p1
    // and name web.
    testsupport::CheckSends(factory, cases,
                            {fetchesFirst ? &kCurrent : nullptr, R"({"id":"p1","name":"web"})",
                             fetchesFirst ? "PUT" : "POST",
                             fetchesFirst ? "/instances/inst-guid/pools/p1" : "/instances/inst-guid/pools"});
}

TEST(GLBPoolCreate, OriginsAndFlagsAreCheckedInOrderAndBecomeTheRecord) {
    // What create sends for every option left unset: empty texts, threshold 1 and an enabled pool.
    const json defaults = {{"description", ""}, {"monitor", ""}, {"notification_channel", ""},
                           {"healthcheck_region", ""}, {"healthy_origins_threshold", 1}, {"enabled", true}};
    // The smallest valid origin value, reused by most create cases.
    const std::string a = "name=a,address=1.1.1.1";
    // Earlier checks win: a missing --name is reported before anything about origins, and a
    // missing --origins before the bad --enabled value 'maybe'. With --json, the invalid origins,
    // enabled and subnets flags cause no error, and the body carries no enabled or
    // healthcheck_subnets key at all.
    CheckCases(NewGLBPoolCreateCommand,
               {
                   {{"--origins", a}, "Incorrect Usage. 'name' is required."},
                   {{"--name", "p", "--enabled", "maybe"}, "Incorrect Usage. 'origins' is required."},
                   {{"--name", "p", "--origins", "name=a,address"}, "Incorrect Usage. Invalid parameter of '--origins'."},
                   {{"--name", "p", "--origins", "name=a=b,address=1.1.1.1"},
                    "Incorrect Usage. Invalid parameter of '--origins'."},
                   {{"--name", "p", "--origins", a + ",weight=1"},
                    "Incorrect Usage. Unknow paramter of 'origins': 'weight'."},
                   {{"--name", "p", "--origins", "Name=a,address=1.1.1.1"},
                    "Incorrect Usage. Unknow paramter of 'origins': 'Name'."},
                   // Each value starts from an empty origin.
                   {{"--name", "p", "--origins", a, "--origins", "description=x"},
                    "Incorrect Usage. Both 'name' and 'address' are required for '--origins'."},
                   {{"--name", "p", "--origins", a + ",enabled=yes"}, "parsing \"yes\": invalid syntax"},
                   {{"--name", "p", "--origins", a, "--enabled", "true"},
                    "Incorrect Usage. The value \"true\" is not valid for \"enabled\". Valid values for \"enabled\" "
                    "are \"on\", \"off\"."},
                   // An origin without enabled= is sent disabled; the pool is enabled by default.
                   {{"--name", "p", "--origins", a}, "",
                    With(defaults, {{"name", "p"}, {"origins", {Origin("a", "1.1.1.1", false)}}})},
                   {{"--name", "p", "--origins", "name=x,address=9.9.9.9,name=a,enabled=T,description=d",
                     "--origins", "address=2.2.2.2,name=b,enabled=0", "--enabled", "off",
                     "--healthy-origins-threshold", "2", "--monitor", "m1", "--healthcheck-region", "us-east",
                     "--healthcheck-subnets", "s1,s2", "--description", "pd", "--notification-channel", "n"},
                    "",
                    With(defaults, {{"name", "p"}, {"enabled", false}, {"healthy_origins_threshold", 2},
                                    {"monitor", "m1"}, {"healthcheck_region", "us-east"},
                                    {"healthcheck_subnets", {"s1", "s2"}}, {"description", "pd"},
                                    {"notification_channel", "n"},
                                    {"origins",
                                     {{{"name", "a"}, {"description", "d"}, {"address", "9.9.9.9"}, {"enabled", true}},
                                      Origin("b", "2.2.2.2", false)}}})},
                   // JSON keys replace flag values; origins, enabled and subnets flags are ignored.
                   {{"--name", "flag", "--origins", "bad", "--enabled", "x", "--healthcheck-subnets", "s9", "--json",
                     R"({"name":"j","origins":[{"name":"o","address":"1.2.3.4"}]})"},
                    "",
                    {{"description", ""}, {"name", "j"}, {"healthy_origins_threshold", 1}, {"monitor", ""},
                     {"origins", {{{"name", "o"}, {"address", "1.2.3.4"}}}}, {"notification_channel", ""},
                     {"healthcheck_region", ""}}},
               },
               false);
}

TEST(GLBPoolUpdate, FlagsMergeIntoTheFetchedPoolInOrder) {
    // The pool id is the positional argument of every update case.
    const std::string id = "p1";
    // The fetched origins exactly as an untouched update sends them.
    const json a = Origin("a", "1.1.1.1", true), b = Origin("b", "2.2.2.2", false), c = Origin("c", "3.3.3.3", true);
    // The non-numeric threshold 'two' is expected to fail ahead of the detach/attach conflict in
    // the same case. An origin added without enabled= is expected with no enabled key, unlike
    // create, which sends enabled false. Removing all three origins, named by name and by address
    // alike, is refused.
    CheckCases(NewGLBPoolUpdateCommand,
               {
                   // Everything not given is kept: description, subnets, origins, threshold, monitor.
                   {{id, "--name", "q"}, "", With(Unchanged(), {{"name", "q"}})},
                   {{id, "--description", ""}, "", With(Unchanged(), {{"description", ""}})},
                   {{id, "--enabled", "off", "--healthy-origins-threshold", "3"}, "",
                    With(Unchanged(), {{"enabled", false}, {"healthy_origins_threshold", 3}})},
                   {{id, "--enabled", "no"},
                    "Incorrect Usage. The value \"no\" is not valid for \"enabled\". Valid values for \"enabled\" "
                    "are \"on\", \"off\"."},
                   {{id, "--healthy-origins-threshold", "two", "--detach-monitor", "--attach-monitor", "m"},
                    "Incorrect Usage. The value \"two\" is not valid for \"healthy-origins-threshold\". "},
                   // Detaching sends an empty monitor, region and subnet list.
                   {{id, "--detach-monitor"}, "",
                    With(Unchanged(), {{"monitor", ""}, {"healthcheck_region", ""}, {"healthcheck_subnets", json::array()}})},
                   {{id, "--detach-monitor", "--attach-monitor", "m2"},
                    "Incorrect Usage. Can't have '--detach-monitor' and '--attach-monitor' at the same time."},
                   {{id, "--detach-monitor", "--healthcheck-region", "us-east"},
                    "Incorrect Usage. The healthcheck 'region' and 'subnets' are not required for '--detach-monitor'."},
                   {{id, "--attach-monitor", "m2", "--healthcheck-region", "us-east"},
                    "Incorrect Usage. The 'region' and 'subnets' are required for '--attach-monitor'."},
                   // Subnets are appended to the current ones.
                   {{id, "--attach-monitor", "m2", "--healthcheck-region", "eu-gb", "--healthcheck-subnets", "s2,s3"},
                    "",
                    With(Unchanged(), {{"monitor", "m2"}, {"healthcheck_region", "eu-gb"},
                                       {"healthcheck_subnets", {"s1", "s2", "s3"}}})},
                   {{id, "--healthcheck-region", "jp-tok"}, "", With(Unchanged(), {{"healthcheck_region", "jp-tok"}})},
                   // Origins: by name or address; enable and disable; remove then add.
                   {{id, "--enable-origin", "b", "--disable-origin", "3.3.3.3"}, "",
                    With(Unchanged(), {{"origins", {a, Origin("b", "2.2.2.2", true), Origin("c", "3.3.3.3", false)}}})},
                   {{id, "--remove-origin", "a", "--add-origin", "name=a,address=9.9.9.9"}, "",
                    With(Unchanged(), {{"origins", {b, c, {{"name", "a"}, {"address", "9.9.9.9"}}}}})},
                   {{id, "--remove-origin", "2.2.2.2,c", "--add-origin", "name=d,address=4.4.4.4,enabled=false",
                     "--add-origin", "address=5.5.5.5,name=e,description=x"},
                    "",
                    With(Unchanged(), {{"origins", {a, Origin("d", "4.4.4.4", false),
                                                    {{"name", "e"}, {"description", "x"}, {"address", "5.5.5.5"}}}}})},
                   {{id, "--enable-origin", "a", "--disable-origin", "a"},
                    "Incorrect Usage. Invalid parameter. Can not set origin 'a' for both '--enable-origin' and "
                    "'--disable-origin'."},
                   {{id, "--add-origin", "name=a,address=2.2.2.2"},
                    "Incorrect Usage. Invalid parameter. Can not add origin 'a', already exist."},
                   // Leftovers: enable entries, then disable, then remove.
                   {{id, "--enable-origin", "a,x", "--disable-origin", "y", "--remove-origin", "z,w"},
                    "Incorrect Usage. Invalid parameter. Can not find origin 'x,y,z,w'."},
                   {{id, "--remove-origin", "a,b,3.3.3.3"}, "An update cannot remove every origin of a pool."},
                   {{id, "--add-origin", "name=d"},
                    "Incorrect Usage. Both 'name' and 'address' are required for '--add-origin'."},
                   {{id, "--add-origin", "name=d,address=4.4.4.4,port=1"},
                    "Incorrect Usage. Unknow paramter of 'add-origin': 'port'."},
                   {{id, "--add-origin", "name=d,address"}, "Incorrect Usage. Invalid parameter of '--add-origin'."},
                   {{id, "--add-origin", "name=d,address=4.4.4.4,enabled=on"}, "parsing \"on\": invalid syntax"},
                   // JSON: keys present replace; other flags are ignored, origin flags refused.
                   {{id, "--name", "ignored", "--json", R"({"description":"j","healthcheck_subnets":["s9"]})"}, "",
                    With(Unchanged(), {{"description", "j"}, {"healthcheck_subnets", {"s9"}}})},
                   {{id, "--json", "{}", "--add-origin", "name=x,address=1.1.1.1"},
                    "Incorrect Usage. Can't have '--json' and '--xxx-origin' at the same time."},
                   {{id, "--json", "{}", "--remove-origin", "a"},
                    "Incorrect Usage. Can't have '--json' and '--xxx-origin' at the same time."},
               },
               true);
}

// Two separate harnesses keep the requests recorded for one command apart from the other's.
TEST(GLBPools, ShowAndArguments) {
    CommandHarness one;
    // Queues kCurrent as a 200 reply to the GET of pool p1 on the instance.
    one.http.PushJson(one.OnInstance("GET", "/pools/p1"), 200, kCurrent.dump());
    auto shown = one.Run(NewGLBPoolCommand, {"p1"});
    // A null status means the command succeeded.
    ASSERT_FALSE(shown.status);
    EXPECT_NE(shown.out.find("Getting GLB pool 'p1' for service instance 'prod-dns' ..."), std::string::npos)
        << shown.out;
    // The first recorded request went to pool p1 under the harness's instance id.
    EXPECT_EQ(one.Path(0), "/instances/inst-guid/pools/p1");

    CommandHarness extra;
    // glb-pools takes no positional argument, so the extra 'x' must make the run fail.
    auto refused = extra.Run(NewGLBPoolsCommand, {"x"});
    ASSERT_TRUE(refused.status);
    // The failure must be an invalid-usage error, not some other kind.
    EXPECT_TRUE(errors::IsInvalidUsage(*refused.status));
}

}  // namespace
}  // namespace plugin::commands::glb::pool
