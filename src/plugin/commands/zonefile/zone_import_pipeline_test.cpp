// zone-import in a pipeline: the detailed exit status, saved plans, the
// mass-change guard and ignore rules, as command lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plugin/commands/zonefile/zone_file_commands.h"
#include "plugin/errors/errors.h"
#include "plugin/testsupport/command_harness.h"

namespace plugin::commands::zonefile {
namespace pipeline {
namespace {

using nlohmann::json;
using testsupport::CommandHarness;

const transport::Route kZone = CommandHarness::OnInstance("GET", "/dnszones/z1");
const transport::Route kList = CommandHarness::OnInstance("GET", "/dnszones/z1/resource_records");

// The zone z1 (example.com) holding `records` ("name TYPE" of A and TXT records).
std::string Listing(const std::vector<json>& records) {
    // total_count is set to the number of records given, so each listing is read as a single page.
    return json{{"resource_records", records}, {"offset", 0}, {"limit", 1000}, {"total_count", records.size()}}.dump();
}
// Names are relative to example.com, and the TTL defaults to 300 like the records in the files.
json A(const std::string& id, const std::string& name, const std::string& ip, int ttl = 300) {
    return {{"id", id}, {"name", name + ".example.com"}, {"type", "A"}, {"ttl", ttl}, {"rdata", {{"ip", ip}}}};
}
json Txt(const std::string& id, const std::string& name, const std::string& text) {
    return {{"id", id}, {"name", name + ".example.com"}, {"type", "TXT"}, {"ttl", 300}, {"rdata", {{"text", text}}}};
}
// www (A:1) and old (TXT:2).
const std::vector<json> kTwo = {A("A:1", "www", "10.0.0.1"), Txt("TXT:2", "old", "x")};

// A file of the running test's own, named `name`.
std::string TestFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "/qm-pipeline-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name;
    // Binary mode writes the text byte for byte. A test that calls this twice with the same name
    // overwrites the earlier file.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Queues the two reads every import starts with: the zone, then its record listing.
void OnZone(CommandHarness& h, const std::vector<json>& records) {
    h.http.PushJson(kZone, 200, R"({"id":"z1","name":"example.com"})");
    h.http.PushJson(kList, 200, Listing(records));
}

// Also true when no request was sent at all.
bool OnlyReads(const CommandHarness& h) {
    for (const auto& r : h.http.requests) {
        if (r.method != "GET") return false;
    }
    return true;
}

TEST(ZoneImportPipeline, TheDetailedExitStatusTellsDriftFromSuccessAndFailure) {
    const std::string drift = "www 300 A 10.0.0.2\n";  // an update of www
    const std::string same = "www 300 A 10.0.0.1\nold 300 TXT x\n";
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> args;
        int records_status;  // the listing's; 0: never read
        bool post;           // a creation is sent
        int exit;
    };
    // drift updates www, so a dry run with --detailed-exitcode exits 2, while the same file
    // without the flag exits 0. Applied changes also give 2, and a file or service error gives 1.
    const std::vector<Case> cases = {
        {"a dry run with drift", drift, {"--dry-run", "--detailed-exitcode"}, 200, false, 2},
        {"a dry run without drift", same, {"--dry-run", "--detailed-exitcode"}, 200, false, 0},
        {"nothing to do, not a dry run", same, {"--detailed-exitcode"}, 200, false, 0},
        {"drift without the flag", drift, {"--dry-run"}, 200, false, 0},
        {"JSON mode", drift, {"--dry-run", "--detailed-exitcode", "--output", "json"}, 200, false, 2},
        {"changes applied", same + "new 300 A 10.0.0.3\n", {"-f", "--detailed-exitcode"}, 200, true, 2},
        {"a file error", "www 300 A 999.0.0.1\n", {"--dry-run", "--detailed-exitcode"}, 0, false, 1},
        {"a service error", drift, {"--dry-run", "--detailed-exitcode"}, 500, false, 1},
    };
    for (const auto& c : cases) {
        CommandHarness h;
        h.http.PushJson(kZone, 200, R"({"id":"z1","name":"example.com"})");
        // A listing reply is queued only for cases that reach it. The file-error case queues none,
        // since the file is read first.
        if (c.records_status == 200) h.http.PushJson(kList, 200, Listing(kTwo));
        if (c.records_status == 500) h.http.PushJson(kList, 500, R"({"errors":[{"message":"Down"}]})");
        // A POST reply is queued only for the case whose file adds the record "new".
        if (c.post) h.http.PushJson(h.OnInstance("POST", "/dnszones/z1/resource_records"), 200, A("A:3", "new", "10.0.0.3").dump());
        // Every case rewrites the same zone.db, since the file name depends only on the test and
        // "zone.db".
        std::vector<std::string> args{"z1", "--file", TestFile("zone.db", c.file)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = h.Run(NewZoneImportCommand, args);
        EXPECT_EQ(run.exit_status, c.exit) << c.what << (run.status ? ": " + run.status->message : "");
    }
}

TEST(ZoneImportPipeline, ASavedPlanIsAppliedExactlyWithoutAZoneFile) {
    // Starts the plan file empty, so a stale plan from an earlier run cannot be read by mistake.
    const std::string planFile = TestFile("plan.json", "");
    {
        CommandHarness h;
        OnZone(h, kTwo);
        // Against kTwo, this file updates www's TTL from 300 to 600 and creates new.
        // --delete-missing deletes old, giving three changes.
        const auto run = h.Run(NewZoneImportCommand, {"z1", "--file", TestFile("zone.db", "www 600 A 10.0.0.1\nnew 300 A 10.0.0.3\n"),
                                                      "--delete-missing", "--dry-run", "--plan-out", planFile});
        ASSERT_FALSE(run.status) << run.status->message;
        // Writing a plan with --dry-run only reads the zone.
        EXPECT_TRUE(OnlyReads(h));
    }
    std::ifstream in(planFile);
    const json plan = json::parse(in);
    EXPECT_EQ(plan["format"], 1);
    EXPECT_EQ(plan["zone"], (json{{"id", "z1"}, {"name", "example.com"}}));
    // An update keeps the whole zone record it replaces, id included. A later --plan run compares
    // this against the zone as it is then.
    EXPECT_EQ(plan["update"][0]["from"], (json{{"id", "A:1"}, {"name", "www.example.com"}, {"type", "A"}, {"ttl", 300},
                                              {"rdata", {{"ip", "10.0.0.1"}}}}));
    // A deletion is carried by the record's id.
    EXPECT_EQ(plan["delete"][0]["id"], "TXT:2");
    EXPECT_EQ(plan["create"].size(), 1u);
    EXPECT_EQ(plan["ignored"], 0);

    // Applied while the zone is as it was: exactly the plan's three changes.
    CommandHarness h;
    OnZone(h, kTwo);
    // The deletion gets an empty 204 reply.
    h.http.PushJson(h.OnInstance("DELETE", "/dnszones/z1/resource_records/TXT:2"), 204, "");
    h.http.PushJson(h.OnInstance("PUT", "/dnszones/z1/resource_records/A:1"), 200, A("A:1", "www", "10.0.0.1", 600).dump());
    h.http.PushJson(h.OnInstance("POST", "/dnszones/z1/resource_records"), 200, A("A:3", "new", "10.0.0.3").dump());
    // Only --plan is given, with no --file: the changes come from the saved plan alone.
    const auto run = h.Run(NewZoneImportCommand, {"z1", "--plan", planFile, "-f", "--detailed-exitcode"});
    ASSERT_FALSE(run.status) << run.status->message;
    // Changes were applied, so --detailed-exitcode gives 2.
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_NE(run.out.find("1 to create, 1 to update, 1 to delete, 0 unchanged\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Applied 3 changes to zone 'example.com'\nOK\n"), std::string::npos) << run.out;
    // Request 4 is the fifth: after the two reads and two other changes, the creation is sent
    // last, with no id in its body.
    EXPECT_EQ(h.Body(4), (json{{"name", "new.example.com"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "10.0.0.3"}}}}));

