/*
 * Tests the zone-import command end to end through CommandHarness, which serves queued JSON
 * replies for each route and records every request sent. Most tests write a zone file with
 * ZoneFile and queue the zone and record-list reads with ImportOverRecords. Each test then checks
 * the run's status message, the plan or JSON document it prints, and which requests went out.
 * Errors, oversized files, dry runs and validation refusals are all expected to leave behind only
 * GET requests.
 */
#include "plugin/commands/zonefile/zone_file_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "plugin/testsupport/command_harness.h"

namespace plugin::commands::zonefile {
namespace {

using nlohmann::json;
using testsupport::CommandHarness;

constexpr const char* kImportZone = R"({"id":"z1","name":"example.com"})";
constexpr const char* kRecords = R"({"resource_records":[
    {"id":"A:1","name":"www.example.com","type":"A","ttl":300,"rdata":{"ip":"10.0.0.1"}},
    {"id":"TXT:2","name":"old.example.com","type":"TXT","ttl":300,"rdata":{"text":"x"}}],
    "offset":0,"limit":1000,"total_count":2})";

const transport::Route kImportZoneRoute = CommandHarness::OnInstance("GET", "/dnszones/z1");
const transport::Route kImportRecordsRoute = CommandHarness::OnInstance("GET", "/dnszones/z1/resource_records");

// A file of the running test's own: the tests may run side by side.
std::string ZoneFile(const std::string& text) {
    // The running test's name is part of the path, so tests that run side by side never share a
    // file.
    const std::string path =
        ::testing::TempDir() + "/qm-import-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(path) << text;
    return path;
}

// zone-import of a file holding `text` into zone z1, whose records are
// kRecords; `args` follow the zone id and the file.
auto ImportOverRecords(CommandHarness& h, const std::string& text, std::vector<std::string> args) {
    h.http.PushJson(kImportZoneRoute, 200, kImportZone);
    h.http.PushJson(kImportRecordsRoute, 200, kRecords);
    // The zone id and "--file <path>" go in front, so callers pass only the flags that differ.
    args.insert(args.begin(), {"z1", "--file", ZoneFile(text)});
    return h.Run(NewZoneImportCommand, args);
}

TEST(ZoneImport, AReaderErrorEndsTheRunBeforeAnyChange) {
    CommandHarness h;
    // Only the zone read is queued: the run is expected to stop on the file before it lists any
    // records.
    h.http.PushJson(kImportZoneRoute, 200, kImportZone);
    const std::string file = ZoneFile("www 300 A 10.0.0.1\nbad 300 A 999.0.0.1\nx 300 HINFO a b\n");
    auto run = h.Run(NewZoneImportCommand, {"z1", "--file", file, "-f"});
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->message.rfind(file + ":2:", 0), 0u) << run.status->message;
    // A single GET, the zone read, shows that the file error came before any listing or change.
    ASSERT_EQ(h.http.requests.size(), 1u);
    EXPECT_EQ(h.http.requests[0].method, "GET");
}

// The bound keeps what an import holds for the largest file near 1 GB.
TEST(ZoneImport, AFileBeyondTheBoundIsRefusedBeforeAnyRequest) {
    CommandHarness h;
    const std::string line = "; a comment line of sixty-four bytes, as many as the bound takes\n";
    // The loop stops once the text is past 12 << 20 = 12,582,912 bytes, so the file is just over
    // the bound.
    std::string text;
    while (text.size() <= (std::size_t{12} << 20)) text += line;
    const std::string file = ZoneFile(text);
    auto run = h.Run(NewZoneImportCommand, {"z1", "--file", file, "--dry-run"});
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->message, file + " is larger than 12 MiB");
    // No request at all: the size is checked before even the zone is read.
    EXPECT_TRUE(h.http.requests.empty());
    // The file is removed because it is large. The other tests leave their small files behind.
    std::remove(file.c_str());
}

