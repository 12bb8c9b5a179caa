#include "plugin/models/json_fields.h"

#include <gtest/gtest.h>

#include "plugin/models/instance.h"
#include "plugin/models/rdata.h"
#include "plugin/models/resource_record.h"

namespace {

using nlohmann::json;
namespace jf = plugin::models::jsonfields;

TEST(JsonFields, ExactKeyWinsOverCaseInsensitiveMatch) {
    json j = json::parse(R"({"IP":"1.1.1.1","ip":"2.2.2.2"})");
    std::string ip;
    ASSERT_FALSE(jf::ReadString(j, "ip", ip));
    EXPECT_EQ(ip, "2.2.2.2");
    json only_upper = json::parse(R"({"IP":"1.1.1.1"})");
    ASSERT_FALSE(jf::ReadString(only_upper, "ip", ip));
    EXPECT_EQ(ip, "1.1.1.1");
}

TEST(JsonFields, AbsentAndNullKeepTheValuePresentEmptyIsSet) {
    std::optional<std::string> label;
    ASSERT_FALSE(jf::ReadOptionalString(json::parse(R"({"x":1})"), "label", label));
    EXPECT_FALSE(label.has_value());
    ASSERT_FALSE(jf::ReadOptionalString(json::parse(R"({"label":null})"), "label", label));
    EXPECT_FALSE(label.has_value());
    ASSERT_FALSE(jf::ReadOptionalString(json::parse(R"({"label":""})"), "label", label));
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(*label, "");
}

TEST(JsonFields, WrongTypesNameTheField) {
    struct Case { const char* doc; const char* key; };
    const Case cases[] = {
        {R"({"ttl":"60"})", "ttl"},
        {R"({"ttl":1.5})", "ttl"},
        {R"({"ttl":true})", "ttl"},
    };
    for (const auto& c : cases) {
        int64_t v = 0;
        auto err = jf::ReadInt64(json::parse(c.doc), c.key, v);
        ASSERT_TRUE(err) << c.doc;
        EXPECT_NE(err->message.find("\"ttl\""), std::string::npos) << err->message;
    }
    std::string s;
    auto err = jf::ReadString(json::parse(R"({"name":5})"), "name", s);
    ASSERT_TRUE(err);
    EXPECT_NE(err->message.find("\"name\""), std::string::npos);
}

TEST(JsonFields, WholeFloatsReadAsIntegers) {
    int64_t v = 0;
    ASSERT_FALSE(jf::ReadInt64(json::parse(R"({"port":443.0})"), "port", v));
    EXPECT_EQ(v, 443);
}

TEST(JsonFields, DumpNeverThrowsOnInvalidUtf8) {
    json j = std::string("bad \xff byte");
    EXPECT_NO_THROW(jf::Dump(j));
}

TEST(TypedRdata, ReadsEachTypeAndRejectsWrongMemberTypes) {
    auto srv = plugin::models::TypedRdataFromJson("SRV", json::parse(R"({"priority":10,"weight":5,"port":5060,"target":"T"})"));
    ASSERT_TRUE(srv.ok());
    EXPECT_EQ(plugin::models::ContentText(*srv), "10 5 5060 T");
    auto mx = plugin::models::TypedRdataFromJson("MX", json::parse(R"({"preference":10,"exchange":"E"})"));
    ASSERT_TRUE(mx.ok());
    EXPECT_EQ(plugin::models::ContentText(*mx), "10 E");
    auto upper = plugin::models::TypedRdataFromJson("A", json::parse(R"({"IP":"10.0.0.1"})"));
    ASSERT_TRUE(upper.ok());
    EXPECT_EQ(plugin::models::ContentText(*upper), "10.0.0.1");
    EXPECT_FALSE(plugin::models::TypedRdataFromJson("SRV", json::parse(R"({"port":"443"})")).ok());
    EXPECT_FALSE(plugin::models::TypedRdataFromJson("mx", json::parse(R"({})")).ok());
    EXPECT_FALSE(plugin::models::TypedRdataFromJson("A", json::parse(R"("x")")).ok());
}

TEST(InstanceJson, KeysInOrderOmittingEmptyServiceAndPlanName) {
    auto in = plugin::models::Instance::FromJson(json::parse(
        R"({"id":"crn:v1:bluemix:public:zuz-avaz:global:a/acc:guid::","guid":"guid","name":"n",
            "last_operation":{"type":"create","state":"succeeded"},"resource_keys_url":"/keys","unknown":1})"));
    ASSERT_TRUE(in.ok()) << in.error().message;
    auto out = in->ToJson();
    std::vector<std::string> keys;
    for (auto it = out.begin(); it != out.end(); ++it) keys.push_back(it.key());
    ASSERT_EQ(keys.size(), 24u);
    EXPECT_EQ(keys.front(), "id");
    EXPECT_EQ(keys.back(), "allow_cleanup");
    EXPECT_EQ(out["resource_keys_url"], "/keys");
    EXPECT_EQ(out["migrated"], false);
    EXPECT_EQ(jf::Dump(out["last_operation"]), R"({"state":"succeeded","type":"create"})");
    in->PlanName = "standard-dns";
    EXPECT_EQ(in->ToJson().back(), "standard-dns");
}

TEST(InstanceJson, WrongMemberTypeIsAnError) {
    auto in = plugin::models::Instance::FromJson(json::parse(R"({"name":7})"));
    ASSERT_FALSE(in.ok());
    EXPECT_NE(in.error().message.find("\"name\""), std::string::npos);
}

TEST(RecordJson, EmptyPageKeepsAnEmptyList) {
    plugin::models::RRs page;
    page.Page = 1;
    page.PerPage = 20;
    EXPECT_EQ(jf::Dump(page.ToJson()), R"({"page":1,"per_page":20,"totalCount":0,"resource_records":[]})");
}

TEST(RecordJson, RRDataKnowsWhichMembersWereGiven) {
    auto d = plugin::models::RRData::FromJson(json::parse(R"({"name":"www","rdata":{"ip":"1.2.3.4"}})"));
    ASSERT_TRUE(d.ok());
    EXPECT_TRUE(d->HasName);
    EXPECT_FALSE(d->HasTTL);
    EXPECT_EQ(d->RawRdata, R"({"ip":"1.2.3.4"})");
}

TEST(RecordJson, MemberValueTexts) {
    EXPECT_EQ(plugin::models::MemberValueText(json(10)), "10");
    EXPECT_EQ(plugin::models::MemberValueText(json(1.5)), "1.5");
    EXPECT_EQ(plugin::models::MemberValueText(json(10.0)), "10");
    EXPECT_EQ(plugin::models::MemberValueText(json("x")), "x");
    EXPECT_EQ(plugin::models::MemberValueText(json::array()), "");
}

}  // namespace
