#include "core/unmarshal.h"

#include <gtest/gtest.h>

namespace core {
namespace {

struct Inner {
    std::optional<int64_t> N;
};
common::Status ReadInner(const nlohmann::json& v, Inner& out) {
    if (auto st = RequireObject(v)) return st;
    return UnmarshalPrimitive(v, "n", out.N);
}

TEST(UnmarshalTest, PrimitivesAbsentNullAndWrongTypes) {
    auto obj = nlohmann::json::parse(
        R"({"s":"x","i":-5,"big":18446744073709551615,"f":1.5,"b":true,"l":["a"],"n":null,"any":{"k":[1]}})");
    std::optional<std::string> s;
    std::optional<int64_t> i;
    std::optional<bool> b;
    std::optional<std::vector<std::string>> l;
    std::optional<nlohmann::json> any;
    EXPECT_FALSE(UnmarshalPrimitive(obj, "s", s));
    EXPECT_EQ(s, "x");
    EXPECT_FALSE(UnmarshalPrimitive(obj, "i", i));
    EXPECT_EQ(i, -5);
    EXPECT_FALSE(UnmarshalPrimitive(obj, "b", b));
    EXPECT_EQ(b, true);
    EXPECT_FALSE(UnmarshalPrimitive(obj, "l", l));
    EXPECT_EQ(l->at(0), "a");
    EXPECT_FALSE(UnmarshalPrimitive(obj, "any", any));
    EXPECT_EQ((*any)["k"][0], 1);
    EXPECT_FALSE(UnmarshalPrimitive(obj, "n", s));
    EXPECT_FALSE(s);
    EXPECT_FALSE(UnmarshalPrimitive(obj, "missing", i));
    EXPECT_FALSE(i);

    EXPECT_EQ(UnmarshalPrimitive(obj, "s", i)->message, "error unmarshalling property 's': expected an integer, found string");
    EXPECT_EQ(UnmarshalPrimitive(obj, "f", i)->message.rfind("error unmarshalling property 'f': ", 0), 0u);
    EXPECT_EQ(UnmarshalPrimitive(obj, "big", i)->message.rfind("error unmarshalling property 'big': ", 0), 0u);
    EXPECT_EQ(UnmarshalPrimitive(obj, "i", s)->message, "error unmarshalling property 'i': expected a string, found number");
    EXPECT_TRUE(UnmarshalPrimitive(obj, "s", l));
    EXPECT_TRUE(UnmarshalPrimitive(obj, "s", b));
}

TEST(UnmarshalTest, NestedRecordsAndLists) {
    auto obj = nlohmann::json::parse(R"({"one":{"n":1,"x":"ignored"},"many":[{"n":1},{"n":2}],"bad":[{"n":1},{"n":"2"}],"nul":null})");
    std::optional<Inner> one;
    EXPECT_FALSE(UnmarshalModel(obj, "one", one, ReadInner, "Inner"));
    EXPECT_EQ(one->N, 1);
    std::optional<std::vector<Inner>> many;
    EXPECT_FALSE(UnmarshalModel(obj, "many", many, ReadInner, "Inner"));
    EXPECT_EQ(many->size(), 2u);
    EXPECT_FALSE(UnmarshalModel(obj, "nul", many, ReadInner, "Inner"));
    EXPECT_FALSE(many);
    EXPECT_EQ(UnmarshalModel(obj, "bad", many, ReadInner, "Inner")->message,
              "error unmarshalling property 'bad' as Inner: error unmarshalling property 'n': expected an integer, found string");
    EXPECT_EQ(UnmarshalModel(obj, "one", many, ReadInner, "Inner")->message,
              "error unmarshalling property 'one' as Inner: cannot read a JSON object as a list");
    auto top = UnmarshalRecord<Inner>(nlohmann::json::parse(R"({"n":true})"), ReadInner, "Inner");
    EXPECT_EQ(top.error().message, "error unmarshalling Inner: error unmarshalling property 'n': expected an integer, found boolean");
}

TEST(ValidationTest, Texts) {
    Validation v("GetZoneOptions");
    v.RequiredNotEmpty("InstanceID", "");
    v.RequiredNotEmpty("DnszoneID", "z");
    v.Required("Name", std::optional<std::string>());
    v.Required("Label", std::optional<std::string>(""));
    EXPECT_EQ(v.Result("getZoneOptions")->message,
              "getZoneOptions failed validation:\n"
              "field 'InstanceID' of GetZoneOptions is required and must not be empty\n"
              "field 'Name' of GetZoneOptions is required");
    EXPECT_FALSE(Validation("X").Result("x"));
    const int* none = nullptr;
    EXPECT_EQ(CheckOptionsPresent(none, "listDnszonesOptions")->message, "listDnszonesOptions cannot be nil");
}

}  // namespace
}  // namespace core