    // The zone has moved on since: nothing is applied.
    CommandHarness late;
    // www now has TTL 900 instead of the 300 recorded in the plan's "from".
    OnZone(late, {A("A:1", "www", "10.0.0.1", 900), Txt("TXT:2", "old", "x")});
    const auto refused = late.Run(NewZoneImportCommand, {"z1", "--plan", planFile, "-f", "--detailed-exitcode"});
    ASSERT_TRUE(refused.status);
    EXPECT_EQ(refused.exit_status, 1);
    // The message names the plan's record with its id and shows what the zone now holds in its
    // place.
    EXPECT_EQ(refused.status->message,
              "changed since the plan was made: www 300 IN A 10.0.0.1 (A:1) is now www 900 IN A 10.0.0.1");
    // The plan is refused before any change is sent, even with -f.
    EXPECT_TRUE(OnlyReads(late));
}

TEST(ZoneImportPipeline, ASavedPlanIsCheckedOnTheZoneAsItWouldLeaveIt) {
    const std::string planFile = TestFile("plan.json", "");
    {
        CommandHarness h;
        OnZone(h, kTwo);
        // The plan is to create alias as a CNAME to www, which is valid against kTwo.
        const auto run = h.Run(NewZoneImportCommand, {"z1", "--file", TestFile("zone.db", "alias 300 CNAME www\n"),
                                                      "--dry-run", "--plan-out", planFile});
        ASSERT_FALSE(run.status) << run.status->message;
    }
    // Since the plan was made, another record took the alias's name: the
    // plan's own records are as they were, but the zone it would leave is not valid.
    CommandHarness h;
    // A:9 now holds an A record at alias, so the plan's CNAME would stand beside it.
    OnZone(h, {A("A:1", "www", "10.0.0.1"), Txt("TXT:2", "old", "x"), A("A:9", "alias", "10.0.0.9")});
    const auto run = h.Run(NewZoneImportCommand, {"z1", "--plan", planFile, "-f", "--output", "json"});
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.status->message.rfind("The zone would not be valid after the import:", 0), 0u) << run.status->message;
    EXPECT_NE(run.status->message.find("(cname-and-other-data)"), std::string::npos) << run.status->message;
    // --plan cannot be combined with --delete-missing, so the refusal must not suggest that flag.
    EXPECT_EQ(run.status->message.find("--delete-missing"), std::string::npos) << run.status->message;
    EXPECT_TRUE(OnlyReads(h));
}

