/*
 * Tests for reading and writing master files, driven by tables of cases. ReadText feeds each text
 * to Read under the fixed file name "z.db" and origin example.com, so error messages can be
 * matched word for word, and Fields renders each record as one line so a failing case shows every
 * field its type uses. The read tests cover syntax, errors and their positions, TTL defaults,
 * names outside the zone and where the origin comes from. The write tests compare whole outputs,
 * order independence, the record-by-record Writer, comments for records that cannot be written and
 * a write-read-write round trip; the last test checks which records Normalized() makes equal.
 */
#include "zonefile/zone_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "zonefile/testsupport/sample_zone.h"

namespace zonefile {
namespace {

// Every field a type uses, on one line, bytes outside printable ASCII as \DDD.
std::string Fields(const Record& r) {
    // Only the members the record's type uses are added after name, type and TTL, so a stray value
    // in another member (a port on an MX) never shows; `line` is left out, as operator== leaves it
    // out.
    std::string out = r.name + " " + r.type + " " + std::to_string(r.ttl);
    if (r.type == "A" || r.type == "AAAA") out += " " + r.address;
    if (r.type == "MX") out += " " + std::to_string(r.preference);
    if (r.type == "SRV") {
        out += " " + r.service + " " + r.protocol + " " + std::to_string(r.priority) + " " + std::to_string(r.weight) +
               " " + std::to_string(r.port);
    }
    // The target comes after the numbers, so MX reads "preference target" and SRV "service
    // protocol priority weight port target", the order the expected strings below are written in.
    if (r.type == "CNAME" || r.type == "PTR" || r.type == "MX" || r.type == "SRV") out += " " + r.target;
    if (r.type == "TXT") {
        out += " [";
        // The byte is taken as unsigned so bytes from 0x80 up print as 128 to 255 rather than as
        // negative numbers; the number is unpadded decimal, so a zero byte shows as "\0", which is
        // why a TXT case expects "\\0x" for the file's "\000x".
        for (unsigned char c : r.text) {
            if (c < 0x20 || c >= 0x7f) {
                out += "\\" + std::to_string(c);
            } else {
                out += static_cast<char>(c);
            }
        }
        out += "]";
    }
    return out;
}

std::vector<std::string> AllFields(const std::vector<Record>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(Fields(r));
    return out;
}

// `skip` sets only skip_unsupported; keep_outside_zone stays false, so a name outside the zone is
// an error here unless `skip` is true.
ReadResult ReadText(const std::string& text, bool skip = false, const std::string& origin = "example.com") {
    ReadOptions o;
    o.file_name = "z.db";
    o.origin = origin;
    o.skip_unsupported = skip;
    return Read(text, o);
}

// Only name, type and TTL are set; every other member keeps Record's default (zero or empty),
// which the later tests rely on, for instance an SRV written with priority, weight and port "0 0
// 0".
Record Make(std::string name, std::string type, int64_t ttl) {
    Record r;
    r.name = std::move(name);
    r.type = std::move(type);
    r.ttl = ttl;
    return r;
}

TEST(ZoneFileRead, ReadsWhatRealZoneFilesHold) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> want;
    };
    // TTL traces: "1H30m" is 3600 + 1800 = 5400, "2d" is 172800, "1W" is 604800 and "1h5" is 3600
    // + 5 = 3605. In the first case no $TTL is set, so www takes 600 from the blank-owner line
    // before it. "$ORIGIN sub" is relative to example.com, and "@" after the later $ORIGIN is
    // example.com itself.
    const std::vector<Case> cases = {
        {"TTL and class in either order, @, blank owner",
         "@ 300 IN A 192.0.2.1\n  IN 600 AAAA 2001:db8::1\nwww A 192.0.2.2\n",
         {"example.com A 300 192.0.2.1", "example.com AAAA 600 2001:db8::1", "www.example.com A 600 192.0.2.2"}},
        {"default TTL, then $TTL with units in any case",
         "a A 192.0.2.1\n$TTL 1H30m\nb A 192.0.2.2\nc 2d A 192.0.2.3\nd 1W A 192.0.2.4\ne 1h5 A 192.0.2.5\n",
         {"a.example.com A 900 192.0.2.1", "b.example.com A 5400 192.0.2.2", "c.example.com A 172800 192.0.2.3",
          "d.example.com A 604800 192.0.2.4", "e.example.com A 3605 192.0.2.5"}},
        {"without $TTL a record takes the previous record's TTL",
         "a 120 A 192.0.2.1\nb A 192.0.2.2\n", {"a.example.com A 120 192.0.2.1", "b.example.com A 120 192.0.2.2"}},
        {"relative and absolute names, $ORIGIN relative to the last one",
         "$ORIGIN sub\nx CNAME y\ny.example.com. CNAME other.net.\n$ORIGIN example.com.\nz PTR @\n",
         {"x.sub.example.com CNAME 900 y.sub.example.com", "y.example.com CNAME 900 other.net",
          "z.example.com PTR 900 example.com"}},
        {"parentheses over lines, comments, CRLF",
         "mail MX ( 10 ; preference\r\n   mx.example.net. ) ; exchange\r\nmail mx 20 mx2\r\n",
         {"mail.example.com MX 900 10 mx.example.net", "mail.example.com MX 900 20 mx2.example.com"}},
        {"TXT: several strings joined, escapes, unquoted words, ; inside quotes",
         "t TXT \"a;b\" \"q\\\"\\\\\" \\065\\000x\nt TXT word\\ with\\ space ; comment\nt TXT \"\"\n",
         {"t.example.com TXT 900 [a;bq\"\\A\\0x]", "t.example.com TXT 900 [word with space]",
          "t.example.com TXT 900 []"}},
        {"SRV owners give service with its underscore and protocol without",
         "_sip._TCP SRV 1 2 5060 sip\n_xmpp._udp.chat 60 SRV 0 0 0 .\n",
         {"example.com SRV 900 _sip TCP 1 2 5060 sip.example.com", "chat.example.com SRV 60 _xmpp udp 0 0 0 ."}},
        {"escaped dots, \\DDD in names and wildcards keep one spelling",
         "a\\.b A 192.0.2.1\n*.w CNAME \\097\\ b.example.com.\n",
         {"a\\.b.example.com A 900 192.0.2.1", "*.w.example.com CNAME 900 a\\032b.example.com"}},
        {"type names in any case, numbers at their limits",
         "m mx 65535 .\n_a._b.s Srv 65535 65535 65535 t\nbig 2147483647 a 192.0.2.1\n",
         {"m.example.com MX 900 65535 .", "s.example.com SRV 900 _a b 65535 65535 65535 t.example.com",
          "big.example.com A 2147483647 192.0.2.1"}},
    };
    // ASSERT rather than EXPECT: records from a failed read are not worth comparing, so the test
    // stops at the first case that does not read.
    for (const auto& c : cases) {
        const auto got = ReadText(c.text);
        ASSERT_TRUE(got.ok()) << c.what << ": " << got.Error().message;
        EXPECT_EQ(AllFields(got.records), c.want) << c.what;
    }
}

