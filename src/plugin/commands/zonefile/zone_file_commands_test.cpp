/*
 * Drives the zonefile commands through CommandHarness, which answers each route from a queue of
 * canned JSON replies and records the requests made; it also checks the record mapping directly.
 * Helpers build numbered A records, record pages that announce a service limit of 2, and the
 * expected zone text through the same FromService mapping and zonefile::Write the export relies
 * on. The export tests cover paging, failures that must leave both output and an existing file
 * untouched, file modes, refused special files, links and the JSON document. The last test checks
 * FromService for each record type.
 */
#include "plugin/commands/zonefile/zone_file_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "plugin/commands/zonefile/record_mapping.h"
#include "platform/testsupport/temp_dir.h"
#include "plugin/testsupport/command_harness.h"

namespace plugin::commands::zonefile {
namespace {

using nlohmann::json;
using platform::testsupport::ReadAll;
using testsupport::CommandHarness;

constexpr const char* kZone = R"({"id":"z1","name":"example.com","state":"ACTIVE"})";
// Routes are relative to the instance: the harness records them under /instances/inst-guid, as the
// first test's paths show.
const transport::Route kExportZoneRoute = CommandHarness::OnInstance("GET", "/dnszones/z1");
const transport::Route kExportRecordsRoute = CommandHarness::OnInstance("GET", "/dnszones/z1/resource_records");

json A(int n) {
    return {{"id", "A:" + std::to_string(n)}, {"name", "host" + std::to_string(n) + ".example.com"},
            {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "10.0.0." + std::to_string(n)}}}};
}

// A page of the given records as the service lists them; the service's
// limit of 2 makes the export follow it in steps of 2.
std::string Page(std::vector<json> records, int offset, int total) {
    // The reply's limit of 2 sets the size of the next request, so a first page at offset 0 leads
    // to a request at offset 2.
    return json({{"resource_records", records}, {"offset", offset}, {"limit", 2}, {"total_count", total}}).dump();
}

// The zone file the records give, as the module writes it.
std::string ZoneFileOf(const std::vector<json>& records) {
    std::vector<::zonefile::Record> converted;
    for (const auto& r : records) {
        models::RR rr;
        // Read returns an empty error on success, so EXPECT_FALSE means the JSON was read into the
        // record.
        EXPECT_FALSE(core::json::Read(r, static_cast<zuzavazv1::ResourceRecord&>(rr), core::json::Dialect::kApi));
        converted.push_back(FromService(rr));
    }
    return ::zonefile::Write({"example.com", "z1"}, converted).text;
}

TEST(ZoneExport, ReadsEveryPageInTheServicesStepsAndPrintsTheZoneFileAlone) {
    CommandHarness h;
    h.http.PushJson(kExportZoneRoute, 200, kZone);
    // Five records arrive in pages of 2, 2 and 1. Each PushJson queues one reply for its route,
    // and replies are given in order.
    h.http.PushJson(kExportRecordsRoute, 200, Page({A(1), A(2)}, 0, 5));
    h.http.PushJson(kExportRecordsRoute, 200, Page({A(3), A(4)}, 2, 5));
    h.http.PushJson(kExportRecordsRoute, 200, Page({A(5)}, 4, 5));
    auto run = h.Run(NewZoneExportCommand, {"z1"});
    ASSERT_FALSE(run.status) << run.status->message;
    // One request is for the zone and three are for the record pages.
    ASSERT_EQ(h.http.requests.size(), 4u);
    EXPECT_EQ(h.Path(0), "/instances/inst-guid/dnszones/z1");
    for (auto [i, query] : std::vector<std::pair<size_t, std::string>>{
             {1, "?limit=1000&offset=0"}, {2, "?limit=2&offset=2"}, {3, "?limit=2&offset=4"}}) {
        EXPECT_EQ(h.Path(i), "/instances/inst-guid/dnszones/z1/resource_records" + query);
    }
    EXPECT_EQ(run.out, ZoneFileOf({A(1), A(2), A(3), A(4), A(5)}));
    // host5 comes from the last page, so the export did not stop at an earlier one.
    EXPECT_NE(run.out.find("host5 "), std::string::npos);
    // Progress goes to standard error, leaving the zone file alone on standard output.
    EXPECT_EQ(run.err, "Exporting zone 'z1' for service instance 'prod-dns' ...\n");
}

