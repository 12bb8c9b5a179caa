/*
 * Covers CRN parsing of a full name and of empty text, each malformed-text error, the String round
 * trip, and JSON conversion in both directions.
 */
#include "hostsdk/crn/crn.h"

#include <gtest/gtest.h>

namespace hostsdk::crn {
namespace {

TEST(CrnParse, ReadsEveryField) {
    // Every field has a distinct, non-empty value, so each field's position is checked.
    auto crn = Parse("crn:v1:bluemix:public:dns-svcs:global:a/2f1e:7c41-guid:zone:z1");
    ASSERT_TRUE(crn.ok()) << crn.error().message;
    EXPECT_EQ(crn->Scheme, "crn");
    EXPECT_EQ(crn->Version, "v1");
    EXPECT_EQ(crn->CName, "bluemix");
    EXPECT_EQ(crn->CType, "public");
    EXPECT_EQ(crn->ServiceName, "dns-svcs");
    EXPECT_EQ(crn->Region, "global");
    EXPECT_EQ(crn->ScopeType, "a");
    EXPECT_EQ(crn->Scope, "2f1e");
    EXPECT_EQ(crn->ServiceInstance, "7c41-guid");
    EXPECT_EQ(crn->ResourceType, "zone");
    EXPECT_EQ(crn->Resource, "z1");
    EXPECT_EQ(crn->ScopeSegment(), "a/2f1e");
}

TEST(CrnParse, EmptyTextIsAnEmptyCrn) {
    auto crn = Parse("");
    ASSERT_TRUE(crn.ok());
    // Comparing with CRN{} uses the defaulted operator==, so every field, Scheme included, must be
    // empty.
    EXPECT_EQ(*crn, CRN{});
}

TEST(CrnParse, RejectsMalformedTexts) {
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"crn:v1:bluemix:public:dns-svcs:global:a/1:guid:", kMalformedCRN},        // nine parts
        {"crn:v1:bluemix:public:dns-svcs:global:a/1:guid:::", kMalformedCRN},      // eleven parts
        {"CRN:v1:bluemix:public:dns-svcs:global:a/1:guid::", kMalformedCRN},       // scheme in capitals
        {"crn:v1:bluemix:public:dns-svcs:global:a/1/2:guid::", kMalformedScope},   // two slashes
        {"crn:v1:bluemix:public:dns-svcs:global:account:guid::", kMalformedScope}, // no slash
        // No scope type: its written form would read back differently.
        {"crn:v1:bluemix:public:dns-svcs:global:/1234:guid::", kMalformedScope},
        {"crn:v1:bluemix:public:dns-svcs:global:/:guid::", kMalformedScope},
    };
    for (const auto& c : cases) {
        auto crn = Parse(c.text);
        ASSERT_FALSE(crn.ok()) << c.text;
        EXPECT_EQ(crn.error().message, c.message) << c.text;
        // Both the message and Is are checked, since callers are documented to recognise these
        // errors by kind.
        EXPECT_TRUE(crn.error().Is(c.message)) << c.text;
    }
}

// The round trips include all-empty fields and an "a/" scope whose Scope is empty, and String must
// reproduce each text exactly.
TEST(CrnString, RoundTripsTheText) {
    const char* texts[] = {
        "crn:v1:bluemix:public:dns-svcs:global:a/2f1e:7c41-guid::",
        "crn:v1:staging:public:dns-svcs:us-south:global:guid::",
        "crn:v1::::::::",
        "crn:v1:bluemix:public:dns-svcs:global:a/:guid:type:res",
    };
    for (const char* text : texts) {
        auto crn = Parse(text);
        ASSERT_TRUE(crn.ok()) << text;
        EXPECT_EQ(crn->String(), text);
    }
    // "global" stays as Scope with no type, so it is written back without a slash.
    auto global = Parse("crn:v1:bluemix:public:dns-svcs:global:global:guid::");
    ASSERT_TRUE(global.ok());
    EXPECT_EQ(global->Scope, "global");
    EXPECT_EQ(global->ScopeType, "");
}

TEST(CrnJson, WritesAndReadsTheTextForm) {
    const std::string text = "crn:v1:bluemix:public:dns-svcs:global:a/2f1e:7c41-guid::";
    CRN crn = *Parse(text);
    nlohmann::json j = crn;
    EXPECT_EQ(j, nlohmann::json(text));
    EXPECT_EQ(j.get<CRN>(), crn);

    // A non-string fails inside get<std::string> with type_error before Parse runs.
    EXPECT_THROW(nlohmann::json(42).get<CRN>(), nlohmann::json::type_error);
    try {
        (void)nlohmann::json("crn:x").get<CRN>();
        FAIL() << "expected an error";
    } catch (const nlohmann::json::exception& e) {
        EXPECT_NE(std::string(e.what()).find(kMalformedCRN), std::string::npos);
    }
}

}  // namespace
}  // namespace hostsdk::crn
