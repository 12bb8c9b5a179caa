// zone-export end to end: the built plug-in reads a zone from the sandbox
// and writes a zone file that the standard zone tools load.
#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/testsupport/temp_dir.h"
#include "instance_fixture.h"
#include "zonefile/zone_file.h"

namespace e2e {
namespace {

using nlohmann::json;
using platform::testsupport::ReadAll;
using platform::testsupport::TempDir;
using platform::testsupport::WriteAll;

// The service's zones expose no SOA and NS; the tools need them.
const char* const kSoaAndNs =
    "example.com. 900 IN SOA ns.example.net. hostmaster.example.com. 1 7200 1800 1209600 300\n"
    "example.com. 900 IN NS ns.example.net.\n";

// named-checkzone's verdict on a zone file of example.com: "" when it loads.
std::string CheckZone(const TempDir& dir, const std::string& zone_file) {
    const std::string path = dir / "checked.db";
    WriteAll(path, kSoaAndNs + zone_file);
    // Owner names here need not be host names, and the NS lies outside the zone.
    const std::string command = "named-checkzone -k ignore -n ignore -i none example.com '" + path + "' 2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return "named-checkzone did not start";
    std::string output;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
    const int status = ::pclose(p);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "named-checkzone failed:\n" + output;
}

class ZoneExportE2ETest : public InstanceTest {
protected:
    ZoneExportE2ETest() : InstanceTest("export-dns", "example.com") {}

    RunResult Export(std::vector<std::string> args) const {
        args.insert(args.begin(), {"zone-export", zone_});
        return Dns(args);
    }

    // `count` A records host-00000, host-00001, ... in that order.
    void ManyRecords(int count) const {
        json items = json::array();
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "host-%05d", i);
            items.push_back({{"type", "A"}, {"name", name}, {"rdata", {{"ip", "10.1." + std::to_string(i / 250) + "." +
                                                                           std::to_string(i % 250 + 1)}}}});
        }
        Records(items);
    }

    std::string RecordsPath() const { return "/v1/instances/" + guid_ + "/dnszones/" + zone_ + "/resource_records"; }

};

