/*
 * Checks QualifiedName under zone example.com, case by case. Relative names gain the zone. Names
 * ending in the zone or in a dot are kept. '@' is the apex. Every result is lower case and has no
 * trailing dot. Each refused name must give a usage error whose message starts with "Incorrect
 * Usage. ", and the last check pins the full text for a dotted name outside the zone.
 */
#include "plugin/commands/recordset/owner_name.h"

#include <gtest/gtest.h>

namespace plugin::commands::recordset {
namespace {

TEST(QualifiedName, RelativeFullyQualifiedApexAndOutside) {
    struct Case {
        const char* name;
        const char* want;  // nullptr: refused
    };
    const Case cases[] = {
        {"www", "www.example.com"},
        {"WWW.Sub", "www.sub.example.com"},
        {"www.example.com", "www.example.com"},
        {"www.example.com.", "www.example.com"},
        {"Example.COM", "example.com"},
        {"example.com.", "example.com"},
        {"@", "example.com"},
        // Without the final dot a name that does not end in the zone is relative.
        {"www.other.org", "www.other.org.example.com"},
        {"notexample.com", "notexample.com.example.com"},
        {"www.other.org.", nullptr},
        {"notexample.com.", nullptr},
        {".", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto got = QualifiedName(c.name, "example.com");
        if (c.want == nullptr) {
            ASSERT_FALSE(got.ok()) << c.name;
            // rfind starting at position 0 can only match at index 0, so comparing its result with
            // 0 tests for a prefix.
            EXPECT_EQ(got.error().message.rfind("Incorrect Usage. ", 0), 0u) << got.error().message;
        } else {
            // ASSERT rather than EXPECT, so that *got is never read from an error result.
            ASSERT_TRUE(got.ok()) << c.name << ": " << got.error().message;
            EXPECT_EQ(*got, c.want) << c.name;
        }
    }
    EXPECT_EQ(QualifiedName("www.other.org.", "example.com").error().message,
              "Incorrect Usage. The name 'www.other.org.' is outside zone 'example.com'.");
}

}  // namespace
}  // namespace plugin::commands::recordset
