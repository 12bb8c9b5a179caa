#include "plugin/commands/zone/zone_commands.h"

#include <gtest/gtest.h>

#include "plugin/testsupport/command_harness.h"

namespace plugin::commands::zone {
namespace {

using nlohmann::json;

constexpr const char* kZone = R"({"id":"z1","name":"example.com","description":"web","label":"prod",
                                  "state":"ACTIVE","instance_id":"inst-guid"})";

class ZoneCommandsTest : public ::testing::Test {
protected:
    testsupport::CommandHarness h;
};

TEST_F(ZoneCommandsTest, ZonesWithoutZoneSaysSoInTablesAndPrintsAnEmptyListInJSON) {
    h.http.PushJson(h.OnInstance("GET", "/dnszones"), 200, R"({"dnszones":[],"offset":0,"limit":200,"total_count":0})");
    auto table = h.Run(NewZonesCommand, {});
    ASSERT_FALSE(table.status) << table.status->message;
    EXPECT_EQ(table.out, "Listing zones for service instance 'prod-dns' ...\nOK\nNo zone was created in the instance.\n");

    h.http.PushJson(h.OnInstance("GET", "/dnszones"), 200, R"({"dnszones":[],"offset":0,"limit":200,"total_count":0})");
    auto as_json = h.Run(NewZonesCommand, {"--output", "json"});
    ASSERT_FALSE(as_json.status) << as_json.status->message;
    EXPECT_EQ(as_json.out, "[]\n");
    EXPECT_EQ(h.Path(1), "/instances/inst-guid/dnszones");
}

TEST_F(ZoneCommandsTest, ZoneUpdateSendsOnlyTheOptionsGiven) {
    h.http.PushJson(h.OnInstance("PATCH", "/dnszones/z1"), 200, kZone);
    auto label_only = h.Run(NewZoneUpdateCommand, {"z1", "-l", "blue"});
    ASSERT_FALSE(label_only.status) << label_only.status->message;
    EXPECT_EQ(h.http.requests[0].method, "PATCH");
    EXPECT_EQ(h.Body(0), json({{"label", "blue"}}));

    // An option given as the empty text is given: it clears its field.
    h.http.PushJson(h.OnInstance("PATCH", "/dnszones/z1"), 200, kZone);
    ASSERT_FALSE(h.Run(NewZoneUpdateCommand, {"z1", "-d", "", "-l", "x"}).status);
    EXPECT_EQ(h.Body(1), json({{"description", ""}, {"label", "x"}}));

    // Alone, too: the description is cleared and nothing else is sent.
    h.http.PushJson(h.OnInstance("PATCH", "/dnszones/z1"), 200, kZone);
    auto cleared = h.Run(NewZoneUpdateCommand, {"z1", "-d", ""});
    ASSERT_FALSE(cleared.status) << cleared.status->message;
    EXPECT_EQ(h.Body(2), json({{"description", ""}}));
}

TEST_F(ZoneCommandsTest, ZoneUpdateWithoutOptionsIsAUsageErrorBeforeAnyCall) {
    auto run = h.Run(NewZoneUpdateCommand, {"z1"});
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->message,
              "Incorrect Usage. At least one zone update option should be given.\nOPTIONS:\n"
              "-d, --description string    The text describing the purpose of a DNS zone.\n"
              "-l, --label string          The label of a DNS zone.");
    EXPECT_TRUE(h.http.requests.empty());
}

TEST_F(ZoneCommandsTest, ZoneDeleteAsksAfterFindingTheZone) {
    const std::string question = "Really delete zone 'z1' for service instance 'prod-dns' ? [y/N]> ";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string answer;
        bool deletes;
    } cases[] = {
        {"answered no", {"z1"}, "n\n", false},
        {"answered yes", {"z1"}, "y\n", true},
        {"forced", {"z1", "-f"}, "", true},
    };
    for (const auto& c : cases) {
        testsupport::CommandHarness fresh;
        fresh.http.PushJson(fresh.OnInstance("GET", "/dnszones/z1"), 200, kZone);
        if (c.deletes) fresh.http.Push(fresh.OnInstance("DELETE", "/dnszones/z1"), 204, "");
        auto run = fresh.Run(NewZoneDeleteCommand, c.args, c.answer);
        ASSERT_FALSE(run.status) << c.name << ": " << run.status->message;
        ASSERT_EQ(fresh.http.requests.size(), c.deletes ? 2u : 1u) << c.name;
        EXPECT_EQ(fresh.http.requests[0].method, "GET") << c.name;
        EXPECT_EQ(fresh.http.requests.back().method, c.deletes ? "DELETE" : "GET") << c.name;
        EXPECT_EQ(run.out.find("Deleting zone 'z1' for service instance 'prod-dns' ...\nOK\n") != std::string::npos,
                  c.deletes)
            << c.name << ": " << run.out;
        EXPECT_EQ(run.out.find(question) != std::string::npos, c.args.size() == 1) << c.name;
    }
}

TEST_F(ZoneCommandsTest, ZoneDeleteOfAMissingZoneFailsWithoutAsking) {
    h.http.PushJson(h.OnInstance("GET", "/dnszones/nope"), 404, R"({"errors":[{"code":"not_found","message":"Zone not found."}]})");
    auto run = h.Run(NewZoneDeleteCommand, {"nope"}, "y\n");
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->message, "Zone not found.");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(h.http.requests.size(), 1u);
}

TEST_F(ZoneCommandsTest, ZoneCreateSendsAllThreeFieldsAndShowsTheZone) {
    h.http.PushJson(h.OnInstance("POST", "/dnszones"), 200, kZone);
    auto run = h.Run(NewZoneCreateCommand, {"example.com", "-d", "web"});
    ASSERT_FALSE(run.status) << run.status->message;
    EXPECT_EQ(h.Body(0), json({{"description", "web"}, {"label", ""}, {"name", "example.com"}}));
    EXPECT_EQ(run.out.rfind("Creating zone 'example.com' for service instance 'prod-dns' ...\nOK\n", 0), 0u);
    EXPECT_NE(run.out.find("example.com"), std::string::npos);
}

}  // namespace
}  // namespace plugin::commands::zone