TEST_F(ZoneExportE2ETest, EveryKindOfRecordLoadsInTheZoneToolsAndReadsBack) {
    const std::string long_text = "say \"hi\" \\ " + std::string(600, 'x') + " caf\xc3\xa9";
    Records({
        {{"type", "A"}, {"name", "@"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.1"}}}},
        {{"type", "A"}, {"name", "*"}, {"rdata", {{"ip", "192.0.2.2"}}}},
        {{"type", "AAAA"}, {"name", "www"}, {"rdata", {{"ip", "2001:db8::1"}}}},
        {{"type", "CNAME"}, {"name", "alias"}, {"rdata", {{"cname", "www.example.com"}}}},
        {{"type", "PTR"}, {"name", "ptr"}, {"rdata", {{"ptrdname", "www.example.com"}}}},
        {{"type", "TXT"}, {"name", "txt"}, {"rdata", {{"text", long_text}}}},
        {{"type", "MX"}, {"name", "@"}, {"rdata", {{"exchange", "mail.example.com"}, {"preference", 10}}}},
        {{"type", "SRV"}, {"name", "@"}, {"service", "_sip"}, {"protocol", "udp"},
         {"rdata", {{"priority", 10}, {"weight", 5}, {"port", 5060}, {"target", "sip.example.com"}}}},
        // Names the API's checks refuse today but a zone may hold: each
        // needs escapes in a zone file.
        {{"raw", true}, {"type", "TXT"}, {"name", "semi;colon(paren).example.com"}, {"rdata", {{"text", "a"}}}},
        {{"raw", true}, {"type", "A"}, {"name", "two words.example.com"}, {"rdata", {{"ip", "192.0.2.3"}}}},
        {{"raw", true}, {"type", "A"}, {"name", "quo\"te.example.com"}, {"rdata", {{"ip", "192.0.2.4"}}}},
        // A type a zone file of this service cannot hold: a comment.
        {{"raw", true}, {"type", "CAA"}, {"name", "example.com"}, {"rdata", {{"tag", "issue"}, {"value", "ca.example"}}}},
    });
    TempDir dir("qm-export");
    const std::string file = dir / "example.com.db";
    RunResult run = Export({"--file", file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Exporting zone '" + zone_ + "' for service instance 'export-dns' ...\n"
                       "Exported 11 records of zone 'example.com' to " + file + "\n"
                       "1 records cannot be expressed in a zone file and were written as comments.\nOK\n");
    const std::string text = ReadAll(file);
    EXPECT_EQ(CheckZone(dir, text), "");

    // The file means what the service holds.
    ::zonefile::ReadOptions options;
    options.origin = "example.com";
    ::zonefile::ReadResult back = ::zonefile::Read(text, options);
    ASSERT_TRUE(back.ok()) << back.Error().message << "\n" << text;
    std::multiset<std::string> owners;
    for (const auto& r : back.records) {
        const ::zonefile::Record n = ::zonefile::Normalized(r);
        owners.insert(n.type + " " + n.name);
        if (n.type == "TXT" && n.name == "txt.example.com") {
            EXPECT_EQ(r.text, long_text);
        }
        if (n.type == "SRV") {
            EXPECT_EQ(n.service + " " + n.protocol + " " + std::to_string(n.port), "_sip udp 5060");
        }
    }
    EXPECT_EQ(owners, (std::multiset<std::string>{
                          "A example.com", "A *.example.com", "AAAA www.example.com", "CNAME alias.example.com",
                          "PTR ptr.example.com", "TXT txt.example.com", "MX example.com", "SRV example.com",
                          "TXT " + ::zonefile::NormalName("semi\\;colon\\(paren\\).example.com"),
                          "A " + ::zonefile::NormalName("two\\ words.example.com"),
                          "A " + ::zonefile::NormalName("quo\\\"te.example.com")}));
    EXPECT_NE(text.find("CAA"), std::string::npos);

    // Standard output gets the same bytes, and nothing else.
    RunResult to_stdout = Export({});
    ASSERT_EQ(to_stdout.status, 0) << to_stdout.err;
    EXPECT_EQ(to_stdout.out, text);
    EXPECT_EQ(to_stdout.err, "Exporting zone '" + zone_ + "' for service instance 'export-dns' ...\n"
                             "1 records cannot be expressed in a zone file and were written as comments.\n");
}

TEST_F(ZoneExportE2ETest, AnEmptyZoneIsAValidZoneFile) {
    RunResult run = Export({});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("$ORIGIN example.com."), std::string::npos) << run.out;
    TempDir dir("qm-export");
    EXPECT_EQ(CheckZone(dir, run.out), "");

    RunResult as_json = Export({"--output", "json"});
    ASSERT_EQ(as_json.status, 0) << as_json.err;
    EXPECT_EQ(json::parse(as_json.out),
              json({{"zone", {{"id", zone_}, {"name", "example.com"}}}, {"resource_records", json::array()}}));
}

TEST_F(ZoneExportE2ETest, PagesComeInTheServicesOrderWhateverTheirArrival) {
    ManyRecords(2001);  // three pages, the last of one record
    // The first page late: whatever comes first, the order is the service's.
    InjectFault({{"kind", "delay"}, {"delay_ms", 300}, {"path", RecordsPath()}, {"query", "limit=1000&offset=1000"}});
    ClearRequestLog();
    RunResult run = Export({"--output", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const json doc = json::parse(run.out);
    ASSERT_EQ(doc["resource_records"].size(), 2001u);
    for (size_t i = 0; i < 2001; i += 500) {
        char name[48];
        std::snprintf(name, sizeof name, "host-%05zu.example.com", i);
        EXPECT_EQ(doc["resource_records"][i]["name"], name);
    }
    std::multiset<std::string> pages;
    for (const auto& r : RequestLog()) {
        if (r.value("path", "") == RecordsPath()) pages.insert(r.value("raw_query", ""));
    }
    EXPECT_EQ(pages, (std::multiset<std::string>{"limit=1000&offset=0", "limit=1000&offset=1000",
                                                 "limit=1000&offset=2000"}));

    RunResult zone_file = Export({});
    ASSERT_EQ(zone_file.status, 0) << zone_file.err;
    EXPECT_NE(zone_file.out.find("host-02000 "), std::string::npos);
    TempDir dir("qm-export");
    EXPECT_EQ(CheckZone(dir, zone_file.out), "");
}

TEST_F(ZoneExportE2ETest, AFailingPageWritesNothingAndLeavesTheFileAsItWas) {
    ManyRecords(2001);  // three pages, the last of one record
    TempDir dir("qm-export");
    const std::string file = dir / "kept.db";
    WriteAll(file, "; the previous export\n");
    // Many times over, so a retry cannot get past it.
    for (const char* kind : {"status", "close"}) {
        InjectFault({{"kind", kind}, {"path", RecordsPath()}, {"query", "limit=1000&offset=2000"}, {"count", 20}});
        for (bool to_file : {true, false}) {
            RunResult run = to_file ? Export({"--file", file}) : Export({});
            EXPECT_EQ(run.status, 1) << kind;
            EXPECT_NE(run.err.find("FAILED\n"), std::string::npos) << kind << ": " << run.err;
            EXPECT_EQ(run.out.find("$ORIGIN"), std::string::npos) << kind;
            EXPECT_EQ(run.out.find("OK"), std::string::npos) << kind;
        }
        sandbox().Admin("DELETE", "/_sandbox/faults");
    }
    EXPECT_EQ(ReadAll(file), "; the previous export\n");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);

    // An unknown zone fails before anything is read.
    RunResult missing = Run({"zone-export", "no-such-zone", "--file", file, "-i", "export-dns"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no-such-zone"), std::string::npos) << missing.err;
    EXPECT_EQ(ReadAll(file), "; the previous export\n");
}

// A rename over anything but a regular file would swap the node itself for a
// file (a device, a FIFO; through a link to /proc/self/fd/1, whatever the
// run's standard output is): such a FILE is refused before the zone is read.
// A link to a regular file keeps leading to it, now with the new zone.
TEST_F(ZoneExportE2ETest, OnlyARegularFileIsReplaced) {
    Records({{{"name", "www"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.1"}}}}});
    TempDir dir("qm-export-special");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", dir / "to-null");
    std::filesystem::create_symlink("/proc/self/fd/1", dir / "to-output");
    std::filesystem::create_directory(dir / "folder");
    for (const char* name : {"fifo", "to-null", "to-output", "folder"}) {
        SCOPED_TRACE(name);
        const std::string file = dir / name;
        const std::filesystem::file_status before = std::filesystem::symlink_status(file);
        ClearRequestLog();
        const RunResult run = Export({"--file", file});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("FAILED\nreplace " + file + ": not a regular file\n"), std::string::npos) << run.err;
        EXPECT_TRUE(Requests("GET", "/v1/instances/" + guid_ + "/dnszones").empty());
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before.type());
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 4);

    WriteAll(dir / "kept/example.com.db", "; the previous export\n");
    std::filesystem::create_symlink("kept/example.com.db", dir / "zone.db");
    const RunResult run = Export({"--file", dir / "zone.db"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "zone.db"));
    const std::string text = ReadAll(dir / "kept/example.com.db");
    EXPECT_NE(text.find("$ORIGIN example.com."), std::string::npos) << text;
    EXPECT_NE(text.find("192.0.2.1"), std::string::npos) << text;
}

TEST_F(ZoneExportE2ETest, PagesAreReadSideBySideOnSeveralConnections) {
    ManyRecords(6001);  // seven pages
    // Every page after the first is held back a while: one connection read
    // one page after another would serve them all, so more than one
    // connection means several requests were in flight at once.
    InjectFault({{"kind", "delay"}, {"delay_ms", 300}, {"path", RecordsPath()}, {"query", "limit=1000&offset=[1-9].*"},
                 {"count", 6}});
    ClearRequestLog();
    RunResult run = Export({});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("host-06000 "), std::string::npos);
    std::set<std::string> connections;
    size_t pages = 0;
    for (const auto& r : RequestLog()) {
        if (r.value("path", "") != RecordsPath()) continue;
        ++pages;
        connections.insert(r.value("connection", ""));
    }
    EXPECT_EQ(pages, 7u);
    EXPECT_GE(connections.size(), 2u);
    EXPECT_LE(connections.size(), 4u);  // no more pages in flight than the reader allows
}

TEST_F(ZoneExportE2ETest, AZoneThatDoesNotComeWholeWritesNothing) {
    ManyRecords(2001);
    TempDir dir("qm-export");
    const std::string file = dir / "kept.db";
    WriteAll(file, "; the previous export\n");
    const json empty_page = {{"resource_records", json::array()}, {"offset", 1000}, {"limit", 1000}, {"total_count", 2001}};
    for (const std::string& body : {empty_page.dump(), std::string("{}")}) {
        InjectFault({{"kind", "status"}, {"status", 200}, {"body", body}, {"content_type", "application/json"},
                     {"path", RecordsPath()}, {"query", "limit=1000&offset=1000"}});
        RunResult run = Export({"--file", file});
        EXPECT_EQ(run.status, 1) << body;
        EXPECT_NE(run.err.find("The service's paging is not consistent"), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("Exported"), std::string::npos) << run.out;
        sandbox().Admin("DELETE", "/_sandbox/faults");
    }
    EXPECT_EQ(ReadAll(file), "; the previous export\n");
}

}  // namespace
}  // namespace e2e
