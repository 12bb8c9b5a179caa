/*
 * Checks the exact English text of the usage errors and shows that errors are recognised by their
 * kind rather than by their message.
 */
#include "plugin/errors/errors.h"

#include <gtest/gtest.h>

namespace plugin::errors {
namespace {

TEST(InvalidUsageErrorTest, TextStartsWithIncorrectUsage) {
    EXPECT_EQ(InvalidUsageError().message, "Incorrect Usage.");
    EXPECT_EQ(InvalidUsageError("Too many inputs.").message, "Incorrect Usage. Too many inputs.");
    EXPECT_TRUE(IsInvalidUsage(InvalidUsageError("x")));
    // This has the same text but no kind, so IsInvalidUsage must reject it.
    EXPECT_FALSE(IsInvalidUsage(common::Error("Incorrect Usage. x")));
}

TEST(InvalidUsageErrorTest, ConstructorsNameTheValueAndTheChoices) {
    EXPECT_EQ(InputMissing("DNS_ZONE_ID").message, "Incorrect Usage. 'DNS_ZONE_ID' is required.");
    EXPECT_EQ(InvalidString("gold", "PLAN", {"standard-dns"}).message,
              "Incorrect Usage. The value \"gold\" is not valid for \"PLAN\". "
              "Valid values for \"PLAN\" are \"standard-dns\".");
    EXPECT_EQ(Invalidvalue("maybe", "enabled", {std::string("on"), std::string("off")}).message,
              "Incorrect Usage. The value \"maybe\" is not valid for \"enabled\". "
              "Valid values for \"enabled\" are \"on\", \"off\".");
    // An empty message still adds the joining space after the first sentence.
    EXPECT_EQ(InvalidValue("100", "ttl", "").message, "Incorrect Usage. The value \"100\" is not valid for \"ttl\". ");
}

TEST(SharedErrorsTest, EntryPointRecognisesThemByKind) {
    EXPECT_TRUE(NotLoggedIn().Is(kNotLoggedIn));
    EXPECT_EQ(NotLoggedIn().message, "Not logged in");
    EXPECT_TRUE(JSONParseError().Is(kJSONParseError));
    EXPECT_EQ(JSONParseError().message, "Unable to parse JSON");
    // A text-only error with the same message is not a JSONParseError, because only the kind
    // counts.
    EXPECT_FALSE(common::Error("Unable to parse JSON").Is(kJSONParseError));
}

}  // namespace
}  // namespace plugin::errors
