/*
 * Tests the mapping between service records and zone-file records. The first test builds one
 * record of every type in both forms. It checks FromService, ToRequest and ToJson against each,
 * and that the set of covered types equals the table's type names. The second test feeds data a
 * zone file cannot hold, and checks that numbers become -1, texts stay empty, and unknown types
 * are kept as JSON.
 */
#include "plugin/commands/zonefile/record_mapping.h"

#include <gtest/gtest.h>

#include <set>

#include "core/json_record.h"
#include "plugin/models/record_types.h"

namespace plugin::commands::zonefile {
namespace {

using nlohmann::json;
namespace zf = ::zonefile;

// Reads the JSON through the API dialect into the resource-record part of models::RR. EXPECT_FALSE
// means a read that returns anything true marks the test failed, but the record is still returned.
models::RR ServiceRecord(const json& api) {
    models::RR rr;
    EXPECT_FALSE(core::json::Read(api, static_cast<zuzavazv1::ResourceRecord&>(rr), core::json::Dialect::kApi));
    return rr;
}

// Only name, type and TTL are set; every data field keeps its default.
zf::Record ZoneRecord(std::string name, std::string type, int64_t ttl) {
    zf::Record r;
    r.name = std::move(name);
    r.type = std::move(type);
    r.ttl = ttl;
    return r;
}

// One record of every type, as the service lists it and as a zone file holds
// it: the mapping must give each from the other.
struct Both {
    // The service's listing: name, type, ttl and rdata, plus service and protocol for SRV.
    json api;
    // The same record as a zone file holds it.
    zf::Record file;
};

// The rdata keys are the service's member names, which differ by type (ip, cname, ptrdname,
// exchange).
std::vector<Both> EveryType() {
    std::vector<Both> all;
    auto add = [&all](json api, zf::Record file) { all.push_back({std::move(api), std::move(file)}); };
    {
        auto r = ZoneRecord("www.example.com", "A", 300);
        r.address = "192.0.2.1";
        add({{"name", "www.example.com"}, {"type", "A"}, {"ttl", 300}, {"rdata", {{"ip", "192.0.2.1"}}}}, r);
    }
    {
        auto r = ZoneRecord("www.example.com", "AAAA", 60);
        r.address = "2001:db8::1";
        add({{"name", "www.example.com"}, {"type", "AAAA"}, {"ttl", 60}, {"rdata", {{"ip", "2001:db8::1"}}}}, r);
    }
    {
        auto r = ZoneRecord("a.example.com", "CNAME", 900);
        r.target = "b.example.com";
        add({{"name", "a.example.com"}, {"type", "CNAME"}, {"ttl", 900}, {"rdata", {{"cname", "b.example.com"}}}}, r);
    }
    {
        auto r = ZoneRecord("1.2.0.192.in-addr.arpa", "PTR", 300);
        r.target = "www.example.com";
        add({{"name", "1.2.0.192.in-addr.arpa"}, {"type", "PTR"}, {"ttl", 300},
             {"rdata", {{"ptrdname", "www.example.com"}}}},
            r);
    }
    {
        auto r = ZoneRecord("t.example.com", "TXT", 300);
        r.text = "v=spf1 -all";
        add({{"name", "t.example.com"}, {"type", "TXT"}, {"ttl", 300}, {"rdata", {{"text", "v=spf1 -all"}}}}, r);
    }
    {
        auto r = ZoneRecord("example.com", "MX", 300);
        r.preference = 10;
        r.target = "mail.example.com";
        add({{"name", "example.com"}, {"type", "MX"}, {"ttl", 300},
             {"rdata", {{"exchange", "mail.example.com"}, {"preference", 10}}}},
            r);
    }
    {
        auto r = ZoneRecord("example.com", "SRV", 300);
        r.priority = 1;
        r.weight = 2;
        r.port = 5060;
        r.target = "sip.example.com";
        r.service = "_sip";
        r.protocol = "tcp";
        // The SRV owner is the bare zone name, and its labels sit in service and protocol, the
        // protocol without an underscore.
        add({{"name", "example.com"}, {"type", "SRV"}, {"ttl", 300}, {"service", "_sip"}, {"protocol", "tcp"},
             {"rdata", {{"port", 5060}, {"priority", 1}, {"target", "sip.example.com"}, {"weight", 2}}}},
            r);
    }
    return all;
}

TEST(RecordMapping, EveryTypeOfTheTableMapsBothWays) {
    std::set<std::string> covered;
    for (const auto& c : EveryType()) {
        SCOPED_TRACE(c.api.dump());
        covered.insert(c.file.type);
        // The whole record must compare equal, so any field left at a wrong value fails here.
        EXPECT_EQ(FromService(ServiceRecord(c.api)), c.file);
        const models::RRData sent = ToRequest(c.file);
        EXPECT_EQ(sent.Name, c.file.name);
        EXPECT_EQ(sent.Type, c.file.type);
        EXPECT_EQ(sent.TTL, c.file.ttl);
        // Checked before the members, since a different type would give a different member set.
        ASSERT_EQ(sent.Rdata.type, models::FindRecordType(c.file.type));
        EXPECT_EQ(sent.Rdata.members, c.api["rdata"]);
        // Types other than SRV must send empty service and protocol.
        EXPECT_EQ(sent.Service, c.api.value("service", ""));
        EXPECT_EQ(sent.Protocol, c.api.value("protocol", ""));
        // Converted to plain json before comparing, so the ordered_json key order does not matter.
        EXPECT_EQ(nlohmann::json(ToJson(c.file)["rdata"]), c.api["rdata"]);
    }
    // A type added to the table needs its row here.
    EXPECT_EQ(covered, std::set<std::string>(models::RecordTypeNames().begin(), models::RecordTypeNames().end()));
}

// What the service may hold that a zone file cannot: the mapping never
// guesses, so the writer comments the record out and an import sees that it
// differs from any line of the file.
TEST(RecordMapping, AbsentWrongAndOutOfRangeDataIsNeverGuessed) {
    // The cases include priority -3, kept because it is an integer, while weight 1.5 becomes -1
    // because it is a float.
    struct Case {
        const char* what;
        json api;
        std::function<void(zf::Record&)> want;  // applied to the name, type and TTL
    } cases[] = {
        {"no ttl: the service's default", {{"type", "A"}, {"rdata", {{"ip", "192.0.2.1"}}}},
         [](zf::Record& r) { r.address = "192.0.2.1"; }},
        {"an absent number", {{"type", "MX"}, {"rdata", {{"exchange", "mx.example.com"}}}},
         [](zf::Record& r) { r.preference = -1, r.target = "mx.example.com"; }},
        {"a number as text", {{"type", "MX"}, {"rdata", {{"exchange", "mx.example.com"}, {"preference", "10"}}}},
         [](zf::Record& r) { r.preference = -1, r.target = "mx.example.com"; }},
        {"a number beyond 64 bits",
         {{"type", "SRV"}, {"rdata", {{"port", 18446744073709551615u}, {"priority", 0}, {"weight", 0}, {"target", "t."}}}},
         [](zf::Record& r) { r.port = -1, r.target = "t."; }},
        {"a number beyond the field's range is kept for the writer to refuse",
         {{"type", "SRV"}, {"rdata", {{"port", 70000}, {"priority", -3}, {"weight", 1.5}, {"target", "t."}}}},
         [](zf::Record& r) { r.port = 70000, r.priority = -3, r.weight = -1, r.target = "t."; }},
        {"a text of the wrong kind", {{"type", "CNAME"}, {"rdata", {{"cname", 7}}}}, [](zf::Record&) {}},
        {"no rdata at all", {{"type", "SRV"}}, [](zf::Record& r) { r.port = r.priority = r.weight = -1; }},
        {"a type the table does not know", {{"type", "CAA"}, {"rdata", {{"tag", "issue"}, {"value", "ca.example"}}}},
         [](zf::Record& r) { r.text = R"({"tag":"issue","value":"ca.example"})"; }},
        {"service and protocol only where the type has them",
         {{"type", "A"}, {"service", "_x"}, {"protocol", "tcp"}, {"rdata", {{"ip", "192.0.2.1"}}}},
         [](zf::Record& r) { r.address = "192.0.2.1"; }},
    };
    // Each case gets the same name, and the expected record starts from name, type and TTL. A
    // missing TTL defaults the same way FromService does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json api = c.api;
        api["name"] = "n.example.com";
        zf::Record want = ZoneRecord("n.example.com", api["type"], api.value("ttl", zf::kDefaultTtl));
        c.want(want);
        EXPECT_EQ(FromService(ServiceRecord(api)), want);
    }
    // The other way, a number goes out as it is, and a type the table does not
    // know sends no record data.
    auto srv = ZoneRecord("n.example.com", "SRV", 60);
    // 70000 is beyond the port range, and ToRequest still sends it unchanged.
    srv.port = 70000;
    EXPECT_EQ(ToRequest(srv).Rdata.members["port"], 70000);
    // CAA is not in the table, so the request carries a null type.
    const models::RRData unknown = ToRequest(ZoneRecord("n.example.com", "CAA", 60));
    EXPECT_EQ(unknown.Rdata.type, nullptr);
    // The members are an empty object, not null.
    EXPECT_EQ(unknown.Rdata.members, json::object());
}

}  // namespace
}  // namespace plugin::commands::zonefile
