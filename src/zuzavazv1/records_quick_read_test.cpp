// The quick road from an answer's text to its record must give what the
// JSON value road gives, member by member, or decline.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/json_record.h"
#include "core/json_text.h"
#include "zuzavazv1/records.h"

namespace zuzavazv1 {
namespace {

std::optional<ListResourceRecords> ThroughValue(const std::string& text) {
    auto parsed = core::ParseJson(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    ListResourceRecords out;
    if (core::json::Read(*parsed, out, core::json::Dialect::kApi)) return std::nullopt;
    return out;
}

std::optional<ListResourceRecords> Quickly(const std::string& text) {
    ListResourceRecords out;
    if (!core::json::ReadQuickly(text, out)) return std::nullopt;
    return out;
}

// Equal JSON values written the same way (1 and 1.0 compare equal).
void ExpectSameJson(const std::optional<nlohmann::json>& a, const std::optional<nlohmann::json>& b) {
    ASSERT_EQ(a.has_value(), b.has_value());
    if (!a) return;
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->dump(), b->dump());
}

void ExpectSame(const ListResourceRecords& a, const ListResourceRecords& b) {
    EXPECT_EQ(a.Offset, b.Offset);
    EXPECT_EQ(a.Limit, b.Limit);
    EXPECT_EQ(a.Count, b.Count);
    EXPECT_EQ(a.TotalCount, b.TotalCount);
    ASSERT_EQ(a.First.has_value(), b.First.has_value());
    if (a.First) {
        EXPECT_EQ(a.First->Href, b.First->Href);
    }
    ASSERT_EQ(a.Next.has_value(), b.Next.has_value());
    if (a.Next) {
        EXPECT_EQ(a.Next->Href, b.Next->Href);
    }
    ASSERT_EQ(a.ResourceRecords.has_value(), b.ResourceRecords.has_value());
    if (!a.ResourceRecords) return;
    ASSERT_EQ(a.ResourceRecords->size(), b.ResourceRecords->size());
    for (size_t i = 0; i < a.ResourceRecords->size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const auto& x = (*a.ResourceRecords)[i];
        const auto& y = (*b.ResourceRecords)[i];
        EXPECT_EQ(x.CreatedOn, y.CreatedOn);
        EXPECT_EQ(x.ModifiedOn, y.ModifiedOn);
        EXPECT_EQ(x.Type, y.Type);
        EXPECT_EQ(x.TTL, y.TTL);
        EXPECT_EQ(x.Name, y.Name);
        ExpectSameJson(x.Rdata, y.Rdata);
        EXPECT_EQ(x.ID, y.ID);
        EXPECT_EQ(x.Service, y.Service);
        EXPECT_EQ(x.Protocol, y.Protocol);
    }
}

std::string Page(const std::string& records) {
    return R"({"offset":0,"limit":200,"count":2,"total_count":2,"first":{"href":"https://x/v1?limit=200"},)"
           R"("resource_records":[)" + records + "]}";
}

std::string LargePage() {
    std::string records;
    for (int i = 0; i < 1000; ++i) {
        if (i > 0) records += ',';
        const std::string n = std::to_string(i);
        records += R"({"id":"r-)" + n + R"(","created_on":"2024-01-02 03:04:05 +0000 UTC","modified_on":"2024-01-02",)"
                   R"("type":"A","ttl":)" + n + R"(,"name":"host)" + n + R"(.example.com","rdata":{"ip":"10.0.)" +
                   std::to_string(i / 256) + "." + std::to_string(i % 256) + R"("}})";
    }
    return Page(records);
}

TEST(QuickRecordRead, GivesWhatTheValueRoadGives) {
    const std::string cases[] = {
        // every record type
        Page(R"({"id":"a","type":"A","ttl":300,"name":"a.x.com","rdata":{"ip":"10.0.0.1"}},)"
             R"({"id":"b","type":"AAAA","ttl":60,"name":"b.x.com","rdata":{"ip":"2001:db8::1"}},)"
             R"({"id":"c","type":"CNAME","ttl":3600,"name":"c","rdata":{"cname":"a.x.com"}},)"
             R"({"id":"d","type":"MX","ttl":1,"name":"d","rdata":{"exchange":"mail.x.com","preference":10}},)"
             R"({"id":"e","type":"SRV","ttl":2,"name":"_sip._udp","service":"_sip","protocol":"udp",)"
             R"("rdata":{"port":5060,"priority":0,"target":"s.x.com","weight":100}},)"
             R"({"id":"f","type":"TXT","ttl":2147483647,"name":"f","rdata":{"text":"v=spf1 -all"}},)"
             R"({"id":"g","type":"PTR","ttl":0,"name":"1.0.0.10.in-addr.arpa","rdata":{"ptrdname":"a.x.com"}})"),
        // escapes and non-ASCII, in keys too
        Page(R"({"id":"e\"\\\/\b\f\n\r\t","name":"\u00e9\u4e2d\ud83d\ude00","rdata":{"te\u0078t":"a\u0000b",)"
             R"("nested":[1,-2,3.5,1e3,-0,true,false,null,{"z":[],"a":{}}]}, "type":"TXT"},)"
             "{\"name\":\"caf\xc3\xa9.\xe4\xb8\xad\xe6\x96\x87\",\"rdata\":{\"text\":\"\xf0\x9f\x98\x80\"}},"
             "{\"\xc3\xa9xtra\":\"\xed\x9f\xbf\xef\xbf\xbd\",\"id\":\"\xf4\x8f\xbf\xbf\xe0\xa0\x80\"}"),
        // keys escaped to a member's name
        Page(R"({"t\u0074l":5,"\u006eame":"n"})"),
        // missing, extra and null members
        Page(R"({},{"id":null,"ttl":null,"rdata":null,"name":null},{"extra":{"deep":[{"x":[null]}]},"id":"x",)"
             R"("more":[1,2,"three"],"big":123456789012345678901234567890,"f":-1.5e-7,"type":"A"})"),
        R"({"resource_records":null,"offset":null,"first":null,"next":null})",
        // empty list, no list, empty body object, odd white space
        Page(""),
        "{}",
        " \t\r\n{ \"resource_records\" : [ { \"id\" : \"a\" , \"ttl\" : -0 } ] , \"next\" : { } } \n",
        // integer limits
        Page(R"({"ttl":9223372036854775807},{"ttl":-9223372036854775808},{"ttl":-1})"),
        R"({"next":{"href":"https://x/v1?start=abc","other":1},"count":0})",
        LargePage(),
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 200));
        auto expected = ThroughValue(text);
        ASSERT_TRUE(expected) << "the value road must take this body";
        auto quick = Quickly(text);
        ASSERT_TRUE(quick) << "the quick road declined";
        ExpectSame(*quick, *expected);
    }
}