TEST(ZoneImport, ADryRunShowsThePlanAndOnlyReads) {
    CommandHarness h;
    auto run = ImportOverRecords(
        h, "$TTL 86400\n@ SOA ns hostmaster 1 2 3 4 5\n@ NS ns\nwww 300 A 10.0.0.2\nmail 300 A 10.0.0.3\n", {"--dry-run"});
    ASSERT_FALSE(run.status) << run.status->message;
    EXPECT_NE(run.out.find("~ www 300 IN A 10.0.0.1 -> www 300 IN A 10.0.0.2\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("+ mail 300 IN A 10.0.0.3\n"), std::string::npos) << run.out;
    // old TXT is not in the file and --delete-missing is not given, so it is kept. The SOA and NS
    // lines make up the 2 skipped.
    EXPECT_NE(run.out.find("1 to create, 1 to update, 0 to delete, 0 unchanged, 1 kept, 2 skipped\n"),
              std::string::npos)
        << run.out;
    for (const auto& r : h.http.requests) EXPECT_EQ(r.method, "GET");
    // Path(1) is the second request, the record listing, read from offset 0 in pages of 1000.
    EXPECT_EQ(h.Path(1), "/instances/inst-guid/dnszones/z1/resource_records?limit=1000&offset=0");
}

TEST(ZoneImport, ReadsEveryPageOfTheZone) {
    CommandHarness h;
    h.http.PushJson(kImportZoneRoute, 200, kImportZone);
    // The service's total says one more record follows the first page.
    json first = json::parse(kRecords);
    // Raising the total to 3 while the page holds only 2 records tells the command that a further
    // page follows.
    first["total_count"] = 3;
    h.http.PushJson(kImportRecordsRoute, 200, first.dump());
    h.http.PushJson(kImportRecordsRoute, 200, R"({"resource_records":[
        {"id":"A:3","name":"mail.example.com","type":"A","ttl":300,"rdata":{"ip":"10.0.0.3"}}],
        "offset":2,"limit":1000,"total_count":3})");
    const std::string file = ZoneFile("www 300 A 10.0.0.1\nold 300 TXT x\nmail 300 A 10.0.0.3\n");
    auto run = h.Run(NewZoneImportCommand, {"z1", "--file", file, "--dry-run"});
    ASSERT_FALSE(run.status) << run.status->message;
    // The third request must ask for the rest of the zone, starting right after the first page's
    // two records.
    EXPECT_EQ(h.Path(2), "/instances/inst-guid/dnszones/z1/resource_records?limit=1000&offset=2");
    // All three file records match the three zone records, so nothing is created, updated or
    // deleted.
    EXPECT_NE(run.out.find("0 to create, 0 to update, 0 to delete, 3 unchanged\n"), std::string::npos) << run.out;
}

TEST(ZoneImport, JSONModeGivesOneDocument) {
    CommandHarness h;
    // TTL 100 and a relative SRV name and target test the rewriting. --delete-missing turns the
    // zone's old TXT, which is absent from the file, into a deletion.
    auto run = ImportOverRecords(h, "www 300 A 10.0.0.1\n_sip._udp 100 SRV 1 2 5060 sip\n",
                                 {"--dry-run", "--delete-missing", "--output", "json"});
    ASSERT_FALSE(run.status) << run.status->message;
    const json doc = json::parse(run.out);
    // In the expected document, the SRV name and target are made absolute under example.com, and
    // its TTL is raised from 100 to 120.
    const json want = {
        {"zone", {{"id", "z1"}, {"name", "example.com"}}},
        {"dry_run", true},
        {"create",
         {{{"name", "_sip._udp.example.com"},
           {"type", "SRV"},
           {"ttl", 120},
           {"rdata", {{"port", 5060}, {"priority", 1}, {"target", "sip.example.com"}, {"weight", 2}}}}}},
        {"update", json::array()},
        {"delete", {{{"name", "old.example.com"}, {"type", "TXT"}, {"ttl", 300}, {"rdata", {{"text", "x"}}}}}},
        {"unchanged", 1},
        {"kept", 0},
        {"ignored", 0},
        {"skipped", json::array()},
        // The check's warnings join the notes.
        {"notes", {"TTL 100 is not accepted by the service; 120 is used instead (1 records, first on line 2).",
                   "Line 2: _sip._udp.example.com SRV: the SRV target 'sip.example.com' has no record in the zone "
                   "(dangling-target)"}},
        {"applied", 0},
        {"failed", nullptr},
    };
    // The whole document is compared, so any extra or missing member fails the test.
    EXPECT_EQ(doc, want);
}