TEST(ZoneImportPipeline, APlanFileThatIsNoPlanForThisZoneIsRefusedBeforeAnyRequest) {
    // A minimal valid plan with format 1 and every member a dry run prints. Each case below
    // changes one member or replaces the whole text.
    const json good = {{"format", 1}, {"zone", {{"id", "z1"}, {"name", "example.com"}}}, {"dry_run", true},
                       {"create", json::array()}, {"update", json::array()}, {"delete", json::array()},
                       {"unchanged", 0}, {"kept", 0}, {"ignored", 0}, {"skipped", json::array()},
                       {"notes", json::array()}, {"applied", 0}, {"failed", nullptr}};
    // Copies the good plan, sets one member and returns the text to be written as the plan file.
    auto with = [&good](const char* member, json value) {
        json doc = good;
        doc[member] = std::move(value);
        return doc.dump();
    };
    const json badIp = {{"name", "www.example.com"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "999.0.0.1"}}}};
    const json outside = {{"name", "www.example.org"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "10.0.0.1"}}}};
    const json noId = {{"name", "www.example.com"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "10.0.0.1"}}}};
    json badTtl = noId;
    // A record that is valid except for TTL 100, which the service does not accept.
    badTtl["ttl"] = 100;
    struct Case {
        std::string text;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"{\"format\": 1, \"zone\"", "is not a plan saved by zone-import --plan-out: "},  // truncated
        {"[1, 2]", "\"format\" is missing"},
        {R"({"zone": {"id": "z1"}})", "\"format\" is missing"},
        {with("format", 2), "is a plan of format 2; this version applies plans of format 1."},
        {with("zone", {{"id", "z2"}, {"name", "other.com"}}), "is a plan for zone z2 ('other.com'), not for zone z1."},
        {with("create", json::array({badIp})), "\"create[0]\" is not a valid record: "},
        {with("create", json::array({outside})), "\"create[0]\" is not a valid record: "},
        {with("create", json::array({badTtl})), "\"create[0]\" is not a valid record: the service does not accept TTL 100."},
        {with("delete", json::array({noId})), "\"delete[0].id\" is missing"},
        {with("update", {{{"from", noId}}}), "\"update[0]\" is missing"},
        {with("ignored", -1), "\"ignored\" is missing"},
    };
    for (const auto& c : cases) {
        CommandHarness h;
        const std::string file = TestFile("plan.json", c.text);
        const auto run = h.Run(NewZoneImportCommand, {"z1", "--plan", file, "-f"});
        ASSERT_TRUE(run.status) << c.text;
        // Every refusal starts with the plan file's path.
        EXPECT_EQ(run.status->message.rfind(file, 0), 0u) << run.status->message;
        EXPECT_NE(run.status->message.find(c.says), std::string::npos) << run.status->message;
        // Each bad plan is refused before the zone is read.
        EXPECT_TRUE(h.http.requests.empty()) << c.text;
    }

    // Larger than a JSON input may be: refused before it is read.
    CommandHarness h;
    const std::string large = TestFile("large.json", "");
    // resize_file fills the new file with 16 MiB plus one zero byte, one byte past the JSON limit.
    std::filesystem::resize_file(large, (std::size_t{16} << 20) + 1);
    const auto run = h.Run(NewZoneImportCommand, {"z1", "--plan", large, "-f"});
    ASSERT_TRUE(run.status);
    // The exact message shows the size is checked before parsing: the zeros would otherwise be
    // reported as invalid JSON.
    EXPECT_EQ(run.status->message, large + " is larger than 16 MiB");
    EXPECT_TRUE(h.http.requests.empty());
}