TEST(ZoneExport, AFailingPageOrZoneWritesNothingAndLeavesTheFile) {
    const std::string file = ::testing::TempDir() + "/qm-export-kept.db";
    const std::string fault = R"({"errors":[{"code":"internal_error","message":"Injected fault"}]})";
    // Each case lists its replies in the order they are asked for, together with the message the
    // export must fail with.
    struct Case {
        std::vector<std::pair<int, std::string>> answers;
        std::string error;
    } cases[] = {
        {{{404, R"({"errors":[{"code":"not_found","message":"zone not found"}]})"}}, "zone not found"},
        {{{200, kZone}, {500, fault}}, "Injected fault"},
        {{{200, kZone}, {200, Page({A(1), A(2)}, 0, 5)}, {200, Page({A(3), A(4)}, 2, 5)}, {500, fault}},
         "Injected fault"},
        // A service that loses records or answers nonsense gives no shorter zone.
        {{{200, kZone}, {200, Page({A(1), A(2)}, 0, 5)}, {200, Page({}, 2, 5)}},
         "The service's paging is not consistent: it counted 5 items, and its pages held 2."},
        {{{200, kZone}, {200, "{}"}},
         "The service's paging is not consistent: a page came without its list of items."},
        {{{200, R"({"id":"z1","state":"ACTIVE"})"}}, "The service described zone 'z1' without its name."},
    };
    // Every case runs once with --file and once to standard output. The file is reset to "old
    // zone" each time and must still hold it afterwards in both modes.
    for (const auto& c : cases) {
        for (bool toFile : {true, false}) {
            platform::testsupport::WriteAll(file, "old zone\n");
            CommandHarness h;
            for (size_t i = 0; i < c.answers.size(); ++i) {
                // The first reply answers the zone request; the others answer the record pages in
                // turn.
                h.http.PushJson(i == 0 ? kExportZoneRoute : kExportRecordsRoute, c.answers[i].first,
                                c.answers[i].second);
            }
            std::vector<std::string> args{"z1"};
            if (toFile) args.insert(args.end(), {"--file", file});
            auto run = h.Run(NewZoneExportCommand, args);
            ASSERT_TRUE(run.status);
            EXPECT_EQ(run.status->message, c.error);
            // No $ORIGIN line means no part of a zone file reached standard output.
            EXPECT_EQ(run.out.find("$ORIGIN"), std::string::npos) << run.out;
            EXPECT_EQ(ReadAll(file), "old zone\n");
        }
    }
    std::remove(file.c_str());
}

TEST(ZoneExport, WritesTheFileWithItsModeAndCountsRecordsWrittenAsComments) {
    const std::string file = ::testing::TempDir() + "/qm-export.db";
    platform::testsupport::WriteAll(file, "old zone\n");
#ifndef _WIN32  // Windows files carry no permission bits
    // The file is set to 0600 first, so the test can see the export keep an existing file's mode.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
#endif
    // CAA is written as a comment by the writer, so it is counted apart from the A record.
    json caa = {{"id", "CAA:1"}, {"name", "example.com"}, {"type", "CAA"}, {"ttl", 300},
                {"rdata", {{"tag", "issue"}, {"value", "ca.example"}}}};
    CommandHarness h;
    h.http.PushJson(kExportZoneRoute, 200, kZone);
    h.http.PushJson(kExportRecordsRoute, 200, Page({A(1), caa}, 0, 2));
    auto run = h.Run(NewZoneExportCommand, {"z1", "--file", file});
    ASSERT_FALSE(run.status) << run.status->message;
    // When a file is written, progress, summary, comments note and OK all go to standard output.
    // The summary counts only the A record.
    EXPECT_EQ(run.out, "Exporting zone 'z1' for service instance 'prod-dns' ...\n"
                       "Exported 1 records of zone 'example.com' to " + file + "\n"
                       "1 records cannot be expressed in a zone file and were written as comments.\n"
                       "OK\n");
    const std::string text = ReadAll(file);
    EXPECT_EQ(text, ZoneFileOf({A(1), caa}));
    EXPECT_NE(text.find("CAA"), std::string::npos);
    EXPECT_NE(text.find("ca.example"), std::string::npos);
#ifndef _WIN32  // Windows files carry no permission bits
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
    std::remove(file.c_str());

    // The same harness is reused with no replies queued: an explicit empty --file is refused by
    // Check before any request.
    auto empty = h.Run(NewZoneExportCommand, {"z1", "--file", ""});
    ASSERT_TRUE(empty.status);
    EXPECT_EQ(empty.status->message,
              "Incorrect Usage. The value \"\" is not valid for \"file\". The file name cannot be empty.");
}

