/*
 * Checks how name patterns match owner names under a zone's origin, and how ignore rules pair a
 * pattern with an optional record type. Each test runs a table of cases through the parser and
 * asserts that parsing succeeds before it checks the match, so a refused pattern stops the test
 * and is never dereferenced. For each text that must be refused, the test also checks that the
 * error message quotes that text.
 */
#include "plugin/commands/zonefile/name_pattern.h"

#include <gtest/gtest.h>

#include "plugin/commands/zonefile/ignore_rules.h"
#include "plugin/errors/errors.h"

namespace plugin::commands::zonefile {
namespace {

// The cases fix the matching rules. Case and a trailing dot on the name are ignored. A pattern
// without a trailing dot is read under the origin, and "@" is the apex alone. A star never crosses
// a dot but may match nothing, and after a failed try it takes more characters. An escaped dot
// stays inside its label.
TEST(NamePattern, MatchesLabelByLabelWithStarsWithinOneLabel) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const std::vector<Case> cases = {
        {"www", "www.example.com", true},
        {"www", "WWW.Example.COM.", true},
        {"www", "www.example.org", false},  // another zone
        {"www", "www.www.example.com", false},
        {"@", "example.com", true},
        {"@", "www.example.com", false},
        {"www.example.com.", "www.example.com", true},
        {"www.example.com", "www.example.com", false},  // relative: www.example.com.example.com
        {"www.example.com", "www.example.com.example.com", true},
        {"*", "www.example.com", true},
        {"*", "example.com", false},  // the apex has no label of its own
        {"*", "a.b.example.com", false},
        {"_acme-challenge.*", "_acme-challenge.www.example.com", true},
        {"_acme-challenge.*", "_acme-challenge.a.b.example.com", false},
        {"_acme-challenge.*", "_acme-challenge.example.com", false},
        {"_acme-challenge*", "_acme-challenge.example.com", true},  // a star may stand for nothing
        {"_acme-challenge*", "_acme-challenge2.example.com", true},
        {"vm-*.internal", "vm-17.internal.example.com", true},
        {"vm-*.internal", "vm-.internal.example.com", true},
        {"vm-*.internal", "web-1.internal.example.com", false},
        {"vm-*.internal", "vm-1.x.internal.example.com", false},
        {"*-*-db", "a-b-c-db.example.com", true},  // a star that first takes too little tries again
        {"*a*b", "xaxxb.example.com", true},
        {"*a*b", "xaxxbx.example.com", false},
        {"*.example.com.", "x.example.com", true},
        {"*.*.", "example.com", true},
        {"a\\.b", "a\\.b.example.com", true},  // an escaped dot is part of its label
        {"a\\.b", "a.b.example.com", false},
        {"_sip._tcp", "_sip._tcp.example.com", true},
    };
    for (const auto& c : cases) {
        auto pattern = NamePattern::Parse(c.pattern);
        ASSERT_TRUE(pattern.ok()) << c.pattern;
        EXPECT_EQ(pattern->Matches(c.name, "example.com"), c.match) << c.pattern << " ~ " << c.name;
    }
}

TEST(NamePattern, EmptyNamesAndLabelsAreRefused) {
    // Each text has an empty name or an empty label: leading, doubled or repeated trailing dots,
    // or nothing at all.
    for (const char* text : {"", ".", "a..b", ".a", "a.b..", "..", "*..b"}) {
        auto pattern = NamePattern::Parse(text);
        ASSERT_FALSE(pattern.ok()) << text;
        // The message must quote the refused text in single quotes, so even the empty name shows
        // up as ''.
        EXPECT_NE(pattern.error().message.find(std::string("'") + text + "'"), std::string::npos)
            << pattern.error().message;
    }
}

// A rule is a pattern, optionally followed by a colon and a type. The type compares without regard
// to case, and a rule without one matches every type.
TEST(IgnoreRules, ANameAndAnOptionalTypeOfAZoneFile) {
    struct Case {
        const char* rule;
        const char* owner;
        const char* type;
        bool match;
    };
    const std::vector<Case> cases = {
        {"*:TXT", "x.example.com", "TXT", true},
        {"*:txt", "x.example.com", "TXT", true},
        {"*:TXT", "x.example.com", "A", false},
        {"*", "x.example.com", "MX", true},
        {"_acme-challenge*:TXT", "_acme-challenge.example.com", "TXT", true},
        {"_sip._*:SRV", "_sip._udp.example.com", "SRV", true},
    };
    for (const auto& c : cases) {
        auto rule = ParseIgnoreRule(c.rule);
        ASSERT_TRUE(rule.ok()) << c.rule;
        EXPECT_EQ(AnyRuleMatches({*rule}, c.owner, c.type, "example.com"), c.match) << c.rule << " ~ " << c.owner;
    }
    // An empty list of rules matches nothing.
    EXPECT_FALSE(AnyRuleMatches({}, "x.example.com", "A", "example.com"));

    // Refused here: an empty rule, an empty pattern before the colon, an empty type after it, the
    // types HINFO and SOA, and a pattern with an empty label.
    for (const char* bad : {"", ":TXT", "www:", "www:HINFO", "www:SOA", "a..b:A"}) {
        auto rule = ParseIgnoreRule(bad);
        ASSERT_FALSE(rule.ok()) << bad;
        // Every refusal is an invalid-usage error whose message names the flag as --ignore
        // '<rule>'.
        EXPECT_TRUE(errors::IsInvalidUsage(rule.error())) << bad;
        EXPECT_NE(rule.error().message.find(std::string("--ignore '") + bad + "'"), std::string::npos)
            << rule.error().message;
    }
}

}  // namespace
}  // namespace plugin::commands::zonefile
