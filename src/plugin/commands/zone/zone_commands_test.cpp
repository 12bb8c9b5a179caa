/*
 * Runs the zone commands through a harness with canned HTTP replies, then checks the request
 * bodies, the error text and the printed output. The tests focus on which fields are sent and when
 * no request is made at all.
 */
#include "plugin/commands/zone/zone_commands.h"

#include <gtest/gtest.h>

#include "plugin/testsupport/command_harness.h"

namespace plugin::commands::zone {
namespace {

using nlohmann::json;

// One canned zone reply, reused by every request these tests queue.
constexpr const char* kZone = R"({"id":"z1","name":"example.com","description":"web","label":"prod",
                                  "state":"ACTIVE","instance_id":"inst-guid"})";

class ZoneCommandsTest : public ::testing::Test {
protected:
    testsupport::CommandHarness h;
};

TEST_F(ZoneCommandsTest, ZoneUpdateSendsOnlyTheOptionsGiven) {
    // Each queued reply answers one request on the instance path; every run below queues its own
    // reply.
    h.http.PushJson(h.OnInstance("PATCH", "/dnszones/z1"), 200, kZone);
    auto label_only = h.Run(NewZoneUpdateCommand, {"z1", "-l", "blue"});
    ASSERT_FALSE(label_only.status) << label_only.status->message;
    EXPECT_EQ(h.http.requests[0].method, "PATCH");
    // Only the label is in the body, so the description is left as it is on the zone.
    EXPECT_EQ(h.Body(0), json({{"label", "blue"}}));

    // An option given as the empty text is given: it clears its field.
    h.http.PushJson(h.OnInstance("PATCH", "/dnszones/z1"), 200, kZone);
    ASSERT_FALSE(h.Run(NewZoneUpdateCommand, {"z1", "-d", "", "-l", "x"}).status);
    // The empty description is sent explicitly next to the label.
    EXPECT_EQ(h.Body(1), json({{"description", ""}, {"label", "x"}}));

    // Alone, too: the description is cleared and nothing else is sent.
    h.http.PushJson(h.OnInstance("PATCH", "/dnszones/z1"), 200, kZone);
    auto cleared = h.Run(NewZoneUpdateCommand, {"z1", "-d", ""});
    ASSERT_FALSE(cleared.status) << cleared.status->message;
    EXPECT_EQ(h.Body(2), json({{"description", ""}}));
}

TEST_F(ZoneCommandsTest, ZoneUpdateWithoutOptionsIsAUsageErrorBeforeAnyCall) {
    // A zone ID with no options must fail in Check.
    auto run = h.Run(NewZoneUpdateCommand, {"z1"});
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->message,
              "Incorrect Usage. At least one zone update option should be given.\nOPTIONS:\n"
              "-d, --description string    The text describing the purpose of a DNS zone.\n"
              "-l, --label string          The label of a DNS zone.");
    // No request was sent, which shows the usage check runs before the service call.
    EXPECT_TRUE(h.http.requests.empty());
}

TEST_F(ZoneCommandsTest, ZoneCreateSendsAllThreeFieldsAndShowsTheZone) {
    h.http.PushJson(h.OnInstance("POST", "/dnszones"), 200, kZone);
    auto run = h.Run(NewZoneCreateCommand, {"example.com", "-d", "web"});
    ASSERT_FALSE(run.status) << run.status->message;
    // Unlike zone-update, zone-create always sends all three fields, with an empty label when none
    // is given.
    EXPECT_EQ(h.Body(0), json({{"description", "web"}, {"label", ""}, {"name", "example.com"}}));
    // The progress line and OK must come first; the instance name shown comes from the harness
    // setup.
    EXPECT_EQ(run.out.rfind("Creating zone 'example.com' for service instance 'prod-dns' ...\nOK\n", 0), 0u);
    EXPECT_NE(run.out.find("example.com"), std::string::npos);
}

}  // namespace
}  // namespace plugin::commands::zone
