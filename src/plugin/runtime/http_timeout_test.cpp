/*
 * Checks that an unset or in-range timeout gives no status, and that "0", below the range, gives
 * the message with the value quoted.
 */
#include "plugin/runtime/http_timeout.h"

#include <gtest/gtest.h>

#include "transport/timeouts.h"

namespace plugin::runtime {
namespace {

TEST(HttpTimeoutSetting, AMalformedValueIsAnErrorNamingIt) {
    platform::MapEnvironment env;
    // A falsy Status means no error, here for an unset variable.
    EXPECT_FALSE(CheckHttpTimeout(env));
    env.Set(transport::kHttpTimeoutVariable, "90");
    EXPECT_FALSE(CheckHttpTimeout(env));
    env.Set(transport::kHttpTimeoutVariable, "0");
    auto zero = CheckHttpTimeout(env);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->message, "PELNAR_HTTP_TIMEOUT must be a whole number of seconds from 1 to 86400, not \"0\".");
}

}  // namespace
}  // namespace plugin::runtime
