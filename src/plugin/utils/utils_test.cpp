/*
 * Checks the shared helpers against worked cases: the order Remove leaves behind, the text
 * ToString gives for each value kind, that membership needs the same kind and case, and that the
 * parsers reject malformed text and quote it in the error.
 */
#include "plugin/utils/utils.h"

#include <gtest/gtest.h>

namespace plugin::utils {
namespace {

TEST(UtilsTest, RemoveMovesTheLastElementIntoTheGap) {
    EXPECT_EQ(Remove({"a", "b", "c", "d"}, "b"), (std::vector<std::string>{"a", "d", "c"}));
    // Only the first match is removed: the trailing b moves into index 1, which leaves one b.
    EXPECT_EQ(Remove({"a", "b", "b"}, "b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Remove({"a"}, "x"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Remove({}, "x"), (std::vector<std::string>{}));
}

TEST(UtilsTest, ToStringCoversEveryKind) {
    EXPECT_EQ(ToString(std::string("x y")), "x y");
    EXPECT_EQ(ToString(int64_t{-42}), "-42");
    EXPECT_EQ(ToString(std::vector<std::string>{"a", "b"}), "a, b");
    EXPECT_EQ(ToString(2.5), "2");  // rounds half to even, as the standard formatter does
    EXPECT_EQ(ToString(2.7), "3");
    EXPECT_EQ(ToString(true), "");
    EXPECT_EQ(ToString(Value{}), "");
}

TEST(UtilsTest, MembershipNeedsTheSameKind) {
    std::vector<Value> values{std::string("1"), int64_t{2}};
    EXPECT_TRUE(ContainsInInterfaceSlices(values, std::string("1")));
    // An int64 1 differs from the text "1" because variant equality compares the held kind first.
    EXPECT_FALSE(ContainsInInterfaceSlices(values, int64_t{1}));
    EXPECT_TRUE(ContainsInInterfaceSlices(values, int64_t{2}));
    EXPECT_TRUE(ContainsInStringSlices({"on", "off"}, "off"));
    EXPECT_FALSE(ContainsInStringSlices({"on", "off"}, "OFF"));
}

}  // namespace
}  // namespace plugin::utils

namespace plugin::utils {
namespace {

TEST(UtilsTest, ParseIntAcceptsASignAndQuotesBadInput) {
    EXPECT_EQ(*ParseInt("+42"), 42);
    EXPECT_EQ(*ParseInt("-7"), -7);
    // Each rejected input must appear in quotes inside the error message.
    for (const char* bad : {"", "+", "4 2", "0x10", "1.5", " 1"}) {
        auto parsed = ParseInt(bad);
        ASSERT_FALSE(parsed.ok()) << bad;
        EXPECT_NE(parsed.error().message.find(std::string("\"") + bad + "\""), std::string::npos);
    }
    // Twenty digits exceed the 64-bit range, so this takes the out-of-range path rather than the
    // syntax one.
    EXPECT_FALSE(ParseInt("99999999999999999999").ok());
}

TEST(UtilsTest, ParseBoolKnowsTheUsualSpellings) {
    EXPECT_TRUE(*ParseBool("True"));
    EXPECT_FALSE(*ParseBool("0"));
    EXPECT_FALSE(ParseBool("yes").ok());
}

}  // namespace
}  // namespace plugin::utils
