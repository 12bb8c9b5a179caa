/*
 * Checks both branches of SelectEnvironment: a production host returns "prod" whatever --env says,
 * and a test host accepts only "dev" or "staging".
 */
#include "plugin/commands/instance/environment.h"

#include <gtest/gtest.h>

namespace plugin::commands::instance {
namespace {

TEST(SelectEnvironmentTest, ProductionHostIgnoresTheFlag) {
    auto env = SelectEnvironment("https://cloud.tarvel.com", "staging", kEnvMessageOthers);
    ASSERT_TRUE(env.ok());
    EXPECT_EQ(*env, "prod");
}

TEST(SelectEnvironmentTest, TestHostNeedsDevOrStaging) {
    auto staging = SelectEnvironment("https://test.cloud.tarvel.com", "staging", kEnvMessageOthers);
    ASSERT_TRUE(staging.ok());
    EXPECT_EQ(*staging, "staging");
    auto missing = SelectEnvironment("https://stage1.cloud.tarvel.com", "prod", kEnvMessageCreate);
    ASSERT_FALSE(missing.ok());
    // The usage error puts "Incorrect Usage. " in front of the message that was passed in.
    EXPECT_EQ(missing.error().message, std::string("Incorrect Usage. ") + kEnvMessageCreate);
}

}  // namespace
}  // namespace plugin::commands::instance