TEST(ZoneFileRead, SkipsSoaAndNsAndUnsupportedTypesWhenAsked) {
    const std::string text =
        "@ SOA ns h ( 1 2 3 4 5 )\n@ NS ns.example.net.\nwww A 192.0.2.1\nc CAA 0 issue \"ca\"\nn naptr 1 2 \"\" "
        "\"\" \"\" .\n";
    // Without skipping, both unsupported lines are errors; column 3 is where the type begins after
    // the owner and its space.
    const auto refused = ReadText(text);
    ASSERT_FALSE(refused.ok());
    // Every unsupported line is reported, not only the first.
    EXPECT_EQ(refused.Error().message,
              "z.db:4:3: the record type CAA is not supported\nz.db:5:3: the record type NAPTR is not supported");

    // With skipping, SOA, NS, CAA and NAPTR are skipped in file order (four entries). The one
    // record takes the SOA's minimum, 5, because no TTL or $TTL comes before it.
    const auto got = ReadText(text, true);
    ASSERT_TRUE(got.ok()) << got.Error().message;
    // No TTL anywhere before: the SOA's minimum.
    EXPECT_EQ(AllFields(got.records), std::vector<std::string>{"www.example.com A 5 192.0.2.1"});
    ASSERT_EQ(got.skipped.size(), 4u);
    EXPECT_EQ(got.skipped[0].line, 1u);
    EXPECT_EQ(got.skipped[0].type, "SOA");
    EXPECT_FALSE(got.skipped[1].unsupported);
    EXPECT_EQ(got.skipped[3].line, 5u);
    EXPECT_EQ(got.skipped[3].type, "NAPTR");
    EXPECT_TRUE(got.skipped[3].unsupported);
}