#ifndef _WIN32  // FIFOs and links as Linux makes them; the Windows refusals are the platform's tests
// Only a regular file is replaced, and a path that is not one is refused
// before the zone is read (no route is stubbed: a request fails the test).
// A link to a regular file keeps leading to it, now with the new zone.
TEST(ZoneExport, OnlyARegularFileIsReplacedAndALinkKeepsLeadingToIt) {
    platform::testsupport::TempDir dir("qm-export-special");
    // A FIFO and a link to /dev/null are the two paths that must be refused.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", dir / "to-null");
    for (const char* name : {"fifo", "to-null"}) {
        SCOPED_TRACE(name);
        CommandHarness h;
        // No route is stubbed, so an empty request list shows the refusal came before the zone was
        // read.
        auto run = h.Run(NewZoneExportCommand, {"z1", "--file", dir / name});
        ASSERT_TRUE(run.status);
        EXPECT_EQ(run.status->message, "replace " + (dir / name) + ": not a regular file");
        EXPECT_TRUE(h.http.requests.empty());
    }
    struct stat st;
    // lstat looks at the FIFO itself, which must still be a FIFO after the refusal.
    ASSERT_EQ(::lstat((dir / "fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "to-null"));

    platform::testsupport::WriteAll(dir / "kept/zone.db", "old zone\n");
    // This is a relative link to a regular file in a subfolder. The export must write through it,
    // leaving the link in place and the new zone in the target.
    std::filesystem::create_symlink("kept/zone.db", dir / "zone.db");
    CommandHarness h;
    h.http.PushJson(kExportZoneRoute, 200, kZone);
    h.http.PushJson(kExportRecordsRoute, 200, Page({A(1)}, 0, 1));
    auto run = h.Run(NewZoneExportCommand, {"z1", "--file", dir / "zone.db"});
    ASSERT_FALSE(run.status) << run.status->message;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "zone.db"));
    EXPECT_EQ(ReadAll(dir / "kept/zone.db"), ZoneFileOf({A(1)}));
}
#endif

TEST(ZoneExport, JSONIsOneDocumentWithTheZoneAndEveryRecordAsListed) {
    // The SRV record carries every field the service returns, so comparing it whole shows that
    // each field reaches the JSON unchanged.
    json srv = {{"created_on", "2026-01-02T03:04:05Z"}, {"id", "SRV:1"}, {"modified_on", "2026-01-02T03:04:05Z"},
                {"name", "example.com"}, {"type", "SRV"}, {"ttl", 60}, {"service", "_sip"},
                {"protocol", "udp"}, {"rdata", {{"port", 5060}, {"priority", 1}, {"target", "sip.example.com"},
                                                {"weight", 2}}}};
    CommandHarness h;
    h.http.PushJson(kExportZoneRoute, 200, kZone);
    // Three records arrive in two pages. A(2) is listed before A(1) to show that the output keeps
    // the service's order.
    h.http.PushJson(kExportRecordsRoute, 200, Page({A(2), srv}, 0, 3));
    h.http.PushJson(kExportRecordsRoute, 200, Page({A(1)}, 2, 3));
    auto run = h.Run(NewZoneExportCommand, {"z1", "--output", "json"});
    ASSERT_FALSE(run.status) << run.status->message;
    // JSON mode prints no progress, not even on standard error.
    EXPECT_EQ(run.err, "");
    json doc = json::parse(run.out);
    EXPECT_EQ(doc["zone"], json({{"id", "z1"}, {"name", "example.com"}}));
    ASSERT_EQ(doc["resource_records"].size(), 3u);
    // The service's order, each record as resource-records shows it.
    EXPECT_EQ(doc["resource_records"][0]["id"], "A:2");
    EXPECT_EQ(doc["resource_records"][1], srv);
    EXPECT_EQ(doc["resource_records"][2]["id"], "A:1");
}

TEST(ZoneFileRecord, TakesEachTypesDataAndMarksWhatIsMissing) {
    struct Case {
        json api;
        ::zonefile::Record want;
    };
    // rec sets the fields every record has. Each case then sets the fields its type uses and
    // leaves the rest at their defaults.
    auto rec = [](std::string name, std::string type, int64_t ttl) {
        ::zonefile::Record r;
        r.name = std::move(name);
        r.type = std::move(type);
        r.ttl = ttl;
        return r;
    };
    std::vector<Case> cases;
    {
        auto r = rec("www.example.com", "AAAA", 60);
        r.address = "2001:db8::1";
        cases.push_back({{{"name", "www.example.com"}, {"type", "AAAA"}, {"ttl", 60}, {"rdata", {{"ip", "2001:db8::1"}}}}, r});
    }
    {
        // A record without a ttl gets 900.
        auto r = rec("a.example.com", "CNAME", 900);  // no ttl: the service default
        r.target = "b.example.com";
        cases.push_back({{{"name", "a.example.com"}, {"type", "CNAME"}, {"rdata", {{"cname", "b.example.com"}}}}, r});
    }
    {
        auto r = rec("1.0.0.10.in-addr.arpa", "PTR", 300);
        r.target = "host.example.com";
        cases.push_back({{{"name", "1.0.0.10.in-addr.arpa"}, {"type", "PTR"}, {"ttl", 300},
                          {"rdata", {{"ptrdname", "host.example.com"}}}}, r});
    }
    {
        auto r = rec("t.example.com", "TXT", 300);
        r.text = "v=spf1 -all";
        cases.push_back({{{"name", "t.example.com"}, {"type", "TXT"}, {"ttl", 300}, {"rdata", {{"text", "v=spf1 -all"}}}}, r});
    }
    {
        // A preference of the wrong kind is not guessed: the writer comments the record out.
        auto r = rec("example.com", "MX", 300);
        // The preference comes as the string "10" rather than a number, so it maps to -1.
        r.preference = -1;
        r.target = "mail.example.com";
        cases.push_back({{{"name", "example.com"}, {"type", "MX"}, {"ttl", 300},
                          {"rdata", {{"exchange", "mail.example.com"}, {"preference", "10"}}}}, r});
    }
    {
        auto r = rec("example.com", "SRV", 300);
        r.priority = 1;
        r.weight = 2;
        // A port the rdata lacks maps to -1 as well.
        r.port = -1;  // missing
        r.target = "sip.example.com";
        r.service = "_sip";
        r.protocol = "tcp";
        cases.push_back({{{"name", "example.com"}, {"type", "SRV"}, {"ttl", 300}, {"service", "_sip"}, {"protocol", "tcp"},
                          {"rdata", {{"priority", 1}, {"weight", 2}, {"target", "sip.example.com"}}}}, r});
    }
    {
        auto r = rec("example.com", "CAA", 300);
        // CAA data has no field of its own: the whole rdata object becomes its text, as compact
        // JSON.
        r.text = R"({"tag":"issue","value":"ca.example"})";
        cases.push_back({{{"name", "example.com"}, {"type", "CAA"}, {"ttl", 300},
                          {"rdata", {{"tag", "issue"}, {"value", "ca.example"}}}}, r});
    }
    for (const auto& c : cases) {
        models::RR rr;
        ASSERT_FALSE(core::json::Read(c.api, static_cast<zuzavazv1::ResourceRecord&>(rr), core::json::Dialect::kApi));
        ::zonefile::Record got = FromService(rr);
        // Whole records are compared, so a field set wrongly on any type fails the case.
        EXPECT_EQ(got, c.want) << c.api.dump();
    }
}

}  // namespace
}  // namespace plugin::commands::zonefile
