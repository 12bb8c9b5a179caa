/*
 * Tests the colour decision as a pure function over a table, then the process-wide state through
 * InitColorState and SetUserAskedForColors with in-memory environments, and finally the exact
 * sequences each colour function writes. Tests touching the shared state use a fixture whose
 * TearDown resets it, so no test sees another's switch or user setting.
 */
#include "hostsdk/terminal/color.h"

#include <gtest/gtest.h>

#include <functional>

namespace hostsdk::terminal {
namespace {

class ColorStateTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::MapEnvironment empty;
        // The user setting is cleared first, so the final decision sees an empty setting and no
        // console, which leaves the switch off.
        SetUserAskedForColors("", empty);
        InitColorState(empty, false);
    }
};

TEST(ColorDecision, FollowsEnvironmentThenNoColorThenConfigurationThenConsole) {
    struct Case {
        const char* env;
        bool no_color;
        const char* user;
        bool console;
        bool expected;
    };
    // Each row is the environment setting, NO_COLOR, the user setting, console, and the expected
    // result.
    const Case cases[] = {
        {"false", false, "true", true, false},  // the environment's "false" beats everything
        {"false", false, "", true, false},
        {"", false, "false", true, false},      // the user's "false" beats a console
        {"true", false, "false", false, true},  // ...but not the environment's "true"
        {"", false, "true", false, true},
        {"true", false, "", false, true},
        {"", false, "", true, true},
        {"", false, "", false, false},
        {"yes", false, "", false, false},  // unrecognised values leave it to the console
        {"yes", false, "", true, true},
        {"", true, "true", true, false},   // NO_COLOR beats the configuration and a console
        {"true", true, "", false, true},   // an explicit colour setting beats NO_COLOR
        {"false", true, "true", true, false},
        {"yes", true, "", true, true},     // any colour setting present means NO_COLOR stands aside
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecideColors(c.env, c.no_color, c.user, c.console), c.expected)
            << "env=" << c.env << " no_color=" << c.no_color << " user=" << c.user << " console=" << c.console;
    }
}

TEST_F(ColorStateTest, EnvironmentPairFirstNonEmptyWins) {
    // SKYVANE_COLOR is used because TARVELCLOUD_COLOR is unset, and its "false" beats the console.
    InitColorState(platform::MapEnvironment{{"SKYVANE_COLOR", "false"}}, true);
    EXPECT_FALSE(ColorsOn());
    // With both set, TARVELCLOUD_COLOR wins, and its "true" turns colours on without a console.
    InitColorState(platform::MapEnvironment{{"TARVELCLOUD_COLOR", "true"}, {"SKYVANE_COLOR", "false"}}, false);
    EXPECT_TRUE(ColorsOn());
    InitColorState(platform::MapEnvironment{{"TARVELCLOUD_COLOR", ""}, {"SKYVANE_COLOR", "true"}}, false);
    EXPECT_TRUE(ColorsOn());
}

TEST_F(ColorStateTest, NoColorNeedsAValueAndYieldsOnlyToTheColourVariables) {
    struct Case {
        platform::MapEnvironment env;
        bool expected;
    };
    // Every case has a console and the configuration asking for colours, so only NO_COLOR and the
    // colour variables decide the result.
    const Case cases[] = {
        {{{"NO_COLOR", "1"}}, false},
        {{{"NO_COLOR", ""}}, true},  // empty counts as unset
        {{{"NO_COLOR", "1"}, {"TARVELCLOUD_COLOR", ""}}, false},
        {{{"NO_COLOR", "1"}, {"SKYVANE_COLOR", "true"}}, true},
    };
    for (const auto& c : cases) {
        InitColorState(c.env, true);
        SetUserAskedForColors("true", c.env);  // the configuration asks for colours
        EXPECT_EQ(ColorsOn(), c.expected) << "NO_COLOR=" << c.env.Get("NO_COLOR");
    }
}

TEST_F(ColorStateTest, UserSettingReevaluatesTheSwitch) {
    platform::MapEnvironment env;
    InitColorState(env, true);
    EXPECT_TRUE(ColorsOn());
    EXPECT_TRUE(TerminalSupportsColors());
    // Changing only the user setting recomputes the switch against the same environment and the
    // recorded console.
    SetUserAskedForColors("false", env);
    EXPECT_EQ(UserAskedForColors(), "false");
    EXPECT_FALSE(ColorsOn());

    platform::MapEnvironment env_off{{"TARVELCLOUD_COLOR", "false"}};
    // The environment's "false" outranks the user's "true".
    SetUserAskedForColors("true", env_off);
    EXPECT_FALSE(ColorsOn());
}

TEST_F(ColorStateTest, ColourFunctionsUseTheirCodesOnlyWhenOn) {
    // Each role is paired with the SGR parameters expected between "\x1b[" and "m".
    const std::pair<std::function<std::string(const std::string&)>, const char*> roles[] = {
        {HeaderColor, "1"},          {CommandColor, "33;1"},    {FailureColor, "31;1"},
        {SuccessColor, "32;1"},      {EntityNameColor, "36;1"}, {PromptColor, "36;1"},
        {TableContentHeaderColor, "36;1"}, {WarningColor, "35;1"},
    };
    // SetColorsOn bypasses the decision, so the expected output does not depend on any
    // environment.
    SetColorsOn(true);
    for (const auto& [color, codes] : roles) {
        EXPECT_EQ(color("x"), std::string("\x1b[") + codes + "mx\x1b[0m");
    }
    SetColorsOn(false);
    for (const auto& [color, codes] : roles) EXPECT_EQ(color("x"), "x") << codes;
}

}  // namespace
}  // namespace hostsdk::terminal