// Each expected text need only appear somewhere in the error message, so cases that give just a
// message fragment do not pin the line and column.
TEST(ZoneFileRead, ErrorsNameTheirPlace) {
    struct Case {
        std::string text;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"$INCLUDE other.db\n", "z.db:1:1: $INCLUDE is not supported: a zone file is read on its own"},
        {"a A 192.0.2.1\n$generate 1-9 h$ A 10.0.0.$\n", "z.db:2:1: $GENERATE is not supported"},
        {"www.example.org. A 192.0.2.1\n", "z.db:1:1: the name 'www.example.org.' is outside the zone 'example.com'"},
        {"a A 192.0.2.256\n", "z.db:1:5: '192.0.2.256' is not an IPv4 address"},
        {"a AAAA 192.0.2.1\n", "z.db:1:8: '192.0.2.1' is not an IPv6 address"},
        {"a AAAA ::1%eth0\n", "is not an IPv6 address"},
        {"m MX 65536 mx\n", "z.db:1:6: the preference 65536 is out of range: 0 to 65535"},
        {"_s._t SRV 1 2 99999 x\n", "z.db:1:15: the port 99999 is out of range: 0 to 65535"},
        {"a 2147483648 A 192.0.2.1\n", "z.db:1:3: the TTL 2147483648 is out of range: 0 to 2147483647 seconds"},
        {"a 3000000w A 192.0.2.1\n", "the TTL 3000000w is out of range"},
        {"$TTL 1x\n", "z.db:1:6: '1x' is not a TTL"},
        {"@ NS\n", "z.db:1:3: NS needs a domain name, found 0 fields"},
        {"@ NS a b\n", "z.db:1:8: NS needs a domain name, found 2 fields"},
        {"@ NS a..b\n", "z.db:1:6: 'a..b' is not a valid domain name"},
        {"@ SOA ns h 1 2 3 4\n", "z.db:1:3: SOA needs a primary server, a mailbox, a serial, a refresh, a retry, an "
                                "expiry and a minimum, found 6 fields"},
        {"@ SOA ns h ( 1 2 3 4 5\n 6 )\n", "z.db:2:2: SOA needs"},
        {"@ SOA ns h 1x 2 3 4 5\n", "z.db:1:12: the serial '1x' is not a number"},
        {"@ SOA ns h 1 2 3 4 5y\n", "z.db:1:20: '5y' is not a TTL"},
        {"@ SOA ns \"h\" 1 2 3 4 5\n", "z.db:1:10: a quoted string in an SOA record"},
        {"sub SOA ns h 1 2 3 4 5\n", "z.db:1:1: an SOA record must be at the zone's apex"},
        {"srv SRV 1 2 3 t\n", "z.db:1:1: an SRV owner must begin with _service._protocol labels"},
        {"_a._b._A._b SRV 1 2 3 t\n", "z.db:1:1: an SRV owner cannot repeat its _service._protocol labels"},
        {"m MX 10\n", "z.db:1:3: MX needs a preference and an exchange, found 1 field"},
        {"a A 192.0.2.1 192.0.2.2\n", "z.db:1:15: A needs an address, found 2 fields"},
        {"a CH A 192.0.2.1\n", "z.db:1:3: the class 'CH' is not supported: only IN"},
        {"a 300\n", "z.db:1:3: a record type is missing"},
        {"  A 192.0.2.1\n", "z.db:1:3: the first record has no owner name"},
        {"t TXT \"open\nx A 192.0.2.1\n", "z.db:1:7: quoted string not closed on its line"},
        {"t TXT ( \"a\"\n", "z.db:1:7: '(' not closed"},
        {"t TXT a )\n", "z.db:1:9: ')' without '('"},
        {"t TXT \"\\25x\"\n", "an escape \\DDD needs three digits"},
        {"t TXT \"\\256\"\n", "the escape \\256 is above 255"},
        {"a..b A 192.0.2.1\n", "z.db:1:1: 'a..b' is not a valid domain name: empty label"},
        {"x CNAME " + std::string(64, 'l') + "\n", "label longer than 63 bytes"},
        {"t TXT \"" + std::string(256, 'x') + "\"\n", "z.db:1:7: a string longer than 255 bytes"},
        {"$FOO x\n", "z.db:1:1: unknown directive '$FOO'"},
    };
    // Every case reads with the default origin and without skipping, so outside names and
    // unsupported types are errors too.
    for (const auto& c : cases) {
        const auto got = ReadText(c.text);
        ASSERT_FALSE(got.ok()) << c.text;
        EXPECT_NE(got.Error().message.find(c.want), std::string::npos)
            << c.text << "\n got: " << got.Error().message << "\nwant: " << c.want;
    }
}

