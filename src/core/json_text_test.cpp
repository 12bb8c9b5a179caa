/*
 * Checks that SafeDump, which writes text without the library's serializer, gives the same bytes
 * as the library's dump, both compactly and indented, including its byte replacement.
 */
#include "core/json_text.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// SafeDump writes without the library's serializer; these documents prove
// it writes the same bytes, compact and indented.
TEST(JsonTextTest, SafeDumpWritesWhatTheLibraryWrites) {
    // Covers top-level scalars, empty containers, integer extremes, floats, escapes and non-ASCII
    // text.
    const char* documents[] = {
        "{}",
        "[]",
        "null",
        R"("top-level text")",
        R"({"a":{},"b":[],"c":[{}],"d":[[]],"e":null})",
        R"({"n":-9223372036854775808,"u":18446744073709551615,"z":0,"f":1.5,"g":-0.0,"h":1e300,"i":0.1})",
        R"({"t":true,"f":false,"list":[1,"two",3.0,[4,{"five":5}]]})",
        R"({"esc":"quote \" backslash \\ tab \t nl \n ctl \u0001 del \u007f","html":"<a href='x'>&amp;</a>"})",
        R"({"text":"Gr\u00fc\u00dfe \u4e16\u754c \ud83d\ude00","key \u00e4":"v"})",
        R"({"resource_records":[{"id":"r1","rdata":{"ip":"10.0.0.1"},"ttl":900},{"id":"r2","rdata":{}}]})",
    };
    // Each document is checked as ordered_json, which keeps insertion order, and as json, which
    // sorts keys.
    for (const char* text : documents) {
        const auto ordered = nlohmann::ordered_json::parse(text);
        const auto sorted = nlohmann::json::parse(text);
        for (int indent : {-1, 0, 4}) {
            EXPECT_EQ(SafeDump(ordered, indent), ordered.dump(indent)) << text << " indent " << indent;
            EXPECT_EQ(SafeDump(sorted, indent), sorted.dump(indent)) << text << " indent " << indent;
        }
    }
}

TEST(JsonTextTest, SafeDumpReplacesIllFormedUtf8AsTheLibraryDoes) {
    // These byte sequences appear in a key, a value and a nested list, compared against dump with
    // error_handler_t::replace.
    nlohmann::ordered_json value = {{"bad\xff key", "lone \x80 byte, cut \xe7\xae"}, {"ok", {"\xc0\xaf"}}};
    for (int indent : {-1, 4}) {
        EXPECT_EQ(SafeDump(value, indent),
                  value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
}

}  // namespace
}  // namespace core
