/*
 * Tests the JSON layer against the plug-in's models: reading user documents into a record with
 * case-folded keys and typed errors, reading typed record data for each record type, writing
 * instances and records under their omission rules, and checking that a page of records and a
 * search's output written in pieces give exactly the text of their JSON values. Expected error
 * texts are compared whole, so any change to the readers' wording shows up here.
 */
#include "core/json_record.h"
#include "core/json_text.h"

#include <gtest/gtest.h>

#include "plugin/models/instance.h"
#include "plugin/models/record_types.h"
#include "plugin/models/resource_record.h"

namespace {

using nlohmann::json;

// Documents a user gives: exact key first, then case-insensitive; absent and
// null keep the value, an empty text is given; wrong types name the field.
TEST(RecordDocument, KeysTypesAndWhatWasGiven) {
    plugin::models::RRDocument d;
    // NAME and name are both present and the exact key wins; Type is found case-insensitively,
    // 60.0 is read as a whole number, an empty service counts as given, and a null protocol leaves
    // Protocol unset.
    ASSERT_FALSE(core::json::Read(json::parse(R"({"NAME":"upper","name":"www","Type":"A","ttl":60.0,"service":"",
                                                 "protocol":null,"rdata":{"ip":"1.2.3.4"}})"),
                                  d, core::json::Dialect::kDocument));
    EXPECT_EQ(d.Name, "www");
    EXPECT_EQ(d.Type, "A");
    EXPECT_EQ(d.TTL, 60);
    EXPECT_EQ(d.Service, "");
    EXPECT_FALSE(d.Protocol);
    EXPECT_EQ((*d.Rdata)["ip"], "1.2.3.4");
    // Each document must fail with exactly this message; the last one is not an object at all.
    const std::pair<const char*, const char*> wrong[] = {
        {R"({"ttl":"60"})", "json: cannot read string into field \"ttl\" of type int64"},
        {R"({"ttl":1.5})", "json: cannot read number 1.5 into field \"ttl\" of type int64"},
        {R"({"ttl":true})", "json: cannot read bool into field \"ttl\" of type int64"},
        {R"({"name":5})", "json: cannot read number into field \"name\" of type string"},
        {R"([1])", "json: cannot read array into a resource record"},
    };
    for (const auto& [doc, error] : wrong) {
        plugin::models::RRDocument bad;
        auto st = core::json::Read(json::parse(doc), bad, core::json::Dialect::kDocument);
        ASSERT_TRUE(st) << doc;
        EXPECT_EQ(st->message, error) << doc;
    }
}

TEST(TypedRdata, ReadsEachTypeAndRejectsWrongMemberTypes) {
    // ContentText joins the record-data values in the type's own order; for SRV that is priority,
    // weight, port and target, giving "10 5 5060 T".
    auto srv = plugin::models::TypedRdataFromJson("SRV", json::parse(R"({"priority":10,"weight":5,"port":5060,"target":"T"})"));
    ASSERT_TRUE(srv.ok());
    EXPECT_EQ(plugin::models::ContentText(*srv), "10 5 5060 T");
    auto mx = plugin::models::TypedRdataFromJson("MX", json::parse(R"({"preference":10,"exchange":"E"})"));
    ASSERT_TRUE(mx.ok());
    EXPECT_EQ(plugin::models::ContentText(*mx), "10 E");
    // Record-data keys also match case-insensitively: IP fills the A record's address.
    auto upper = plugin::models::TypedRdataFromJson("A", json::parse(R"({"IP":"10.0.0.1"})"));
    ASSERT_TRUE(upper.ok());
    EXPECT_EQ(plugin::models::ContentText(*upper), "10.0.0.1");
    EXPECT_EQ(plugin::models::TypedRdataFromJson("SRV", json::parse(R"({"port":"443"})")).error().message,
              "json: cannot read string into field \"port\" of type int64");
    // members keeps the values as given; JSON objects compare by content, so the key order written
    // here does not matter.
    EXPECT_EQ(srv->members, json::parse(R"({"port":5060,"priority":10,"target":"T","weight":5})"));
    // Type names are case-sensitive: "mx" has no record-data form and fails, while "MX" reads.
    EXPECT_FALSE(plugin::models::TypedRdataFromJson("mx", json::parse(R"({})")).ok());
    EXPECT_EQ(plugin::models::TypedRdataFromJson("A", json::parse(R"("x")")).error().message,
              "json: cannot read string into record data of type A");
    EXPECT_EQ(plugin::models::TypedRdataFromJson("mx", json::parse(R"({})")).error().message,
              "json: no record data form for type \"mx\"");
}

TEST(InstanceJson, KeysInOrderOmittingEmptyServiceAndPlanName) {
    auto in = plugin::models::Instance::FromJson(json::parse(
        R"({"id":"crn:v1:bluemix:public:zuz-avaz:global:a/acc:guid::","guid":"guid","name":"n",
            "last_operation":{"type":"create","state":"succeeded"},"resource_keys_url":"/keys","unknown":1})"));
    // The unknown member is ignored and the id text is stored as given.
    ASSERT_TRUE(in.ok()) << in.error().message;
    auto out = in->ToJson();
    std::vector<std::string> keys;
    for (auto it = out.begin(); it != out.end(); ++it) keys.push_back(it.key());
    // 24 keys are every described field except the empty service_name and plan_name.
    ASSERT_EQ(keys.size(), 24u);
    EXPECT_EQ(keys.front(), "id");
    EXPECT_EQ(keys.back(), "allow_cleanup");
    EXPECT_EQ(out["resource_keys_url"], "/keys");
    EXPECT_EQ(out["migrated"], false);
    // last_operation is carried as a plain json object, so its members come out key-sorted
    // although the input gave type first.
    EXPECT_EQ(out["last_operation"].dump(), R"({"state":"succeeded","type":"create"})");
    in->PlanName = "standard-dns";
    // Once set, plan_name is written, and it is the last key.
    EXPECT_EQ(in->ToJson().back(), "standard-dns");
}