TEST(ZoneFileRead, ARecordWithoutATtlTakesWhatBindGivesIt) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<int64_t> ttls;
        std::optional<ReadResult::SoaTtl> soa;  // line, TTL, records
    };
    // The SOA's minimum is "1h", so records that take it get 3600.
    const std::string soa = "@ SOA ns h 1 2 3 4 1h\n";
    // The second case puts TTL 300 on the SOA line itself, so "a" takes 300 as the last TTL given
    // and no soa_ttl is set. In the third, soa_ttl counts 2 records (a and c; b has its own 7),
    // and c goes back to 3600 rather than 7. In the fifth, $TTL 60 takes over after "a", so the
    // count is 1.
    const std::vector<Case> cases = {
        {"$TTL wins over a TTL given before", "$TTL 100\na 200 A 192.0.2.1\nb A 192.0.2.2\n", {200, 100}, {}},
        {"without $TTL the last TTL given (RFC 1035)", "@ 300 " + soa.substr(2) + "a A 192.0.2.1\nb 7 A 192.0.2.2\nc A 192.0.2.3\n",
         {300, 7, 7}, {}},
        {"with neither, the SOA's minimum, which then stays as $TTL would",
         soa + "a A 192.0.2.1\nb 7 A 192.0.2.2\nc A 192.0.2.3\n", {3600, 7, 3600}, ReadResult::SoaTtl{1, 3600, 2}},
        {"records before the SOA take it too", "a A 192.0.2.1\n" + soa + "b A 192.0.2.2\n", {3600, 3600},
         ReadResult::SoaTtl{2, 3600, 2}},
        {"a $TTL after the SOA takes over", soa + "a A 192.0.2.1\n$TTL 60\nb A 192.0.2.2\n", {3600, 60},
         ReadResult::SoaTtl{1, 3600, 1}},
        {"an NS with a TTL before the SOA gives it", "@ 60 NS ns\n" + soa + "a A 192.0.2.1\n", {60}, {}},
        {"no SOA, no TTL: the default", "a A 192.0.2.1\n", {900}, {}},
    };
    for (const auto& c : cases) {
        const auto got = ReadText(c.text);
        ASSERT_TRUE(got.ok()) << c.what << ": " << got.Error().message;
        std::vector<int64_t> ttls;
        for (const auto& r : got.records) ttls.push_back(r.ttl);
        EXPECT_EQ(ttls, c.ttls) << c.what;
        // Presence is asserted first so the dereferences below run only when both sides hold a
        // value.
        ASSERT_EQ(got.soa_ttl.has_value(), c.soa.has_value()) << c.what;
        if (c.soa) {
            EXPECT_EQ(got.soa_ttl->line, c.soa->line) << c.what;
            EXPECT_EQ(got.soa_ttl->ttl, c.soa->ttl) << c.what;
            EXPECT_EQ(got.soa_ttl->records, c.soa->records) << c.what;
        }
    }
}