TEST(ZoneImportPipeline, NewFlagsAreCheckedBeforeAnyRequest) {
    const std::string file = TestFile("zone.db", "www 300 A 10.0.0.1\n");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--file", file, "--plan", file}, "--plan cannot be given with --file"},
        {{"--plan", file, "--delete-missing"}, "--plan cannot be given with --delete-missing"},
        {{"--plan", file, "--ignore", "www"}, "--plan cannot be given with --ignore"},
        {{"--file", file, "--ignore", ""}, "--ignore '': "},
        {{"--file", file, "--ignore", "www:HINFO"}, "--ignore 'www:HINFO': 'HINFO' is not a record type"},
        {{"--file", file, "--max-change-percent", "101"}, "\"101\" is not valid for \"max-change-percent\""},
        {{"--file", file, "--max-change-percent", "-1"}, "\"-1\" is not valid for \"max-change-percent\""},
        {{"--file", file, "--plan-out", file}, "--plan-out names the file the plan is read from"},
        {{"--plan", file, "--plan-out", file}, "--plan-out names the file the plan is read from"},
        {{"--dry-run"}, "file"},
    };
    for (const auto& c : cases) {
        CommandHarness h;
        std::vector<std::string> args{"z1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = h.Run(NewZoneImportCommand, args);
        ASSERT_TRUE(run.status) << c.says;
        // Every refusal here is an invalid-usage error, raised before any request is sent.
        EXPECT_TRUE(errors::IsInvalidUsage(*run.status)) << run.status->message;
        EXPECT_NE(run.status->message.find(c.says), std::string::npos) << run.status->message;
        EXPECT_TRUE(h.http.requests.empty()) << c.says;
    }
}

