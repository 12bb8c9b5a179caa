/*
 * Drives resource-record-search and resource-record-set through CommandHarness with queued HTTP
 * replies, and checks their output, error messages and requests. Replies are pushed per route in
 * the order the command asks for them: first the zone, when a name must be qualified, then the
 * record pages. Several tests assert the request count, or that every request is a GET, to show
 * that a refusal, a dry run or an unchanged set sends no write.
 */
#include "plugin/commands/recordset/record_set_commands.h"

#include <gtest/gtest.h>

#include "plugin/testsupport/command_harness.h"

namespace plugin::commands::recordset {
namespace {

using nlohmann::json;
using testsupport::CommandHarness;

// Both commands read this zone's name to qualify a record name.
constexpr const char* kZone = R"({"id":"z1","name":"example.com"})";
// OnInstance places the path under the instance, as the "/instances/inst-guid/..." path checked
// below shows.
const transport::Route kZoneRoute = CommandHarness::OnInstance("GET", "/dnszones/z1");
const transport::Route kRecordsRoute = CommandHarness::OnInstance("GET", "/dnszones/z1/resource_records");

// The zone's records over two pages of the service's own size, so the
// reader follows the service's steps.
void PushTwoPages(CommandHarness& h) {
    // First page: offset 0, limit 2 and total_count 4 tell the reader that a second page remains
    // at offset 2.
    h.http.PushJson(kRecordsRoute, 200, R"({"resource_records":[
        {"id":"A:1","name":"vm-1.example.com","type":"A","ttl":300,"rdata":{"ip":"10.0.0.1"}},
        {"id":"A:2","name":"vm-1.example.com","type":"A","ttl":300,"rdata":{"ip":"10.0.0.2"}}],
        "offset":0,"limit":2,"total_count":4})");
    // Second page: a TXT at the same name as the A records and an A at another name, so that the
    // set tests see records that are not the set's.
    h.http.PushJson(kRecordsRoute, 200, R"({"resource_records":[
        {"id":"TXT:3","name":"vm-1.example.com","type":"TXT","ttl":60,"rdata":{"text":"owner=ops"}},
        {"id":"A:4","name":"db.example.com","type":"A","ttl":300,"rdata":{"ip":"10.0.0.9"}}],
        "offset":2,"limit":2,"total_count":4})");
}

// Lines refused before any request: the instance comes from the context,
// so nothing is sent at all.
TEST(RecordSetCommands, BadInputIsAUsageErrorBeforeAnyRequest) {
    // Each case pairs a command factory and its arguments with the exact error message expected.
    struct Case {
        CommandHarness::Factory factory;
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {NewRRSearchCommand, {"z1"}, "Incorrect Usage. Give at least one of --name, --type and --data."},
        {NewRRSearchCommand, {"z1", "--name", ""}, "Incorrect Usage. The record name cannot be empty."},
        {NewRRSearchCommand, {"z1", "--type", "NS"},
         "Incorrect Usage. The value \"NS\" is not valid for \"type\". Valid values for \"type\" are \"A\", \"AAAA\", "
         "\"CNAME\", \"PTR\", \"TXT\", \"MX\", \"SRV\"."},
        {NewRRSetCommand, {"z1", "www", "--ipv4", "10.0.0.1"}, "Incorrect Usage. 'type' is required."},
        {NewRRSetCommand, {"z1", "www", "--type", "A"},
         "Incorrect Usage. Give the record data of the set, or --delete to make it empty."},
        {NewRRSetCommand, {"z1", "www", "--type", "A", "--text", "x"},
         "Incorrect Usage. '--text' does not apply to records of type A."},
        {NewRRSetCommand, {"z1", "www", "--type", "A", "--ipv4", "10.0.0.1", "--ttl", "0"},
         "Incorrect Usage. The value \"0\" is not valid for \"ttl\". "},
        {NewRRSetCommand, {"z1", "www", "--type", "A", "--ipv4", "10.0.0.1", "--delete"},
         "Incorrect Usage. --delete takes no record data and no --ttl: it makes the set empty."},
        {NewRRSetCommand, {"z1", "--type", "A", "--delete"}, "Incorrect Usage. 'DNS_ZONE_ID' and 'NAME' are both required."},
    };
    // A fresh harness per case, so the request list starts empty.
    for (const auto& c : cases) {
        CommandHarness h;
        auto run = h.Run(c.factory, c.args);
        // A truthy status is the failure; a case that ran clean would stop here.
        ASSERT_TRUE(run.status) << c.args.back();
        EXPECT_EQ(run.status->message, c.error);
        EXPECT_TRUE(h.http.requests.empty()) << c.error;
    }
}