TEST(ZoneFileRead, ANameOutsideTheZoneIsRefusedSkippedOrKept) {
    const std::string text = "www A 192.0.2.1\nwww.example.org. A 192.0.2.2\n  TXT x\nmail A 192.0.2.3\n";
    // The message is this one line alone: reading stops at the first outside name, and the
    // blank-owner line after it is never reported.
    EXPECT_EQ(ReadText(text).Error().message, "z.db:2:1: the name 'www.example.org.' is outside the zone 'example.com'");

    // Skipping drops both outside lines; each is listed with `outside` set and its owner given
    // without the trailing dot, including the blank-owner line that names no owner itself.
    const auto skipped = ReadText(text, true);
    ASSERT_TRUE(skipped.ok()) << skipped.Error().message;
    EXPECT_EQ(AllFields(skipped.records),
              (std::vector<std::string>{"www.example.com A 900 192.0.2.1", "mail.example.com A 900 192.0.2.3"}));
    ASSERT_EQ(skipped.skipped.size(), 2u);  // the blank owner's line too
    EXPECT_TRUE(skipped.skipped[1].outside);
    EXPECT_FALSE(skipped.skipped[1].unsupported);
    EXPECT_EQ(skipped.skipped[1].line, 3u);
    EXPECT_EQ(skipped.skipped[1].name, "www.example.org");

    // Keeping outside names, with skipping off, returns all four records in file order, the
    // outside owners fully qualified without the dot.
    ReadOptions keep;
    keep.origin = "example.com";
    keep.keep_outside_zone = true;
    const auto kept = Read(text, keep);
    ASSERT_TRUE(kept.ok()) << kept.Error().message;
    EXPECT_EQ(kept.records.size(), 4u);
    EXPECT_EQ(kept.records[1].name, "www.example.org");
}

TEST(ZoneFileRead, OriginComesFromTheOptionOrTheFile) {
    // Without a zone from the caller the file's first $ORIGIN is the zone.
    auto got = ReadText("$ORIGIN example.org.\nwww A 192.0.2.1\n", false, "");
    ASSERT_TRUE(got.ok()) << got.Error().message;
    EXPECT_EQ(got.records[0].name, "www.example.org");
    got = ReadText("$ORIGIN example.org.\nwww A 192.0.2.1\n$ORIGIN example.net.\nx A 192.0.2.1\n", false, "");
    EXPECT_EQ(got.Error().message, "z.db:4:1: the name 'x' is outside the zone 'example.org'");
    got = ReadText("www A 192.0.2.1\n", false, "");
    EXPECT_EQ(got.Error().message, "z.db:1:1: the relative name 'www' needs an origin: add $ORIGIN");
    // A bad zone name is reported against the file alone, with no line or column.
    got = ReadText("www A 192.0.2.1\n", false, "bad..zone");
    EXPECT_EQ(got.Error().message, "z.db: the zone name 'bad..zone' is not a valid domain name");
}

using testsupport::SampleRecords;

TEST(ZoneFileWrite, WritesAlignedSortedLinesWithFullyQualifiedData) {
    const auto w = Write({"example.com", "zone-1"}, SampleRecords());
    EXPECT_EQ(w.records, 11u);
    EXPECT_EQ(w.comments, 0u);
    const std::string want =
        "; Zone example.com (id zone-1)\n"
        "; 11 records\n"
        "$ORIGIN example.com.\n"
        "@               600  IN AAAA  2001:db8::1\n"
        "@               3600 IN MX    10 mx.example.net.\n"
        "1.2.0.192       900  IN PTR   host.example.org.\n"
        "_sip._udp       60   IN SRV   1 2 5060 sip.example.com.\n"
        "a\\.b            900  IN A     192.0.2.9\n"
        "alias           900  IN CNAME www.example.com.\n"
        "_xmpp._tcp.chat 60   IN SRV   0 5 5222 chat.example.com.\n"
        "my\\032host      900  IN TXT   \"name with a space\"\n"
        "txt             900  IN TXT   \"" +
        std::string(255, 'x') + "\" \"" + std::string(45, 'x') +
        "\\\"q\\\"\\\\;\\001\\255\"\n"
        "*.wild          900  IN CNAME example.com.\n"
        "www             300  IN A     192.0.2.1\n";
    EXPECT_EQ(w.text, want);
}