TEST(ZoneImportPipeline, AMassChangeIsRefusedEvenWithForceAndOnlyWarnedOfInADryRun) {
    // 12 records; the file keeps 8 and changes one: 5 of 12 (41.7 %) change.
    std::vector<json> zone;
    std::string file;
    for (int i = 0; i < 12; ++i) {
        const std::string ip = "10.0.0." + std::to_string(i + 1);
        zone.push_back(A("A:" + std::to_string(i), "h" + std::to_string(i), ip));
        // Only h0 gets a new address, so h0 is the one update. h8 to h11 are absent from the file
        // and become the four deletions.
        if (i < 8) file += "h" + std::to_string(i) + " 300 A " + (i == 0 ? "10.0.1.1" : ip) + "\n";
    }
    const std::string path = TestFile("zone.db", file);
    // 5 / 12 = 41.67 %, printed as 41.7 %, is above the 30 % allowed when --max-change-percent is
    // not given.
    const std::string text =
        "The plan would update or delete 5 of the 12 records of zone 'example.com' (41.7 %), more than the 30 % "
        "allowed; review it with --dry-run and allow it with --max-change-percent.";
    {
        CommandHarness h;
        OnZone(h, zone);
        // -f does not override the limit, and JSON mode does not turn the refusal into a document.
        const auto run = h.Run(NewZoneImportCommand, {"z1", "--file", path, "--delete-missing", "-f", "--output", "json"});
        ASSERT_TRUE(run.status);
        EXPECT_EQ(run.status->message, text);
        // Nothing is printed to standard output when the refusal happens.
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_TRUE(OnlyReads(h));
    }
    {
        CommandHarness h;
        OnZone(h, zone);
        // A dry run only warns, on the error stream. The plan still has changes, so
        // --detailed-exitcode gives 2.
        const auto run = h.Run(NewZoneImportCommand, {"z1", "--file", path, "--delete-missing", "--dry-run", "--detailed-exitcode"});
        ASSERT_FALSE(run.status) << run.status->message;
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    }
    {
        CommandHarness h;
        OnZone(h, zone);
        const auto run = h.Run(NewZoneImportCommand,
                               {"z1", "--file", path, "--delete-missing", "--dry-run", "--max-change-percent", "42"});
        ASSERT_FALSE(run.status) << run.status->message;
        EXPECT_EQ(run.err.find("The plan would"), std::string::npos) << run.err;
    }
}

TEST(ZoneImportPipeline, APlanThatCannotBeWrittenStopsTheRunBeforeAnyChange) {
    CommandHarness h;
    OnZone(h, kTwo);
    // The folder does not exist, so the plan cannot be written.
    const std::string missing = ::testing::TempDir() + "/qm-pipeline-no-such-folder/plan.json";
    const auto run = h.Run(NewZoneImportCommand,
                           {"z1", "--file", TestFile("zone.db", "new 300 A 10.0.0.3\n"), "-f", "--plan-out", missing});
    ASSERT_TRUE(run.status);
    // The message names the path that could not be written.
    EXPECT_NE(run.status->message.find(missing), std::string::npos) << run.status->message;
    EXPECT_TRUE(OnlyReads(h));
}

TEST(ZoneImportPipeline, IgnoredRecordsAreCountedInTheLineAndTheDocument) {
    CommandHarness h;
    OnZone(h, {A("A:1", "www", "10.0.0.1"), Txt("TXT:2", "_acme-challenge", "token")});
    const auto run = h.Run(NewZoneImportCommand, {"z1", "--file", TestFile("zone.db", "www 300 A 10.0.0.1\n"),
                                                  "--delete-missing", "--ignore", "_ACME-challenge*:txt", "--dry-run"});
    ASSERT_FALSE(run.status) << run.status->message;
    // The ignored record is counted separately, not as unchanged or deleted.
    EXPECT_NE(run.out.find("0 to create, 0 to update, 0 to delete, 1 unchanged, 1 ignored\n"), std::string::npos) << run.out;

    CommandHarness j;
    OnZone(j, {A("A:1", "www", "10.0.0.1"), Txt("TXT:2", "_acme-challenge", "token")});
    // A rule without a type also matches the TXT record. Nothing is left to change, so the run
    // finishes without -f.
    const auto doc = j.Run(NewZoneImportCommand, {"z1", "--file", TestFile("zone.db", "www 300 A 10.0.0.1\n"),
                                                  "--delete-missing", "--ignore", "_acme-challenge", "--output", "json"});
    ASSERT_FALSE(doc.status) << doc.status->message;
    // The JSON document's "ignored" count matches the summary line's.
    EXPECT_EQ(json::parse(doc.out)["ignored"], 1);
}

}  // namespace
}  // namespace pipeline
}  // namespace plugin::commands::zonefile
