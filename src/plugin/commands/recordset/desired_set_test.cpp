/*
 * Table-driven tests for the record-set flag rules. Each Case feeds SetFlags to DesiredRecords and
 * compares either the exact error message or the resulting records, written as zone-file lines in
 * order. Check builds a label from the type and the flags, so a failing assertion shows which
 * input failed. SettleTtl and CnameClash are tested directly on hand-built records.
 */
#include "plugin/commands/recordset/desired_set.h"

#include <gtest/gtest.h>

namespace plugin::commands::recordset {
namespace {

namespace zf = ::zonefile;

// A case expects success when error is empty; want is then compared in order, so records must
// appear in the position order of their flag values.
struct Case {
    SetFlags flags;
    std::vector<std::string> want;  // the records as plan lines at "n"; empty with `error`
    std::string error;
};

// The records carry no owner, so each copy is placed at n.example.com and written relative to
// example.com, which gives lines that begin "n " or, for SRV, "_sip._udp.n ".
std::vector<std::string> Lines(const DesiredSet& set) {
    std::vector<std::string> out;
    // Taken by value so that setting the name does not touch the set under test.
    for (zf::Record r : set.records) {
        r.name = "n.example.com";
        out.push_back(zf::RecordLine(r, "example.com"));
    }
    return out;
}

void Check(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        std::string label = c.flags.type;
        for (const auto& [flag, values] : c.flags.data) {
            for (const auto& v : values) label += " --" + flag + " " + v;
        }
        auto got = DesiredRecords(c.flags);
        if (!c.error.empty()) {
            // ASSERT returns from the whole test, so the remaining cases are not run once an
            // outcome is of the wrong kind.
            ASSERT_FALSE(got.ok()) << label;
            EXPECT_EQ(got.error().message, c.error) << label;
            continue;
        }
        // gtest evaluates the streamed message only when the assertion fails, so got.error() is
        // read only when got holds an error.
        ASSERT_TRUE(got.ok()) << label << ": " << got.error().message;
        EXPECT_EQ(Lines(*got), c.want) << label;
    }
}

using Data = std::map<std::string, std::vector<std::string>>;

// SetFlags is filled in declaration order: type, ttl, remove, data. 300 passes the TTL check and
// 100 fails it, lower-case "a" is accepted, and an empty --ipv4 value is reported as missing. The
// unknown type NS lists every valid type in the error.
TEST(DesiredRecords, A) {
    Check({
        {{"A", 300, false, Data{{"ipv4", {"10.0.0.1"}}}}, {"n 300 IN A 10.0.0.1"}, ""},
        {{"a", 300, false, Data{{"ipv4", {"10.0.0.1", "10.0.0.2"}}}}, {"n 300 IN A 10.0.0.1", "n 300 IN A 10.0.0.2"}, ""},
        // A value given twice is one record.
        {{"A", 60, false, Data{{"ipv4", {"10.0.0.1", "10.0.0.1"}}}}, {"n 60 IN A 10.0.0.1"}, ""},
        // Without --ttl the TTL is left to SettleTtl().
        {{"A", std::nullopt, false, Data{{"ipv4", {"10.0.0.1"}}}}, {"n 0 IN A 10.0.0.1"}, ""},
        {{"A", 100, false, Data{{"ipv4", {"10.0.0.1"}}}}, {}, "Incorrect Usage. The value \"100\" is not valid for \"ttl\". "},
        {{"A", std::nullopt, false, Data{{"ipv6", {"::1"}}}}, {},
         "Incorrect Usage. '--ipv6' does not apply to records of type A."},
        {{"A", std::nullopt, false, Data{{"service", {"_sip"}}}}, {},
         "Incorrect Usage. '--service' does not apply to records of type A."},
        {{"A", std::nullopt, false, Data{}}, {},
         "Incorrect Usage. Give the record data of the set, or --delete to make it empty."},
        {{"A", std::nullopt, false, Data{{"ipv4", {""}}}}, {}, "Incorrect Usage. 'ipv4' is required."},
        {{"A", std::nullopt, true, Data{}}, {}, ""},
        {{"A", std::nullopt, true, Data{{"ipv4", {"10.0.0.1"}}}}, {},
         "Incorrect Usage. --delete takes no record data and no --ttl: it makes the set empty."},
        {{"A", 300, true, Data{}}, {}, "Incorrect Usage. --delete takes no record data and no --ttl: it makes the set empty."},
        {{"NS", std::nullopt, false, Data{}}, {},
         "Incorrect Usage. The value \"NS\" is not valid for \"type\". Valid values for \"type\" are \"A\", \"AAAA\", "
         "\"CNAME\", \"PTR\", \"TXT\", \"MX\", \"SRV\"."},
    });
}

// AAAA repeats like A: two addresses give two records, and --ipv4 does not fit the type.
TEST(DesiredRecords, AAAA) {
    Check({
        {{"AAAA", 900, false, Data{{"ipv6", {"2001:db8::1", "2001:db8::2"}}}},
         {"n 900 IN AAAA 2001:db8::1", "n 900 IN AAAA 2001:db8::2"}, ""},
        {{"AAAA", 900, false, Data{{"ipv4", {"10.0.0.1"}}}}, {},
         "Incorrect Usage. '--ipv4' does not apply to records of type AAAA."},
    });
}

// Two different CNAME targets fail the one-record rule; the pairing check passes first because
// cname is the only member.
TEST(DesiredRecords, CNAME) {
    Check({
        {{"CNAME", 300, false, Data{{"cname", {"www.example.com"}}}}, {"n 300 IN CNAME www.example.com."}, ""},
        {{"CNAME", 300, false, Data{{"cname", {"a.example.com", "b.example.com"}}}}, {},
         "Incorrect Usage. A CNAME set holds one record: '--cname' can be given once."},
        {{"CNAME", 300, false, Data{{"text", {"x"}}}}, {},
         "Incorrect Usage. '--text' does not apply to records of type CNAME."},
    });
}

TEST(DesiredRecords, PTR) {
    Check({
        {{"PTR", 300, false, Data{{"ptrdname", {"host.example.com"}}}}, {"n 300 IN PTR host.example.com."}, ""},
        {{"PTR", 300, false, Data{{"ptrdname", {"a.example.com", "b.example.com"}}}}, {},
         "Incorrect Usage. A PTR set holds one record: '--ptrdname' can be given once."},
    });
}

// The output shows the text quoted by RecordLine, with the comma kept inside one value.
TEST(DesiredRecords, TXT) {
    Check({
        // Commas are part of the text: each --text is one record.
        {{"TXT", 60, false, Data{{"text", {"v=spf1 a,mx -all", "token=1"}}}},
         {"n 60 IN TXT \"v=spf1 a,mx -all\"", "n 60 IN TXT \"token=1\""}, ""},
        {{"TXT", 60, false, Data{{"ipv4", {"10.0.0.1"}}}}, {},
         "Incorrect Usage. '--ipv4' does not apply to records of type TXT."},
    });
}

// The mismatch message names preference against exchange, the type's first member. "ten" and "-1"
// fail the value check of TypedRdataFromFlags, and the "-1" case shows that values at later
// positions are checked too.
TEST(DesiredRecords, MXPairsByPosition) {
    Check({
        {{"MX", 3600, false, Data{{"exchange", {"mx1.example.com", "mx2.example.com"}}, {"preference", {"10", "20"}}}},
         {"n 3600 IN MX 10 mx1.example.com.", "n 3600 IN MX 20 mx2.example.com."}, ""},
        {{"MX", 3600, false, Data{{"exchange", {"mx1.example.com", "mx2.example.com"}}, {"preference", {"10"}}}}, {},
         "Incorrect Usage. '--preference' is given 1 times and '--exchange' 2 times; their values pair by position."},
        {{"MX", 3600, false, Data{{"exchange", {"mx1.example.com"}}}}, {}, "Incorrect Usage. 'preference' is required."},
        {{"MX", 3600, false, Data{{"exchange", {"mx1.example.com"}}, {"preference", {"ten"}}}}, {},
         "Incorrect Usage. The value \"ten\" is not valid for \"preference\". "},
        {{"MX", 3600, false, Data{{"exchange", {"a", "b"}}, {"preference", {"10", "-1"}}}}, {},
         "Incorrect Usage. The value \"-1\" is not valid for \"preference\". "},
    });
}

TEST(DesiredRecords, SRVPairsByPositionUnderOneServiceAndProtocol) {
    // Each variant changes one flag of a valid two-record SRV set, so every error case isolates a
    // single rule.
    const Data two{{"service", {"_sip"}},       {"protocol", {"udp"}},     {"priority", {"10", "20"}},
                   {"weight", {"5", "5"}},      {"port", {"5060", "5061"}}, {"target", {"a.example.com", "b.example.com"}}};
    Data noService = two;
    noService.erase("service");
    Data twoServices = two;
    twoServices["service"] = {"_sip", "_xmpp"};
    // Only port has one value while the others have two, so the mismatch names port against
    // target.
    Data shortPort = two;
    shortPort["port"] = {"5060"};
    Check({
        {{"SRV", 300, false, two},
         {"_sip._udp.n 300 IN SRV 10 5 5060 a.example.com.", "_sip._udp.n 300 IN SRV 20 5 5061 b.example.com."}, ""},
        {{"SRV", 300, false, noService}, {}, "Incorrect Usage. 'service' is required."},
        {{"SRV", 300, false, twoServices}, {}, "Incorrect Usage. '--service' can be given once."},
        {{"SRV", 300, false, shortPort}, {},
         "Incorrect Usage. '--port' is given 1 times and '--target' 2 times; their values pair by position."},
        {{"SRV", std::nullopt, true, Data{{"service", {"_sip"}}, {"protocol", {"udp"}}}}, {}, ""},
        {{"SRV", std::nullopt, true, Data{{"service", {"_sip"}}}}, {}, "Incorrect Usage. 'protocol' is required."},
    });
}

// Three cases: a given 300 stays despite a current 60, zero TTLs take the current set's lowest
// (600), and a new set takes the default (900).
TEST(SettleTtl, GivenTTLStaysElseTheSetsLowestElseTheDefault) {
    auto record = [](int64_t ttl) {
        zf::Record r;
        r.type = "A";
        r.ttl = ttl;
        return r;
    };
    std::vector<zf::Record> given{record(300)};
    SettleTtl(given, {record(60)});
    EXPECT_EQ(given[0].ttl, 300);
    std::vector<zf::Record> keep{record(0), record(0)};
    SettleTtl(keep, {record(3600), record(600)});
    EXPECT_EQ(keep[0].ttl, 600);
    EXPECT_EQ(keep[1].ttl, 600);
    std::vector<zf::Record> fresh{record(0)};
    SettleTtl(fresh, {});
    EXPECT_EQ(fresh[0].ttl, 900);
}

// "A" is reported for {"A","TXT"} because it comes first in the ordered set; an A set beside TXT
// and MX may stand.
TEST(CnameClash, ACnameStandsAlone) {
    EXPECT_EQ(CnameClash("CNAME", true, {"A", "TXT"}), "A");
    EXPECT_EQ(CnameClash("A", true, {"CNAME"}), "CNAME");
    EXPECT_EQ(CnameClash("A", true, {"TXT", "MX"}), std::nullopt);
    EXPECT_EQ(CnameClash("CNAME", true, {}), std::nullopt);
    // Emptying a set never clashes.
    EXPECT_EQ(CnameClash("A", false, {"CNAME"}), std::nullopt);
}

}  // namespace
}  // namespace plugin::commands::recordset
