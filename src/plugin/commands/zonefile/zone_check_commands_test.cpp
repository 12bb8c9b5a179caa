/*
 * Runs zone-check through a test harness with a fake HTTP client. It covers the file form on files
 * written to the test temporary directory, usage mistakes, and the service form with queued
 * responses. Each case checks the status and a part of the output. For the file form and for usage
 * mistakes, it also checks that no request was sent.
 */
#include "plugin/commands/zonefile/zone_file_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "plugin/testsupport/command_harness.h"

namespace plugin::commands::zonefile {
namespace {

using nlohmann::json;
using testsupport::CommandHarness;

// Each file is named after the test and a rising counter, so files within one test do not
// overwrite each other. The ofstream temporary is closed at the end of its statement, before the
// path is returned.
std::string CheckFile(const std::string& text) {
    static int files = 0;
    const std::string path = ::testing::TempDir() + "/qm-check-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                             std::to_string(++files) + ".db";
    std::ofstream(path) << text;
    return path;
}

TEST(ZoneCheck, TheFileFormSendsNothingAndAnswersByStatus) {
    // The first file is clean: its MX target exists. The second points a CNAME at a name the zone
    // lacks, the third puts a CNAME beside an A, and the last has an IPv4 octet of 999.
    const std::string clean = CheckFile("$TTL 300\n@ SOA ns hostmaster 1 2 3 4 5\n@ MX 10 mail\nmail A 192.0.2.1\n");
    const std::string warned = CheckFile("www 300 CNAME nowhere\n");
    const std::string broken = CheckFile("www 300 A 192.0.2.1\nwww 300 CNAME other.example.net.\n");
    const std::string unreadable = CheckFile("www 300 A 192.0.2.1\nbad 300 A 999.0.0.1\n");
    struct Case {
        std::string file;
        std::vector<std::string> more;
        bool fails;
        std::string out;  // a part of standard output
    };
    const std::vector<Case> cases = {
        {clean, {}, false, "Zone 'example.com': 0 errors, 0 warnings.\nOK\n"},
        {warned, {}, false, "dangling-target"},
        {warned, {"--strict"}, true, "dangling-target"},
        {broken, {}, true, "cname-and-other-data"},
        {unreadable, {}, true, "zone-file-syntax"},
    };
    for (const auto& c : cases) {
        CommandHarness h;
        std::vector<std::string> args{"--file", c.file, "--origin", "example.com"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const auto run = h.Run(NewZoneCheckCommand, args);
        // status is set only when the run fails.
        EXPECT_EQ(run.status.has_value(), c.fails) << c.file << (run.status ? run.status->message : "");
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        // No file check reaches the HTTP client.
        EXPECT_TRUE(h.http.requests.empty());
    }
}

TEST(ZoneCheck, UsageMistakesAreSaidBeforeAnything) {
    const std::string file = CheckFile("www 300 A 192.0.2.1\n");
    // The mistakes are no origin, a zone id beside --file, an instance beside --file, an origin
    // without --file, and no zone id at all.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--file", file}, "'origin' is required."},
        {{"z1", "--file", file, "--origin", "example.com"}, "Unknown argument: z1"},
        {{"--file", file, "--origin", "example.com", "-i", "prod-dns"}, "give no --instance"},
        {{"z1", "--origin", "example.com"}, "--origin goes with --file"},
        {{}, "'DNS_ZONE_ID' is required."},
    };
    for (const auto& [args, want] : cases) {
        CommandHarness h;
        const auto run = h.Run(NewZoneCheckCommand, args);
        ASSERT_TRUE(run.status) << want;
        EXPECT_NE(run.status->message.find(want), std::string::npos) << run.status->message;
        EXPECT_TRUE(h.http.requests.empty());
    }
}

TEST(ZoneCheck, TheServiceFormReadsTheZoneAsExportDoesAndGivesOneDocument) {
    CommandHarness h;
    // Responses are queued in the order the command asks for them: first the zone, then its
    // records.
    h.http.PushJson(CommandHarness::OnInstance("GET", "/dnszones/z1"), 200, R"({"id":"z1","name":"example.com"})");
    h.http.PushJson(CommandHarness::OnInstance("GET", "/dnszones/z1/resource_records"), 200, R"({"resource_records":[
        {"id":"A:1","name":"www.example.com","type":"A","ttl":300,"rdata":{"ip":"192.0.2.1"}},
        {"id":"C:2","name":"www.example.com","type":"CNAME","ttl":100,"rdata":{"cname":"other.example.net"}}],
        "offset":0,"limit":1000,"total_count":2})");
    const auto run = h.Run(NewZoneCheckCommand, {"z1", "-i", "prod-dns", "--output", "json"});
    // An error and a warning on the same CNAME make the run fail, yet the JSON document is still
    // printed in full.
    ASSERT_TRUE(run.status);
    EXPECT_EQ(run.status->message, "Zone 'example.com': 1 errors, 1 warnings.");
    // Findings from the service have no line, so line is null. The TTL 100 is reported with 120,
    // the value it would become.
    const json want = {
        {"findings",
         {{{"severity", "error"},
           {"rule", "cname-and-other-data"},
           {"name", "www.example.com"},
           {"type", "CNAME"},
           {"line", nullptr},
           {"message", "a CNAME cannot be beside another record of the same name (A)"}},
          {{"severity", "warning"},
           {"rule", "ttl-not-accepted"},
           {"name", "www.example.com"},
           {"type", "CNAME"},
           {"line", nullptr},
           {"message", "the TTL 100 is not accepted by the service; 120 would be used"}}}},
        {"errors", 1},
        {"warnings", 1},
    };
    // In JSON mode, standard output holds only the document, so it parses as a whole.
    EXPECT_EQ(json::parse(run.out), want);
}

}  // namespace
}  // namespace plugin::commands::zonefile
