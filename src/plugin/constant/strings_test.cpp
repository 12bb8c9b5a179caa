/*
 * Checks the valid-value sentences against exact English text, so it relies on T returning its
 * source text unchanged.
 */
#include "plugin/constant/strings.h"

#include <gtest/gtest.h>

namespace plugin::constant {
namespace {

TEST(ValidValuesTest, SentencesListEveryChoiceQuoted) {
    EXPECT_EQ(ValidValuesString("", MONITOR_METHOD_CHOICES()), "Valid values: \"GET\", \"HEAD\".");
    EXPECT_EQ(ValidValuesString("Whether it is on.", SWITCH_OPTIONS_CHOICES()),
              "Whether it is on. Valid values: \"on\", \"off\".");
    // Numbers are turned into text and quoted like strings, and an empty list yields an empty
    // string.
    EXPECT_EQ(ChoicesString(std::vector<utils::Value>{int64_t{60}, int64_t{120}}), "\"60\", \"120\"");
    EXPECT_EQ(ChoicesString(std::vector<std::string>{}), "");
    EXPECT_EQ(ValidValuesForKeyInString("PLAN", {"standard-dns"}), "Valid values for \"PLAN\" are \"standard-dns\".");
}

}  // namespace
}  // namespace plugin::constant
