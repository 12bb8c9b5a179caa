#include "common/json_cursor.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// The same kind of value at every place: unsigned, signed and float
// numbers compare equal as values but are read differently.
bool SameKinds(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key()) || !SameKinds(it.value(), b[it.key()])) return false;
        }
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!SameKinds(a[i], b[i])) return false;
        }
    }
    return true;
}

// The library's parser is the oracle: the same value, of the same kinds, or
// no value.
void ExpectSameAsLibrary(const std::string& text) {
    const auto quick = ParseJsonQuickly(text);
    const auto library = nlohmann::json::parse(text, nullptr, false);
    if (library.is_discarded()) {
        EXPECT_FALSE(quick.has_value()) << text;
        return;
    }
    if (!quick) return;  // left to the library
    EXPECT_EQ(*quick, library) << text;
    EXPECT_EQ(quick->dump(), library.dump()) << text;
    EXPECT_TRUE(SameKinds(*quick, library)) << text;
}

TEST(JsonQuickParseTest, GivesTheLibrarysValue) {
    const char* documents[] = {
        "{}", "[]", " \t\r\n{ } ", "null", "true", "false", "\"\"", "0", "-0", "7",
        R"({"b":1,"a":[1,2,{"c":null}],"d":{"e":[]}})",
        R"({"k":1,"k":2,"K":3})",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"([0.5, -1.25e3, 1E-2, 2e+2, 1.0, 0e0, 5e-324, 123456789012345678901234567890])",
        R"({"esc":"\" \\ \/ \b \f \n \r \t \u0041 \u00e9 \u4e16 \ud83d\ude00 \u0000"})",
        "{\"raw\":\"Gr\xc3\xbc\xc3\x9f\x65 \xe4\xb8\x96 \xf0\x9f\x98\x80\"}",
        (R"({"resource_records":[{"id":"r1","name":"host","type":"A","ttl":900,"rdata":{"ip":"10.0.0.1"}}],)"
         R"("offset":0,"limit":1000,"total_count":1})"),
    };
    for (const char* text : documents) {
        ExpectSameAsLibrary(text);
        EXPECT_TRUE(ParseJsonQuickly(text).has_value()) << text;
    }
}

TEST(JsonQuickParseTest, LeavesErrorsAndOddsToTheLibrary) {
    const std::string documents[] = {
        "", " ", "{", "}", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[1 2]", "01", "-", "1.", ".5", "1e", "+1",
        "tru", "nul", "[true false]", "\"open", "\"bad \\x escape\"", "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"",
        "\"\\ud800\\u0041\"", std::string("\"nul \0 inside\"", 15), "\"tab\tinside\"", "1e400", "-1e400", "{} {}",
        "\xef\xbb\xbf{}", std::string(300, '[') + std::string(300, ']'),
    };
    for (const auto& text : documents) ExpectSameAsLibrary(text);
    EXPECT_FALSE(ParseJsonQuickly(std::string(300, '[') + std::string(300, ']')).has_value());
}

// Plain runs of a string are skipped eight bytes at a time: an escape, a
// non-ASCII sequence, a raw control byte or an ill-formed byte must be found
// wherever it sits, at a group's edges and after a partial group.
TEST(JsonQuickParseTest, FindsWhatNeedsCareAtEveryPositionOfAString) {
    const std::string special[] = {"\\\"", "\\\\", "\\n", "\\u00e9", "\xc3\xa4", "\xe7\xae\xa1",
                                   "\t",   "\x01", "\xff", "\x80"};
    for (const auto& s : special) {
        for (size_t length = 0; length <= 20; ++length) {
            for (size_t at = 0; at <= length; ++at) {
                const std::string text = "\"" + std::string(at, 'a') + s + std::string(length - at, 'b') + "\"";
                ExpectSameAsLibrary(text);
                const bool wellFormed = !nlohmann::json::parse(text, nullptr, false).is_discarded();
                EXPECT_EQ(ParseJsonQuickly(text).has_value(), wellFormed) << text;
            }
        }
    }
}

}  // namespace
}  // namespace common