// Reversing and then rotating gives two more input orders, and both must give the first bytes.
TEST(ZoneFileWrite, SameRecordsInAnyOrderGiveTheSameBytes) {
    auto rs = SampleRecords();
    const std::string first = Write({"example.com", "z"}, rs).text;
    std::reverse(rs.begin(), rs.end());
    EXPECT_EQ(Write({"example.com", "z"}, rs).text, first);
    std::rotate(rs.begin(), rs.begin() + 4, rs.end());
    EXPECT_EQ(Write({"example.com", "z"}, rs).text, first);
    // Record by record, the same; and a finished writer starts over.
    Writer w({"example.com", "z"});
    for (const auto& r : rs) w.Add(r);
    EXPECT_EQ(w.Finish().text, first);
    // After Finish the writer is empty, so one Add yields a file of one record.
    w.Add(rs[0]);
    EXPECT_EQ(w.Finish().records, 1u);
}

// Each of the first four records breaks a different rule: an unknown type, a bad address, a
// preference above 65535 and a negative TTL.
TEST(ZoneFileWrite, RecordsItCannotExpressBecomeSafeComments) {
    std::vector<Record> rs;
    rs.push_back(Make("c.example.com", "CAA", 300));
    rs.back().text = "0 issue \"ca\"\n$INCLUDE /etc/passwd";
    rs.push_back(Make("a.example.com", "A", 300));
    rs.back().address = "not-an-address";
    rs.push_back(Make("b.example.com", "MX", 300));
    rs.back().preference = 70000;
    rs.back().target = "mx.example.com";
    rs.push_back(Make("d.example.com", "A", -1));
    rs.back().address = "192.0.2.1";
    rs.push_back(Make("ok.example.com", "A", 300));
    rs.back().address = "192.0.2.1";
    // The newline in the id is escaped as \010 in the header, as the newline in the CAA text is in
    // its comment, so "$INCLUDE" stays inside the comment and cannot begin a directive line. The
    // comments sort by owner like records, and the one record's columns are only as wide as its
    // own fields.
    const auto w = Write({"example.com", "z\nid"}, rs);
    EXPECT_EQ(w.records, 1u);
    EXPECT_EQ(w.comments, 4u);
    EXPECT_EQ(w.text,
              "; Zone example.com (id z\\010id)\n"
              "; 1 record, and 4 records this file cannot hold, as comments\n"
              "$ORIGIN example.com.\n"
              "; not written, its address is not valid: a.example.com 300 A not-an-address\n"
              "; not written, its preference is out of range: b.example.com 300 MX 70000 mx.example.com\n"
              "; not written, its type is not one this file can hold: c.example.com 300 CAA 0 issue \"ca\"\\010$INCLUDE "
              "/etc/passwd\n"
              "; not written, its TTL is out of range: d.example.com -1 A 192.0.2.1\n"
              "ok 300 IN A 192.0.2.1\n");
    // Read back, the comments are nothing and the record is there.
    const auto back = ReadText(w.text);
    ASSERT_TRUE(back.ok()) << back.Error().message;
    EXPECT_EQ(AllFields(back.records), std::vector<std::string>{"ok.example.com A 300 192.0.2.1"});
}

TEST(ZoneFileWrite, WriteReadWriteIsByteIdenticalAndKeepsTheRecords) {
    const auto rs = SampleRecords();
    // Comparison goes through Normalized() and sorting, because Write reorders the records and
    // Read keeps the file's case and spelling; the second write must still match the first byte
    // for byte.
    const std::string first = Write({"example.com", "z"}, rs).text;
    const auto back = ReadText(first);
    ASSERT_TRUE(back.ok()) << back.Error().message;
    EXPECT_EQ(Write({"example.com", "z"}, back.records).text, first);
    ASSERT_EQ(back.records.size(), rs.size());
    std::vector<std::string> want, got;
    for (const auto& r : rs) want.push_back(Fields(Normalized(r)));
    for (const auto& r : back.records) got.push_back(Fields(Normalized(r)));
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
}