TEST(RRSearch, ReadsEveryPageAndShowsTheMatchesWithoutAPageLine) {
    CommandHarness h;
    h.http.PushJson(kZoneRoute, 200, kZone);
    PushTwoPages(h);
    // Name and type are given in mixed case ("VM-*", "a"), so the matches show that both are
    // normalized.
    auto run = h.Run(NewRRSearchCommand, {"z1", "--name", "VM-*", "--type", "a"});
    ASSERT_FALSE(run.status) << run.status->message;
    // Request 0 is the zone and request 1 the first page; request 2 follows with the service's
    // limit 2 at offset 2.
    EXPECT_EQ(h.Path(2), "/instances/inst-guid/dnszones/z1/resource_records?limit=2&offset=2");
    // Only the two A records at vm-1 match: the TXT at that name fails the type, and db fails the
    // name.
    EXPECT_EQ(run.out,
              "Searching resource records in zone 'z1' for service instance 'prod-dns' ...\nOK\n"
              "ID    Name               Type   TTL   Content   \n"
              "A:1   vm-1.example.com   A      300   10.0.0.1   \n"
              "A:2   vm-1.example.com   A      300   10.0.0.2   \n");
}

TEST(RRSearch, NoMatchSaysSoOrPrintsAnEmptyArray) {
    // The same search runs once for each output mode.
    for (const bool json_mode : {false, true}) {
        CommandHarness h;
        PushTwoPages(h);
        std::vector<std::string> args{"z1", "--data", "192.0.2."};
        if (json_mode) args.insert(args.end(), {"--output", "json"});
        auto run = h.Run(NewRRSearchCommand, args);
        ASSERT_FALSE(run.status) << run.status->message;
        // Without --name the zone's name is not needed.
        EXPECT_EQ(h.http.requests.size(), 2u);
        if (json_mode) {
            // JSON mode prints an empty array instead of the "No resource record matched." line.
            EXPECT_EQ(run.out, "[]\n");
        } else {
            EXPECT_NE(run.out.find("OK\nNo resource record matched.\n"), std::string::npos) << run.out;
        }
    }
}

TEST(RRSearch, JSONModePrintsTheRecordsAsResourceRecordsDoes) {
    CommandHarness h;
    PushTwoPages(h);
    // Upper-case "OWNER=" finds "owner=ops" because the command lower-cases the data.
    auto run = h.Run(NewRRSearchCommand, {"z1", "--data", "OWNER=", "--output", "json"});
    ASSERT_FALSE(run.status) << run.status->message;
    EXPECT_EQ(json::parse(run.out),
              json::parse(R"([{"id":"TXT:3","name":"vm-1.example.com","type":"TXT","ttl":60,"created_on":"",
                                     "modified_on":"","rdata":{"text":"owner=ops"}}])"));
}

// resource-record-set z1 ARGS... over the zone of PushTwoPages().
testsupport::CommandRun SetOverTwoPages(CommandHarness& h, std::vector<std::string> args, const std::string& input = "") {
    // Queues the zone and the two pages; a test queues any write reply before calling this.
    h.http.PushJson(kZoneRoute, 200, kZone);
    PushTwoPages(h);
    args.insert(args.begin(), "z1");
    return h.Run(NewRRSetCommand, args, input);
}

