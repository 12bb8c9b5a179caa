/*
 * Checks that AppendContentText agrees with ContentText applied to TypedRdataFromJson over a table
 * of record data. The cases cover key case, extra, missing and null members, members of the wrong
 * type, data that is not an object, and a lowercase type name. They also cover float, overflowing
 * and negative numbers.
 */
#include "plugin/models/record_types.h"

#include <gtest/gtest.h>

namespace plugin::models {
namespace {

// AppendContentText is ContentText(TypedRdataFromJson(...)) without the
// typed copy: the same text where that reads, nothing where it fails, and
// the buffer's earlier text kept either way.
TEST(AppendContentText, GivesWhatTheTypedDataShows) {
    struct Case {
        const char* type;
        const char* rdata;
        // Nullptr marks a case where both readers must fail.
        const char* text;  // nullptr: TypedRdataFromJson fails
    };
    // A negative preference such as -3 reads from JSON, although the flag parser would refuse it.
    const Case cases[] = {
        {"A", R"({"ip":"10.0.0.1"})", "10.0.0.1"},
        {"A", R"({"IP":"10.0.0.1","ttl":5})", "10.0.0.1"},
        {"A", R"({})", ""},
        {"A", R"({"ip":null})", ""},
        {"A", R"({"ip":7})", nullptr},
        {"A", R"("10.0.0.1")", nullptr},
        {"a", R"({"ip":"10.0.0.1"})", nullptr},
        {"TXT", R"({"text":"v=spf1 \"quoted\" ü"})", "v=spf1 \"quoted\" ü"},
        {"MX", R"({"exchange":"Mail.Example.com","preference":10})", "10 Mail.Example.com"},
        {"MX", R"({"exchange":"m"})", "0 m"},
        {"MX", R"({"exchange":"m","preference":"ten"})", nullptr},
        {"MX", R"({"exchange":"m","preference":10.0})", "10 m"},
        {"MX", R"({"exchange":"m","preference":10.5})", nullptr},
        {"MX", R"({"exchange":"m","preference":18446744073709551615})", nullptr},
        {"MX", R"({"exchange":"m","preference":-3})", "-3 m"},
        {"SRV", R"({"priority":10,"weight":5,"port":5060,"target":"T"})", "10 5 5060 T"},
        {"SRV", R"({"Priority":1,"WEIGHT":2,"port":3})", "1 2 3 "},
        {"SRV", R"({"priority":1,"weight":2,"port":3,"target":false})", nullptr},
    };
    for (const auto& c : cases) {
        const auto value = nlohmann::json::parse(c.rdata);
        auto typed = TypedRdataFromJson(c.type, value);
        // ASSERT stops at the first case where the typed reader's outcome is not the expected one,
        // before its text is compared.
        ASSERT_EQ(typed.ok(), c.text != nullptr) << c.type << " " << c.rdata;
        if (typed.ok()) {
            ASSERT_EQ(ContentText(*typed), c.text) << c.type << " " << c.rdata;
        }
        // The buffer starts non-empty to show that success appends after it and failure leaves it
        // as it was.
        std::string out = "before|";
        EXPECT_EQ(AppendContentText(out, c.type, value), c.text != nullptr) << c.type << " " << c.rdata;
        // On failure the expected text is just "before|", which shows the rollback.
        EXPECT_EQ(out, std::string("before|") + (c.text ? c.text : "")) << c.type << " " << c.rdata;
    }
}

}  // namespace
}  // namespace plugin::models
