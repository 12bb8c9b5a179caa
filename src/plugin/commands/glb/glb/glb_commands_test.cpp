/*
 * Checks the GLB create and update commands with table cases: each case gives a command line and
 * either the expected error or the JSON body sent, through CheckSends against a stubbed service.
 * Update cases fetch kCurrent first and send a PUT to the GLB, while create cases send a POST to
 * the zone's list. A last test checks show's progress line and its argument error.
 */
#include "plugin/commands/glb/glb/glb_commands.h"

#include <gtest/gtest.h>

#include "plugin/errors/errors.h"
#include "plugin/testsupport/command_harness.h"
#include "plugin/testsupport/send_cases.h"

namespace plugin::commands::glb::glb {
namespace {

using nlohmann::json;
using testsupport::CommandHarness;

// One az_pools item in the service's JSON form.
json AZ(const char* zone, std::vector<std::string> pools) {
    return {{"availability_zone", zone}, {"pools", pools}};
}

// The fetched GLB; its three zones let the removal cases show the swap-with-last order.
const json kCurrent = {
    {"id", "g1"}, {"name", "www"}, {"description", "d"}, {"ttl", 120}, {"enabled", true},
    {"fallback_pool", "pf"}, {"default_pools", {"p1", "p2"}}, {"health", "HEALTHY"},
    {"az_pools", {AZ("us-south-1", {"a"}), AZ("us-south-2", {"b"}), AZ("us-south-3", {"c"})}},
    {"created_on", "2024-01-01"}, {"modified_on", "2024-01-02"}};

// The PUT body expected when nothing changes: the fetched record without the members the service
// owns (id, both dates, health).
json Unchanged() {
    json body = kCurrent;
    for (const char* key : {"id", "created_on", "modified_on", "health"}) body.erase(key);
    return body;
}

using Expect = testsupport::SendCase;
using testsupport::With;

// Fetched record (none for create), the body the stub answers the send with, and the method and
// path the send must use.
void CheckCases(CommandHarness::Factory factory, const std::vector<Expect>& cases, bool fetchesFirst) {
    testsupport::CheckSends(factory, cases,
                            {fetchesFirst ? &kCurrent : nullptr, R"({"id":"g1","name":"www"})",
                             fetchesFirst ? "PUT" : "POST",
                             fetchesFirst ? "/instances/inst-guid/dnszones/z1/load_balancers/g1"
                                          : "/instances/inst-guid/dnszones/z1/load_balancers"});
}

// Create's usage error for an --az-pools value that is not one ZONE=POOLS pair.
const std::string kCreateExample =
    "Incorrect Usage. Eg: '--az-pools us-south-1=pool1,pool2', '--az-pools us-south-2=pool3,pool4'";

// Checks run in a fixed order and the first failure wins: the fourth case has both a bad --enabled
// and a bad --az-pools and reports enabled. Without the optional flags the record gets ttl 900,
// enabled true and an empty description. On create, "us-south-2=none" is kept as a pool named
// none, and with --json the flag checks are skipped, so "x" and "bad" pass.
TEST(GLBCreate, FlagsAreCheckedInOrderAndBecomeTheRecord) {
    const std::string z = "z1";
    CheckCases(NewGLBCreateCommand,
               {
                   {{z, "--fallback-pool", "P"}, "Incorrect Usage. 'name' is required."},
                   {{z, "--name", "www", "--default-pools", "P1"}, "Incorrect Usage. 'fallback-pool' is required."},
                   {{z, "--name", "www", "--fallback-pool", "P", "--enabled", "x"},
                    "Incorrect Usage. 'default-pools' is required."},
                   {{z, "--name", "www", "--fallback-pool", "P", "--default-pools", "P1", "--enabled", "x",
                     "--az-pools", "bad"},
                    "Incorrect Usage. The value \"x\" is not valid for \"enabled\". Valid values for \"enabled\" are "
                    "\"on\", \"off\"."},
                   {{z, "--name", "www", "--fallback-pool", "P", "--default-pools", "P1", "--az-pools",
                     "us-south-1=a=b"},
                    kCreateExample},
                   {{z, "--name", "www", "--fallback-pool", "P", "--default-pools", "P1", "--az-pools", "us-south-1"},
                    kCreateExample},
                   {{z, "--name", "www", "--fallback-pool", "P", "--default-pools", "P1,P2"}, "",
                    {{"description", ""}, {"name", "www"}, {"ttl", 900}, {"fallback_pool", "P"}, {"enabled", true},
                     {"default_pools", {"P1", "P2"}}}},
                   {{z, "--name", "www", "--fallback-pool", "P", "--default-pools", "P1", "--enabled", "off", "--ttl",
                     "60", "--description", "x", "--az-pools", "us-south-1=a,b", "--az-pools", "us-south-2=none"},
                    "",
                    {{"description", "x"}, {"name", "www"}, {"ttl", 60}, {"fallback_pool", "P"}, {"enabled", false},
                     {"default_pools", {"P1"}},
                     {"az_pools", {AZ("us-south-1", {"a", "b"}), AZ("us-south-2", {"none"})}}}},
                   // JSON over the name, description, fallback and TTL flags; the others are ignored.
                   {{z, "--name", "flag", "--fallback-pool", "P", "--enabled", "x", "--default-pools", "Q",
                     "--az-pools", "bad", "--json", R"({"name":"j","default_pools":["J"]})"},
                    "",
                    {{"description", ""}, {"name", "j"}, {"ttl", 900}, {"fallback_pool", "P"},
                     {"default_pools", {"J"}}}},
                   {{z, "--json", R"({"ttl":"60"})"}, "json: cannot read string into field \"ttl\" of type int64"},
               },
               false);
}

TEST(GLBUpdate, FlagsMergeIntoTheFetchedGLB) {
    const std::vector<std::string> zg = {"z1", "g1"};
    // Puts the zone and GLB ids before the given flags.
    auto line = [&](std::vector<std::string> rest) {
        std::vector<std::string> args = zg;
        args.insert(args.end(), rest.begin(), rest.end());
        return args;
    };
    const std::string updateUsage =
        "Incorrect Usage.      Map availability zones to pool ID's.\nEg: '--az-pools us-south-1=pool1,pool2', "
        "'--az-pools us-south-2=none', if pool is none, the az pool will be removed.";
    CheckCases(NewGLBUpdateCommand,
               {
                   // --ttl 60 keeps the name, the pools, the description and the enabled value.
                   {line({"--ttl", "60"}), "", With(Unchanged(), {{"ttl", 60}})},
                   {line({"--ttl", "0"}), "", Unchanged()},
                   {line({"--ttl", "1h"}), "Incorrect Usage. The value \"1h\" is not valid for \"ttl\". "},
                   {line({"--description", ""}), "", With(Unchanged(), {{"description", ""}})},
                   {line({"--name", "w2", "--default-pools", "p3,p1", "--fallback-pool", "p9", "--enabled", "off"}),
                    "",
                    With(Unchanged(), {{"name", "w2"}, {"default_pools", {"p3", "p1"}}, {"fallback_pool", "p9"},
                                       {"enabled", false}})},
                   {line({"--enabled", "on1"}),
                    "Incorrect Usage. The value \"on1\" is not valid for \"enabled\". Valid values for \"enabled\" "
                    "are \"on\", \"off\"."},
                   // The working list: removals keep the rest, the last item taking the removed one's place.
                   {line({"--az-pools", "us-south-1=none"}), "",
                    With(Unchanged(), {{"az_pools", {AZ("us-south-3", {"c"}), AZ("us-south-2", {"b"})}}})},
                   {line({"--az-pools", "us-south-2=none", "--az-pools", "eu-de-1=none"}), "",
                    With(Unchanged(), {{"az_pools", {AZ("us-south-1", {"a"}), AZ("us-south-3", {"c"})}}})},
                   {line({"--az-pools", "us-south-1=p9"}), "",
                    With(Unchanged(), {{"az_pools", {AZ("us-south-1", {"p9"})}}})},
                   {line({"--az-pools", "us-south-1=p9", "--az-pools", "us-south-2=x,y", "--az-pools",
                          "us-south-1=none"}),
                    "", With(Unchanged(), {{"az_pools", {AZ("us-south-2", {"x", "y"})}}})},
                   {line({"--az-pools", "us-south-1"}), updateUsage},
                   {line({"--az-pools", "us-south-1=none", "--az-pools", "us-south-2=none", "--az-pools",
                          "us-south-3=none"}),
                    "An update cannot remove every availability zone pool of a GLB."},
                   // An emptied list encodes as nothing, so it is not sent.
                   {line({"--name", "ignored", "--json", R"({"ttl":30,"az_pools":[]})"}), "",
                    With(Unchanged(), {{"ttl", 30}, {"az_pools", nullptr}})},
               },
               true);
}

TEST(GLBs, ShowNamesTheZone) {
    CommandHarness one;
    // Answers the GET the show command makes for GLB g1 in zone z1 with kCurrent.
    one.http.PushJson(one.OnInstance("GET", "/dnszones/z1/load_balancers/g1"), 200, kCurrent.dump());
    auto shown = one.Run(NewGLBCommand, {"z1", "g1"});
    ASSERT_FALSE(shown.status);
    EXPECT_NE(shown.out.find("Getting GLB 'g1' in zone 'z1' for service instance 'prod-dns' ..."),
              std::string::npos)
        << shown.out;

    CommandHarness missing;
    // Only the zone is given, so no request is made before the usage error.
    auto refused = missing.Run(NewGLBCommand, {"z1"});
    ASSERT_TRUE(refused.status);
    EXPECT_EQ(refused.status->message, "Incorrect Usage. 'DNS_ZONE_ID' and 'GLB_ID' are both required.");
}

}  // namespace
}  // namespace plugin::commands::glb::glb
