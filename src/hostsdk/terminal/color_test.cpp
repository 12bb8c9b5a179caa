#include "hostsdk/terminal/color.h"

#include <gtest/gtest.h>

#include <functional>

namespace hostsdk::terminal {
namespace {

class ColorStateTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::MapEnvironment empty;
        SetUserAskedForColors("", empty);
        InitColorState(empty, false);
    }
};

TEST(ColorDecision, FollowsEnvironmentThenConfigurationThenConsole) {
    struct Case {
        const char* env;
        const char* user;
        bool console;
        bool expected;
    };
    const Case cases[] = {
        {"false", "true", true, false},  // the environment's "false" beats everything
        {"false", "", true, false},
        {"", "false", true, false},      // the user's "false" beats a console
        {"true", "false", false, true},  // ...but not the environment's "true"
        {"", "true", false, true},
        {"true", "", false, true},
        {"", "", true, true},
        {"", "", false, false},
        {"yes", "", false, false},  // unrecognised values leave it to the console
        {"yes", "", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecideColors(c.env, c.user, c.console), c.expected)
            << "env=" << c.env << " user=" << c.user << " console=" << c.console;
    }
}

TEST_F(ColorStateTest, EnvironmentPairFirstNonEmptyWins) {
    InitColorState(platform::MapEnvironment{{"SKYVANE_COLOR", "false"}}, true);
    EXPECT_FALSE(ColorsOn());
    InitColorState(platform::MapEnvironment{{"TARVELCLOUD_COLOR", "true"}, {"SKYVANE_COLOR", "false"}}, false);
    EXPECT_TRUE(ColorsOn());
    InitColorState(platform::MapEnvironment{{"TARVELCLOUD_COLOR", ""}, {"SKYVANE_COLOR", "true"}}, false);
    EXPECT_TRUE(ColorsOn());
}

TEST_F(ColorStateTest, UserSettingReevaluatesTheSwitch) {
    platform::MapEnvironment env;
    InitColorState(env, true);
    EXPECT_TRUE(ColorsOn());
    EXPECT_TRUE(TerminalSupportsColors());
    SetUserAskedForColors("false", env);
    EXPECT_EQ(UserAskedForColors(), "false");
    EXPECT_FALSE(ColorsOn());

    platform::MapEnvironment env_off{{"TARVELCLOUD_COLOR", "false"}};
    SetUserAskedForColors("true", env_off);
    EXPECT_FALSE(ColorsOn());
}

TEST_F(ColorStateTest, ColourFunctionsUseTheirCodesOnlyWhenOn) {
    const std::pair<std::function<std::string(const std::string&)>, const char*> roles[] = {
        {HeaderColor, "1"},          {CommandColor, "33;1"},    {FailureColor, "31;1"},
        {SuccessColor, "32;1"},      {EntityNameColor, "36;1"}, {PromptColor, "36;1"},
        {TableContentHeaderColor, "36;1"}, {WarningColor, "35;1"},
    };
    SetColorsOn(true);
    for (const auto& [color, codes] : roles) {
        EXPECT_EQ(color("x"), std::string("\x1b[") + codes + "mx\x1b[0m");
    }
    SetColorsOn(false);
    for (const auto& [color, codes] : roles) EXPECT_EQ(color("x"), "x") << codes;
}

}  // namespace
}  // namespace hostsdk::terminal
