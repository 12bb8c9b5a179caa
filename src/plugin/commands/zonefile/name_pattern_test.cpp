#include "plugin/commands/zonefile/name_pattern.h"

#include <gtest/gtest.h>

namespace plugin::commands::zonefile {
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
            EXPECT_EQ(got.error().message.rfind("Incorrect Usage. ", 0), 0u) << got.error().message;
        } else {
            ASSERT_TRUE(got.ok()) << c.name << ": " << got.error().message;
            EXPECT_EQ(*got, c.want) << c.name;
        }
    }
    EXPECT_EQ(QualifiedName("www.other.org.", "example.com").error().message,
              "Incorrect Usage. The name 'www.other.org.' is outside zone 'example.com'.");
}

TEST(NamePattern, StarsStayWithinOneLabelAndCaseNeverMatters) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"www", "www.example.com", true},
        {"www", "WWW.Example.Com.", true},
        {"WWW", "www.example.com", true},
        {"www", "www2.example.com", false},
        {"www", "a.www.example.com", false},
        {"*", "www.example.com", true},
        {"*", "example.com", false},
        {"*", "a.b.example.com", false},
        {"*.example.com", "mail.example.com", true},
        {"vm-*", "vm-12.example.com", true},
        {"vm-*", "vm-.example.com", true},
        {"vm-*", "xvm-1.example.com", false},
        {"*-db", "pg-db.example.com", true},
        {"*-db", "pg-db1.example.com", false},
        {"a*b*c", "axxbyyc.example.com", true},
        {"a*b*c", "abcbc.example.com", true},
        {"a*b*c", "acb.example.com", false},
        {"*.internal", "vm-1.internal.example.com", true},
        {"vm-*.internal", "vm-1.internal.example.com", true},
        {"vm-*.internal", "vm-1.x.internal.example.com", false},
        {"_acme-challenge.*", "_acme-challenge.www.example.com", true},
        {"@", "example.com", true},
        {"@", "www.example.com", false},
        {"*.*", "a.b.example.com", true},
    };
    for (const auto& c : cases) {
        auto pattern = NamePattern::Parse(c.pattern, "Example.com");
        ASSERT_TRUE(pattern.ok()) << c.pattern;
        EXPECT_EQ(pattern->Matches(c.name), c.matches) << c.pattern << " ~ " << c.name;
    }
}

}  // namespace
}  // namespace plugin::commands::zonefile
