/*
 * Checks, case by case, which values of the timeout variable are taken and what both limits
 * become, and how durations are worded.
 */
#include "transport/timeouts.h"

#include <gtest/gtest.h>

namespace transport {
namespace {

using std::chrono::milliseconds;

TEST(TimeoutsFromEnvironment, TakesWholeSecondsFromOneToADay) {
    // A null value leaves the variable unset, while "" sets it empty; both must give the 60-second
    // default.
    struct Case {
        const char* value;  // nullptr: unset
        long long ms;       // -1: refused
    } cases[] = {
        {nullptr, 60000}, {"", 60000}, {"1", 1000}, {"300", 300000}, {"86400", 86400000}, {"007", 7000},
        {"0", -1}, {"86401", -1}, {"-5", -1}, {"1.5", -1}, {" 5", -1}, {"5s", -1}, {"999999999999", -1},
    };
    for (const auto& c : cases) {
        platform::MapEnvironment env;
        if (c.value) env.Set(kHttpTimeoutVariable, c.value);
        auto timeouts = TimeoutsFromEnvironment(env);
        const std::string shown = c.value ? c.value : "(unset)";
        // A refused value must yield no timeouts at all, so the two limits are compared only for
        // accepted values.
        if (c.ms < 0) {
            EXPECT_FALSE(timeouts.has_value()) << shown;
            continue;
        }
        ASSERT_TRUE(timeouts.has_value()) << shown;
        EXPECT_EQ(timeouts->connect, milliseconds(c.ms)) << shown;
        EXPECT_EQ(timeouts->idle, milliseconds(c.ms)) << shown;
    }
}

TEST(DurationText, SaysSecondsOrMilliseconds) {
    EXPECT_EQ(DurationText(milliseconds(60000)), "60 seconds");
    EXPECT_EQ(DurationText(milliseconds(1000)), "1 second");
    EXPECT_EQ(DurationText(milliseconds(200)), "200 ms");
    EXPECT_EQ(DurationText(milliseconds(1500)), "1500 ms");
}

}  // namespace
}  // namespace transport