TEST(InstanceJson, WrongMemberTypeIsAnError) {
    auto in = plugin::models::Instance::FromJson(json::parse(R"({"name":7})"));
    ASSERT_FALSE(in.ok());
    EXPECT_EQ(in.error().message, "json: cannot read number into field \"name\" of type string");
    auto op = plugin::models::Instance::FromJson(json::parse(R"({"last_operation":"done"})"));
    // A non-object last_operation fails, with "map" as the wanted type.
    EXPECT_EQ(op.error().message, "json: cannot read string into field \"last_operation\" of type map");
}

TEST(RecordJson, EmptyPageKeepsAnEmptyList) {
    plugin::models::RRs page;
    page.Page = 1;
    page.PerPage = 20;
    // An empty page still writes resource_records as [] and totalCount as 0; totalCount alone
    // keeps camel case.
    EXPECT_EQ(page.ToJson().dump(), R"({"page":1,"per_page":20,"totalCount":0,"resource_records":[]})");
}

TEST(RecordJson, RecordOutputOmitsEmptyIdServiceAndProtocol) {
    plugin::models::RR rr;
    rr.Type = "A";
    rr.TTL = 60;
    rr.Rdata = json::parse(R"({"ip":"1.2.3.4"})");
    EXPECT_EQ(rr.ToJson().dump(),
              R"({"created_on":"","modified_on":"","type":"A","ttl":60,"name":"","rdata":{"ip":"1.2.3.4"}})");
    rr.ID = "A:1";
    rr.Service = "";
    rr.LinkedPTR = json::parse(R"({"b":1,"a":2})");
    // With ID set and Service empty, id follows rdata and service stays out; linked_ptr_record
    // comes out with its keys sorted.
    EXPECT_EQ(rr.ToJson().dump(),
              R"({"created_on":"","modified_on":"","type":"A","ttl":60,"name":"","rdata":{"ip":"1.2.3.4"},"id":"A:1",)"
              R"("linked_ptr_record":{"a":2,"b":1}})");
}

TEST(RecordJson, MemberValueTexts) {
    // Whole floats print without a fraction, so 10.0 gives "10" like the integer 10; an array
    // gives "".
    EXPECT_EQ(plugin::models::MemberValueText(json(10)), "10");
    EXPECT_EQ(plugin::models::MemberValueText(json(1.5)), "1.5");
    EXPECT_EQ(plugin::models::MemberValueText(json(10.0)), "10");
    EXPECT_EQ(plugin::models::MemberValueText(json("x")), "x");
    EXPECT_EQ(plugin::models::MemberValueText(json::array()), "");
}

// A page of records writes its JSON text itself; it must be the text of
// its JSON value, byte for byte.
TEST(RecordPageJson, TextEqualsTheValuesText) {
    using plugin::models::RR;
    using plugin::models::RRs;
    RRs empty;
    RRs page;
    page.Page = 2;
    page.PerPage = 1000;
    page.TotalCount = 1001;
    RR a;
    a.ID = "r-1";
    // The name mixes UTF-8, quotes, markup characters, a backslash and a tab to exercise escaping
    // in the hand-written text.
    a.Name = "h\xc3\xb6st \"quoted\" <&> \\ \t";
    a.Type = "A";
    a.TTL = 900;
    a.Rdata = json::parse(R"({"ip":"10.0.0.1","z":[1,{"b":2.5,"a":null}],"e":{}})");
    a.CreatedOn = "2020-01-01T00:00:00Z";
    RR ptr;
    ptr.Type = "PTR";
    ptr.Rdata = json::object();
    ptr.LinkedPTR = json::parse(R"({"name":"x","rdata":{"ptrdname":"y"}})");
    RR bare;
    // An invalid UTF-8 byte and an explicit null linked PTR check that the hand-written text and
    // SafeDump treat both alike.
    bare.Name = "bad\xff";
    bare.LinkedPTR = json(nullptr);
    page.RecordList = {a, ptr, bare, RR{}};
    // JsonText must equal SafeDump at indent 4, for the empty page as well as the full one.
    for (const RRs* p : {&empty, &page}) EXPECT_EQ(p->JsonText(), core::SafeDump(p->ToJson(), 4));
    for (const RR& r : page.RecordList) EXPECT_EQ(r.JsonText(), core::SafeDump(r.ToJson(), 4));

    // A search's records, given in pieces, are the array of the same values
    // (resource-records' records, one level up); none is "[]". Kept in
    // pieces of a few bytes, each record starts a new one.
    plugin::models::FoundRRs none(true);
    plugin::models::FoundRRs found(true);
    // small differs from found only in its second constructor argument, so both must produce
    // identical text.
    plugin::models::FoundRRs small(true, 8);
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const RR& r : page.RecordList) {
        ASSERT_FALSE(found.Add(r));
        ASSERT_FALSE(small.Add(r));
        array.push_back(r.ToJson());
    }
    for (const auto* f : {&none, &found, &small}) {
        std::string pieces;
        f->WriteJsonText([&pieces](std::string_view piece) { pieces += piece; });
        // The joined pieces must equal the dumped array byte for byte, and JsonText must return
        // that same text.
        EXPECT_EQ(pieces, core::SafeDump(f == &none ? nlohmann::ordered_json::array() : array, 4));
        EXPECT_EQ(f->JsonText(), pieces);
    }
}

}  // namespace