TEST(QuickRecordRead, DeclinesWhatItCannotReadTheSame) {
    const std::string cases[] = {
        "",                                         // not JSON
        "{\"resource_records\":[",                  // cut short
        "{} x",                                     // trailing text
        "{},",                                      // trailing comma
        "\xef\xbb\xbf{}",                           // byte order mark
        "[]",                                       // not an object
        "\"text\"",                                 //
        "{\"name\":\"\xff\"}",                      // ill-formed UTF-8 (the library's road repairs it)
        "{\"name\":\"\xc0\xaf\"}",                  //   overlong
        "{\"name\":\"\xed\xa0\x80\"}",              //   a surrogate
        "{\"name\":\"\xf4\x90\x80\x80\"}",          //   past U+10FFFF
        "{\"name\":\"\xe4\xb8\"}",                  //   cut short
        "{\"rdata\":{\"\xe0\x80\x80\":1}}",          //   in a key of a generic value
        "{\"extra\":\"\x80\"}",                     //   in a dropped member
        "{\"na\xffme\":1}",                         //   in a key
        Page(R"({"TTL":5})"),                       // found only by case
        Page(R"({"ttl":5,"Ttl":6})"),               // a second one by case
        Page(R"({"name":"a","name":"b"})"),         // repeated member
        Page(R"({"ttl":null,"ttl":4})"),            //
        R"({"count":1,"count":2})",                 //
        Page(R"({"ttl":1.5})"),                     // not an integer
        Page(R"({"ttl":1e2})"),                     //
        Page(R"({"ttl":9223372036854775808})"),     // out of range
        Page(R"({"ttl":-9223372036854775809})"),    //
        Page(R"({"ttl":"5"})"),                     // wrong types
        Page(R"({"name":5})"),                      //
        Page(R"({"name":true})"),                   //
        Page("null"),                               // a record that is null
        Page("1"),                                  //
        R"({"resource_records":{}})",               // a list that is not one
        R"({"resource_records":"x"})",              //
        R"({"first":"x"})",                         // a link that is not an object
        Page(R"({"ttl":tru})"),                     // bad literal
        Page(R"({"rdata":{"a":01}})"),              // bad number in a generic value
        Page(R"({"extra":[1,]})"),                  // bad extra member
        Page(R"({"name":"a\x"})"),                  // bad escape
        Page(R"({"name":"\ud800"})"),               // lone surrogate
        "{\"name\":\"a\tb\"}",                      // raw control character
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Quickly(text));
    }
}

// Other kinds of member: booleans, lists of texts, nested lists of records.
TEST(QuickRecordRead, OtherMemberKinds) {
    const std::string text =
        R"({"pools":[{"id":"p","enabled":true,"healthy_origins_threshold":1,"healthcheck_subnets":["a","\u00e9"],)"
        R"("origins":[{"name":"o","enabled":false,"health":true},{}],"healthcheck_vsis":[]}],"total_count":1})";
    auto parsed = core::ParseJson(text);
    ASSERT_TRUE(parsed);
    ListPools expected;
    ASSERT_FALSE(core::json::Read(*parsed, expected, core::json::Dialect::kApi));
    ListPools quick;
    ASSERT_TRUE(core::json::ReadQuickly(text, quick));
    EXPECT_EQ(core::json::Write(quick).dump(), core::json::Write(expected).dump());
    EXPECT_EQ(quick.TotalCount, expected.TotalCount);

    for (const char* bad : {R"({"pools":[{"enabled":"yes"}]})", R"({"pools":[{"healthcheck_subnets":["a",1]}]})",
                            R"({"pools":[{"healthcheck_subnets":[null]}]})", R"({"pools":[{"origins":[null]}]})"}) {
        ListPools out;
        EXPECT_FALSE(core::json::ReadQuickly(bad, out)) << bad;
    }
}

}  // namespace
}  // namespace zuzavazv1