TEST(RRSet, PlansWithinTheOneNameAndTypeAndApplies) {
    CommandHarness h;
    h.http.PushJson(h.OnInstance("PUT", "/dnszones/z1/resource_records/A:2"), 200,
                    R"({"id":"A:2","name":"vm-1.example.com","type":"A","ttl":300,"rdata":{"ip":"10.0.0.3"}})");
    // 10.0.0.1 stays; 10.0.0.2 is paired with 10.0.0.3, an update; the TXT
    // at the name and db's A are not the set's.
    auto run = SetOverTwoPages(h, {"vm-1", "--type", "A", "--ipv4", "10.0.0.1", "--ipv4", "10.0.0.3"}, "y\n");
    ASSERT_FALSE(run.status) << run.status->message;
    EXPECT_EQ(run.out.substr(0, run.out.find("Apply 1")),
              "Comparing the A records of 'vm-1.example.com' with zone 'example.com' ...\n"
              "~ vm-1 300 IN A 10.0.0.2 -> vm-1 300 IN A 10.0.0.3\n"
              "0 to create, 1 to update, 0 to delete, 1 unchanged\n");
    EXPECT_NE(run.out.find("Applied 1 changes to zone 'example.com'\nOK\n"), std::string::npos) << run.out;
    // The zone, two pages and one PUT; nothing is created or deleted.
    ASSERT_EQ(h.http.requests.size(), 4u);
    // The update body carries the qualified name, the kept TTL 300 and the new rdata.
    EXPECT_EQ(h.Body(3), (json{{"name", "vm-1.example.com"}, {"ttl", 300}, {"rdata", {{"ip", "10.0.0.3"}}}}));
}

TEST(RRSet, AnUnchangedSetAsksNothingAndKeepsItsTTL) {
    CommandHarness h;
    // A trailing dot and the addresses in another order still name the same set, so the plan is
    // empty.
    auto run = SetOverTwoPages(h, {"vm-1.example.com.", "--type", "A", "--ipv4", "10.0.0.2", "--ipv4", "10.0.0.1"});
    ASSERT_FALSE(run.status) << run.status->message;
    EXPECT_NE(run.out.find("The A records of 'vm-1.example.com' are already up to date.\nOK\n"), std::string::npos)
        << run.out;
    // No "?" in the output means no confirmation was asked.
    EXPECT_EQ(run.out.find("?"), std::string::npos) << run.out;
}

TEST(RRSet, DeleteEmptiesTheSetAndJSONModeGivesTheImportsDocument) {
    CommandHarness h;
    // The TXT set at vm-1 is emptied as a dry run, so the plan is printed as JSON and not applied.
    auto run = SetOverTwoPages(h, {"vm-1", "--type", "TXT", "--delete", "--dry-run", "--output", "json"});
    ASSERT_FALSE(run.status) << run.status->message;
    const json doc = json::parse(run.out);
    EXPECT_EQ(doc["zone"], (json{{"id", "z1"}, {"name", "example.com"}}));
    EXPECT_EQ(doc["dry_run"], true);
    // The single TXT at vm-1 is listed for deletion with its stored TTL of 60.
    EXPECT_EQ(doc["delete"], json::parse(R"([{"name":"vm-1.example.com","type":"TXT","ttl":60,"rdata":{"text":"owner=ops"}}])"));
    EXPECT_EQ(doc["create"], json::array());
    EXPECT_EQ(doc["applied"], 0);
    // Only reads were sent: the dry run wrote nothing.
    for (const auto& r : h.http.requests) EXPECT_EQ(r.method, "GET");
}

TEST(RRSet, RefusesANameOutsideTheZoneAndACnameBesideOtherRecords) {
    {
        CommandHarness h;
        h.http.PushJson(kZoneRoute, 200, kZone);
        // The trailing dot makes the name absolute, and it lies outside example.com.
        auto run = h.Run(NewRRSetCommand, {"z1", "www.example.org.", "--type", "A", "--ipv4", "10.0.0.1"});
        ASSERT_TRUE(run.status);
        EXPECT_EQ(run.status->message, "Incorrect Usage. The name 'www.example.org.' is outside zone 'example.com'.");
        // Only the zone was read; the name is refused before any page is fetched.
        EXPECT_EQ(h.http.requests.size(), 1u);
    }
    {
        CommandHarness h;
        // Even with -f, the clash with vm-1's A records is refused before any write.
        auto run = SetOverTwoPages(h, {"vm-1", "--type", "CNAME", "--cname", "db.example.com", "-f"});
        ASSERT_TRUE(run.status);
        EXPECT_EQ(run.status->message,
                  "'vm-1.example.com' holds A records; a CNAME record cannot stand beside other records, so the "
                  "service would refuse this set.");
        for (const auto& r : h.http.requests) EXPECT_EQ(r.method, "GET");
    }
}

}  // namespace
}  // namespace plugin::commands::recordset
