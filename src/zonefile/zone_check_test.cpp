/*
 * Tests the rules from end to end. Most zones are written as zone-file text, read with origin
 * example.com while keeping outside-zone records, then checked with a TTL map under which only 60,
 * 300 and 3600 stay unchanged. A table gives each rule a zone that breaks it, with the exact
 * findings expected in order, and a near miss that must give none. Records built directly, without
 * lines, cover names the reader refuses, and a last test checks order, messages, record index and
 * counts.
 */
#include "zonefile/zone_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zonefile {
namespace {

// A stand-in for the service's TTLs: 60, 300 and 3600, the nearest taken.
int64_t Accepted(int64_t ttl) { return ttl < 180 ? 60 : ttl < 1950 ? 300 : 3600; }

// keep_outside_zone lets records outside example.com reach Check for the outside-zone rule; a read
// error fails the test but still returns whatever records were read.
std::vector<Record> Zone(const std::string& text) {
    ReadOptions o;
    o.file_name = "z.db";
    o.origin = "example.com";
    o.keep_outside_zone = true;
    ReadResult r = Read(text, o);
    EXPECT_TRUE(r.ok()) << r.Error().message;
    return r.records;
}

// With Accepted as the TTL map, 100 becomes 60 and 7200 becomes 3600, so both are reported, while
// 60, 300 and 3600 map to themselves.
std::vector<Finding> CheckRecords(const std::vector<Record>& records) {
    CheckOptions o;
    o.origin = "example.com";
    o.service_ttl = Accepted;
    return Check(records, o);
}

// "line name TYPE" of each finding of `rule`.
std::vector<std::string> Of(const std::vector<Finding>& findings, const std::string& rule) {
    std::vector<std::string> out;
    for (const auto& f : findings) {
        if (f.rule == rule) out.push_back(std::to_string(f.line) + " " + f.name + " " + f.type);
    }
    return out;
}

TEST(ZoneCheck, EachRuleFindsWhatBreaksItAndNotWhatNearlyDoes) {
    struct Case {
        const char* rule;
        Severity severity;
        std::string breaks;
        std::vector<std::string> found;
        std::string nearly;
    };
    const std::vector<Case> cases = {
        {"cname-at-apex", Severity::kError, "@ 300 CNAME www.example.net.\n", {"1 example.com CNAME"},
         "www 300 CNAME example.com.\n"},
        {"cname-and-other-data", Severity::kError,
         "a 300 A 192.0.2.1\nb 300 CNAME a\na 300 CNAME b\nb 300 TXT x\nB 300 MX 1 a\n",
         {"3 a.example.com CNAME", "4 b.example.com TXT", "5 b.example.com MX"},
         "a 300 A 192.0.2.1\nb 300 CNAME a\nb.b 300 TXT x\n"},
        {"multiple-cnames", Severity::kError, "a 300 CNAME b\nb 300 A 192.0.2.1\na 300 CNAME c.example.net.\n",
         {"3 a.example.com CNAME"}, "a 300 CNAME b\nb 300 A 192.0.2.1\na 600 CNAME b\n"},
        {"cname-loop", Severity::kError,
         "x 300 CNAME a\na 300 CNAME b\nb 300 CNAME c\nc 300 CNAME a\nself 300 CNAME self\n",
         {"2 a.example.com CNAME", "5 self.example.com CNAME"},
         "a 300 CNAME b\nb 300 CNAME c\nc 300 CNAME a.example.net.\n"},
        {"target-is-address", Severity::kError,
         "@ 300 MX 10 192.0.2.1\n@ 300 MX 20 192.0.2.2.\n@ 300 MX 30 2001:db8::1\n_s._tcp 300 SRV 1 1 1 192.0.2.3\n",
         {"1 example.com MX", "2 example.com MX", "3 example.com MX", "4 _s._tcp.example.com SRV"},
         "@ 300 MX 10 192.0.2\n192.0.2 300 A 192.0.2.1\n@ 300 MX 20 192.0.2.999.example.net.\n"},
        {"target-is-cname", Severity::kError,
         "@ 300 MX 10 m\nm 300 CNAME h\nh 300 A 192.0.2.1\n_s._tcp 300 SRV 1 1 1 M.example.com.\n",
         {"1 example.com MX", "4 _s._tcp.example.com SRV"},
         "@ 300 MX 10 h\nm 300 CNAME h\nh 300 A 192.0.2.1\n@ 300 MX 20 mx.example.net.\n"},
        {"outside-zone", Severity::kError, "www 300 A 192.0.2.1\nwww.example.net. 300 A 192.0.2.1\n",
         {"2 www.example.net A"}, "www 300 A 192.0.2.1\nwww.EXAMPLE.com. 300 A 192.0.2.2\n"},
        {"duplicate-record", Severity::kError,
         "a 300 A 192.0.2.1\nA 60 A 192.0.2.1\nt 300 TXT \"x\" \"y\"\nt 300 TXT xy\n",
         {"2 a.example.com A", "4 t.example.com TXT"}, "a 300 A 192.0.2.1\na 300 A 192.0.2.2\nt 300 TXT XY\nt 300 TXT xy\n"},
        {"dangling-target", Severity::kWarning,
         "a 300 CNAME nowhere\n@ 300 MX 10 mx\n_s._tcp 300 SRV 1 1 1 s\np 300 PTR nobody\nn.x 300 A 192.0.2.1\nb 300 "
         "CNAME x\n",
         {"1 a.example.com CNAME", "2 example.com MX", "3 _s._tcp.example.com SRV", "4 p.example.com PTR",
          "6 b.example.com CNAME"},
         "a 300 CNAME example.com.\n@ 300 MX 10 host.w\n*.w 300 A 192.0.2.1\n_s._tcp 300 SRV 1 1 1 .\np 300 PTR "
         "host.example.net.\nb 300 CNAME a\n"},
        {"multiple-spf", Severity::kWarning,
         "@ 300 TXT \"v=spf1 mx -all\"\n@ 300 TXT \"V=SPF1 a -all\"\n@ 300 TXT \"v=spf1\"\n",
         {"2 example.com TXT", "3 example.com TXT"},
         "@ 300 TXT \"v=spf1 mx -all\"\n@ 300 TXT \"v=spf10 x\"\nwww 300 TXT \"v=spf1 -all\"\n"},
        {"ttl-not-accepted", Severity::kWarning, "a 100 A 192.0.2.1\nb 3600 A 192.0.2.1\nc 7200 A 192.0.2.1\n",
         {"1 a.example.com A", "3 c.example.com A"}, "a 60 A 192.0.2.1\nb 300 A 192.0.2.1\n"},
    };
    // Each case must give exactly its listed findings of its rule, in order and with its severity,
    // and its near miss must give none of that rule.
    for (const auto& c : cases) {
        const auto found = CheckRecords(Zone(c.breaks));
        EXPECT_EQ(Of(found, c.rule), c.found) << c.rule;
        for (const auto& f : found) {
            if (f.rule == c.rule) {
                EXPECT_EQ(f.severity, c.severity) << c.rule;
            }
        }
        EXPECT_EQ(Of(CheckRecords(Zone(c.nearly)), c.rule), std::vector<std::string>{}) << c.rule << " (nearly)";
    }
}

// A record as the service holds it, with no line set, so it is judged after the records read from
// text.
Record Service(std::string name, std::string type) {
    Record r;
    r.name = std::move(name);
    r.type = std::move(type);
    r.ttl = 300;
    return r;
}

TEST(ZoneCheck, NamesTheServiceHoldsThatNoFileCould) {
    // The reader refuses these; the service's records come without lines.
    struct Case {
        const char* rule;
        Record record;
        bool found;
    };
    // A target of "." means no service, so only owner rules can fire; a protocol of "_" is empty
    // once its underscore is dropped.
    auto srv = [](std::string service, std::string protocol) {
        Record r = Service("example.com", "SRV");
        r.service = std::move(service), r.protocol = std::move(protocol), r.target = ".";
        return r;
    };
    auto cname = [](std::string target) {
        Record r = Service("c.example.com", "CNAME");
        r.target = std::move(target);
        return r;
    };
    const std::string label63(63, 'l');
    // 253 characters: 254 octets on the wire, the most a name may have without the root's.
    const std::string long_name = label63 + "." + label63 + "." + label63 + "." + std::string(49, 'l') + ".example.com";
    const std::vector<Case> cases = {
        {"label-too-long", Service(std::string(64, 'l') + ".example.com", "A"), true},
        {"label-too-long", Service(label63 + ".example.com", "A"), false},
        {"label-too-long", cname(std::string(64, 'l') + ".example.com"), true},
        {"name-too-long", Service(long_name + "x", "A"), true},
        {"name-too-long", Service(long_name, "A"), false},
        {"name-too-long", cname(long_name + "x"), true},
        {"srv-owner-labels", srv("", "tcp"), true},
        {"srv-owner-labels", srv("_sip", "_"), true},
        {"srv-owner-labels", srv("sip", "tcp"), false},
    };
    // Only the count for the case's rule is checked; other findings of the record are ignored.
    for (const auto& c : cases) {
        const auto found = CheckRecords({c.record});
        EXPECT_EQ(Of(found, c.rule).size(), c.found ? 1u : 0u) << c.rule << " " << c.record.name << c.record.target;
    }
}

TEST(ZoneCheck, FindingsComeInFileOrderWithTheirMessages) {
    // A kept record of the service (no line) goes last; an earlier line's
    // findings first, whatever rule found them.
    auto records = Zone("mail 300 CNAME www\n@ 300 MX 10 mail\nwww 100 A 192.0.2.1\n");
    // Inserted first but without a line, the kept TXT is judged after the three read records and
    // draws no finding; the MX target mail is a CNAME, and www's TTL 100 would become 60.
    Record kept = Service("www.example.com", "TXT");
    kept.text = "kept";
    records.insert(records.begin(), kept);
    std::vector<std::string> got;
    for (const auto& f : CheckRecords(records)) {
        got.push_back(std::string(SeverityText(f.severity)) + " " + f.rule + " " + std::to_string(f.line) + " " +
                      f.name + " " + f.type + ": " + f.message);
    }
    EXPECT_EQ(got, (std::vector<std::string>{
                       "error target-is-cname 2 example.com MX: the MX target 'mail.example.com' is a CNAME; it must "
                       "be a name with address records (RFC 2181, 10.3)",
                       "warning ttl-not-accepted 3 www.example.com A: the TTL 100 is not accepted by the service; 60 "
                       "would be used",
                   }));
    records.push_back(Service("mail.example.com", "TXT"));
    const auto found = CheckRecords(records);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[2].message, "a record cannot be beside the CNAME of the same name (line 1)");
    EXPECT_EQ(found[2].record, 4u);
    EXPECT_EQ(found[2].line, 0u);
    // Two errors, target-is-cname and cname-and-other-data, and one ttl-not-accepted warning.
    const FindingCounts counts = Count(found);
    EXPECT_EQ(counts.errors, 2u);
    EXPECT_EQ(counts.warnings, 1u);
}

}  // namespace
}  // namespace zonefile