TEST(ZoneFileWrite, EmptyZoneAndOneLine) {
    // The zone name's trailing dot is dropped in the header and added back in $ORIGIN.
    EXPECT_EQ(Write({"example.com.", "z"}, {}).text, "; Zone example.com (id z)\n; 0 records\n$ORIGIN example.com.\n");
    Record r = Make("example.com", "SRV", 60);
    // Protocol given with its underscore still yields a single one. At the zone's apex the owner
    // is only the labels; under another origin it is written fully qualified with its dot.
    r.service = "_sip", r.protocol = "_tcp", r.target = "s.example.com";
    EXPECT_EQ(RecordLine(r, "example.com"), "_sip._tcp 60 IN SRV 0 0 0 s.example.com.");
    EXPECT_EQ(RecordLine(r, "example.org"), "_sip._tcp.example.com. 60 IN SRV 0 0 0 s.example.com.");
}

TEST(ZoneFileNormalForm, RecordsThatMeanTheSameCompareEqual) {
    struct Case {
        Record a, b;
    };
    // Each record starts from Make with TTL 300, and the lambda sets only the members its case is
    // about.
    auto rec = [](std::string name, std::string type, auto set) {
        Record r = Make(std::move(name), std::move(type), 300);
        set(r);
        return r;
    };
    // Pairs that must normalize equal: owner case and trailing dot, long and short IPv6 spellings,
    // type case, the decimal escape \046 against "\.", and SRV labels in the owner against the
    // separate service and protocol fields with either underscore.
    const std::vector<Case> same = {
        {rec("WWW.Example.COM.", "A", [](Record& r) { r.address = "192.0.2.1"; }),
         rec("www.example.com", "A", [](Record& r) { r.address = "192.0.2.1"; })},
        {rec("v6.example.com", "AAAA", [](Record& r) { r.address = "2001:DB8:0:0:0:0:0:1"; }),
         rec("v6.example.com", "AAAA", [](Record& r) { r.address = "2001:db8::1"; })},
        {rec("a.example.com", "CNAME", [](Record& r) { r.target = "B.Example.com."; }),
         rec("a.example.com", "cname", [](Record& r) { r.target = "b.example.com"; })},
        {rec("a\\046b.example.com", "TXT", [](Record& r) { r.text = "x"; }),
         rec("a\\.b.example.com", "TXT", [](Record& r) { r.text = "x"; })},
        {rec("_SIP._TCP.example.com", "SRV",
             [](Record& r) { r.service = "_SIP", r.protocol = "_tcp", r.target = "t.example.com"; }),
         rec("example.com", "SRV", [](Record& r) { r.service = "_sip", r.protocol = "tcp", r.target = "t.example.com."; })},
        // Members another type uses are no part of the record.
        {rec("m.example.com", "MX", [](Record& r) { r.preference = 5, r.target = "x.example.com", r.port = 9; }),
         rec("m.example.com", "MX", [](Record& r) { r.preference = 5, r.target = "x.example.com"; })},
    };
    for (const auto& c : same) EXPECT_EQ(Normalized(c.a), Normalized(c.b)) << Fields(c.a);
    // TXT text keeps its case, and a different TTL makes a different record.
    const std::vector<Case> different = {
        {rec("t.example.com", "TXT", [](Record& r) { r.text = "ab"; }),
         rec("t.example.com", "TXT", [](Record& r) { r.text = "AB"; })},
        {rec("a.example.com", "A", [](Record& r) { r.address = "192.0.2.1"; }),
         rec("a.example.com", "A", [](Record& r) {
             r.address = "192.0.2.1";
             r.ttl = 60;
         })},
    };
    for (const auto& c : different) EXPECT_FALSE(Normalized(c.a) == Normalized(c.b)) << Fields(c.a);
    // The escaped dot stays escaped, so it is not read as a label separator, while the letters
    // around it are lower-cased.
    EXPECT_EQ(NormalName("A\\.B.Example.COM."), "a\\.b.example.com");
}

}  // namespace
}  // namespace zonefile