TEST(ZoneImport, AppliesWithForceAndSaysSo) {
    CommandHarness h;
    // Replies are matched by route, so the POST reply can be queued before ImportOverRecords
    // queues the two reads.
    h.http.PushJson(h.OnInstance("POST", "/dnszones/z1/resource_records"), 200,
                    R"({"id":"A:3","name":"mail.example.com","type":"A","ttl":300,"rdata":{"ip":"10.0.0.3"}})");
    // "Mail" is given in capitals, but the POST body below must name mail.example.com.
    auto run = ImportOverRecords(h, "www 300 A 10.0.0.1\nold 300 TXT x\nMail 300 A 10.0.0.3\n", {"-f"});
    ASSERT_FALSE(run.status) << run.status->message;
    // With -f there is no prompt: the two reads are followed directly by the single creation.
    ASSERT_EQ(h.http.requests.size(), 3u);
    EXPECT_EQ(h.http.requests[2].method, "POST");
    // The body carries name, type, ttl and rdata only, with no id.
    EXPECT_EQ(h.Body(2), (json{{"name", "mail.example.com"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "10.0.0.3"}}}}));
    EXPECT_NE(run.out.find("Applied 1 changes to zone 'example.com'\nOK\n"), std::string::npos) << run.out;
}

TEST(ZoneImport, TheZoneAfterThePlanIsCheckedBeforeAnythingIsAsked) {
    struct Case {
        std::string file;
        std::vector<std::string> args;
        std::string refusal;  // empty: the import goes on
    };
    const std::vector<Case> cases = {
        {"@ 300 CNAME other.example.net.\n", {"-f"}, "Line 1: example.com CNAME: a CNAME cannot be at the zone's apex"},
        // The zone's kept A at www would stay beside the file's CNAME.
        {"www 300 CNAME other.example.net.\nold 300 TXT x\n", {"-f"},
         "www.example.com A: a record cannot be beside the CNAME of the same name (line 1) "
         "(cname-and-other-data)\nRecords the zone keeps take part; add --delete-missing to replace them."},
        // Replacing the A, the zone is fine.
        {"www 300 CNAME other.example.net.\nold 300 TXT x\n", {"--delete-missing", "--dry-run"}, ""},
    };
    for (const auto& c : cases) {
        CommandHarness h;
        // Each case gets a fresh harness, so its replies and recorded requests do not leak into
        // the next case.
        auto run = ImportOverRecords(h, c.file, c.args);
        if (c.refusal.empty()) {
            EXPECT_FALSE(run.status) << run.status->message;
        } else {
            // ASSERT inside the loop ends the whole test at the first case that is not refused.
            ASSERT_TRUE(run.status) << c.file;
            EXPECT_EQ(run.status->message.rfind("The zone would not be valid after the import:\n", 0), 0u)
                << run.status->message;
            EXPECT_NE(run.status->message.find(c.refusal), std::string::npos) << run.status->message;
        }
        // Every case must send only reads, whether it is refused, or is a dry run as in the third
        // case.
        for (const auto& r : h.http.requests) EXPECT_EQ(r.method, "GET");
    }
}

TEST(ZoneImport, TheReadersNotesAndSkippedNamesAreShown) {
    CommandHarness h;
    // The SOA's minimum is 1h, and www and old carry no TTL. --skip-unsupported lets the
    // out-of-zone name be skipped instead of ending the run.
    auto run = ImportOverRecords(h,
                                 "@ SOA ns hostmaster 1 2 3 4 1h\nwww A 10.0.0.1\nold TXT x\n"
                                 "www.example.org. A 10.0.0.9\n",
                                 {"--dry-run", "--skip-unsupported"});
    ASSERT_FALSE(run.status) << run.status->message;
    // The note counts the two records that take the SOA minimum, 1h = 3600 seconds.
    EXPECT_NE(run.out.find("Note: No TTL is given before the SOA record on line 1; 2 records without one take its "
                           "minimum, 3600.\n"),
              std::string::npos)
        << run.out;
    // Skipped lines are reported on the error stream, while the notes go to standard output.
    EXPECT_NE(run.err.find("Line 4: the name 'www.example.org' is outside the zone 'example.com'; skipped."),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find(", 2 skipped\n"), std::string::npos) << run.out;
}

TEST(ZoneImport, NothingToDoAsksNothing) {
    CommandHarness h;
    // No --dry-run and no -f: with nothing to change, the run must finish without asking.
    auto run = ImportOverRecords(h, "www 300 A 10.0.0.1\n", {});
    ASSERT_FALSE(run.status) << run.status->message;
    EXPECT_NE(run.out.find("Zone 'example.com' is already up to date.\n"), std::string::npos) << run.out;
    // No "?" in the output means no confirmation question was printed.
    EXPECT_EQ(run.out.find("?"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace plugin::commands::zonefile
