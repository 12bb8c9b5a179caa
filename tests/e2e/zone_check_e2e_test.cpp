// zone-check end to end: a zone file checked offline with no configuration
// at all, a zone of the sandbox checked as the service holds it, and
// zone-import refusing a zone its check finds broken before any change.
#include <filesystem>
#include <fstream>

#include "instance_fixture.h"

namespace e2e {
namespace {

using nlohmann::json;

class ZoneCheckE2ETest : public InstanceTest {
protected:
    ZoneCheckE2ETest() : InstanceTest("check-dns", "example.com") {}

    // Writes the text into a file under the configuration home and returns its path; the temporary
    // stream is flushed and closed at the end of the statement, before the path is used.
    std::string WriteFile(const std::string& name, const std::string& text) const {
        const std::string path = config_home() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
};

constexpr const char* kBroken = R"($TTL 3600
@        IN SOA ns1.example.net. hostmaster 1 7200 3600 1209600 300
@        IN NS  ns1.example.net.
@        IN MX  10 mail
mail     IN CNAME www
www      IN A   192.0.2.10
www      IN TXT "v=spf1 mx -all"
www      IN TXT "v=spf1 a -all"
)";

TEST_F(ZoneCheckE2ETest, AFileIsCheckedOfflineWithNoConfigurationHomeAtAll) {
    const std::string file = WriteFile("broken.db", kBroken);
    const std::string clean = WriteFile("clean.db", "$TTL 300\n@ MX 10 mail\nmail A 192.0.2.1\n");
    // Only a path and a configuration home that does not exist: no login, no
    // endpoint, no sandbox.
    const std::string home = config_home() + "/nowhere";
    // Only PATH and a configuration home that does not exist are passed, so nothing of the test's
    // own environment or sandbox reaches the run.
    const std::map<std::string, std::string> env{{"PATH", "/usr/bin:/bin"}, {"TARVELCLOUD_CONFIG_HOME", home}};
    ClearRequestLog();

    RunResult r = RunProgram(PluginBinary(), {"zone-check", "--file", file, "--origin", "example.com"}, "", env);
    // Status 1 because the check found an error; the findings go to stdout and the summary to
    // stderr after FAILED.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("target-is-cname"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("multiple-spf"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("FAILED\nZone 'example.com': 1 errors, 1 warnings."), std::string::npos) << r.err;

    r = RunProgram(PluginBinary(), {"zone-check", "--file", clean, "--origin", "example.com"}, "", env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Zone 'example.com': 0 errors, 0 warnings.\nOK\n"), std::string::npos) << r.out;

    // No plug-in directory and no instance cache were made.
    EXPECT_FALSE(std::filesystem::exists(home + "/plugins"));

    // The other form needs the login this home lacks.
    r = RunProgram(PluginBinary(), {"zone-check", zone_}, "", env);
    // Checking a zone by name needs a login, which this empty home cannot give, so it fails before
    // any request reaches the sandbox.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Not logged in"), std::string::npos) << r.err;
    EXPECT_TRUE(RequestLog().empty()) << RequestLog().dump();
}

TEST_F(ZoneCheckE2ETest, JSONModeGivesOneDocumentForAFile) {
    const std::string file = WriteFile("broken.db", kBroken);
    RunResult r = Run({"zone-check", "--file", file, "--origin", "example.com", "--output", "json"});
    EXPECT_EQ(r.status, 1);
    // Parsing throws on anything but a single JSON document on stdout, which fails the test.
    const json doc = json::parse(r.out);
    EXPECT_EQ(doc["errors"], 1);
    EXPECT_EQ(doc["warnings"], 1);
    ASSERT_EQ(doc["findings"].size(), 2u);
    EXPECT_EQ(doc["findings"][0], (json{{"severity", "error"},
                                        {"rule", "target-is-cname"},
                                        {"name", "example.com"},
                                        {"type", "MX"},
                                        {"line", 4},
                                        {"message", "the MX target 'mail.example.com' is a CNAME; it must be a name "
                                                    "with address records (RFC 2181, 10.3)"}}));
    EXPECT_EQ(doc["findings"][1]["line"], 8);
    // Warnings alone pass, except with --strict.
    const std::string warned = WriteFile("warned.db", "www 300 CNAME nowhere\n");
    r = Run({"zone-check", "--file", warned, "--origin", "example.com", "--output", "json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["warnings"], 1);
    r = Run({"zone-check", "--file", warned, "--origin", "example.com", "--output", "json", "--strict"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(json::parse(r.out)["findings"][0]["rule"], "dangling-target");
    // Both forms read only the file, so the sandbox saw no requests at all.
    EXPECT_TRUE(Requests("").empty());
}

TEST_F(ZoneCheckE2ETest, ALiveZoneIsCheckedAsTheServiceHoldsIt) {
    // The MX target alias is a CNAME; the raw records put a TXT and a CNAME on www beside its A
    // record; www and alias are CNAMEs of each other, which forms a loop; the raw TXT carries a
    // TTL of 100, unlike the other records given one.
    Records({{{"name", "www"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.1"}}}},
             {{"name", "@"}, {"type", "MX"}, {"ttl", 300}, {"rdata", {{"exchange", "alias.example.com"}, {"preference", 10}}}},
             {{"name", "alias"}, {"type", "CNAME"}, {"ttl", 300}, {"rdata", {{"cname", "www.example.com"}}}},
             // The service's checks refuse this today, but a zone may hold it.
             {{"raw", true}, {"type", "TXT"}, {"name", "www.example.com"}, {"ttl", 100}, {"rdata", {{"text", "x"}}}},
             {{"raw", true}, {"type", "CNAME"}, {"name", "www.example.com"}, {"rdata", {{"cname", "alias.example.com"}}}}});
    const RunResult r = Dns({"zone-check", zone_});
    EXPECT_EQ(r.status, 1) << r.err;
    for (const char* rule : {"target-is-cname", "cname-and-other-data", "cname-loop", "ttl-not-accepted"}) {
        EXPECT_NE(r.out.find(rule), std::string::npos) << rule << "\n" << r.out;
    }
    EXPECT_NE(r.out.find("Checking zone '" + zone_ + "' for service instance 'check-dns' ..."), std::string::npos)
        << r.out;
    // It only read.
    for (const auto& e : RequestLog()) EXPECT_EQ(e.value("method", ""), "GET") << e.dump();
}

TEST_F(ZoneCheckE2ETest, ZoneImportOfACnameAtTheApexStopsBeforeAnyChange) {
    const std::string file = WriteFile("apex.db", "@ 300 CNAME www.example.net.\nwww 300 A 192.0.2.1\n");
    // The import is refused before any change: the file's CNAME at the apex fails the zone's
    // validity check, and the error names its line.
    const RunResult r = Dns({"zone-import", zone_, "--file", file, "-f"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The zone would not be valid after the import:\nLine 1: example.com CNAME: a CNAME cannot "
                         "be at the zone's apex"),
              std::string::npos)
        << r.err;
    // Only GETs were logged and no POST was counted, so the zone on the service is unchanged.
    for (const auto& e : RequestLog()) EXPECT_EQ(e.value("method", ""), "GET") << e.dump();
    EXPECT_EQ(Count("POST"), 0);
}

}  // namespace
}  // namespace e2e
