/*
 * Tests ConsoleColors by writing each piece as its attribute number in brackets, followed by its
 * text, starting from grey (7). The cases cover colour codes, resets, dropped sequences, bytes
 * that are not sequences, a sequence split across calls, and a reset to a console's own non-grey
 * colours.
 */
#include "platform/console_colors.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr std::uint16_t kGrey = kConsoleRed | kConsoleGreen | kConsoleBlue;

// With grey text, a case such as "plain" reads "[7]plain".
std::string Describe(const std::vector<ConsoleColors::Piece>& pieces) {
    std::string out;
    for (const auto& p : pieces) out += "[" + std::to_string(p.attributes) + "]" + p.text;
    return out;
}

TEST(ConsoleColors, SequencesOfTheColourFunctionsBecomeAttributes) {
    struct Case {
        const char* in;
        std::string want;
    };
    // The expected numbers are built from the bit constants; bright cyan is 2 | 1 | 8 = 11.
    const std::string bright_cyan = std::to_string(kConsoleGreen | kConsoleBlue | kConsoleBright);
    const std::string bright_red = std::to_string(kConsoleRed | kConsoleBright);
    const std::string bright_yellow = std::to_string(kConsoleRed | kConsoleGreen | kConsoleBright);
    const std::string grey = std::to_string(kGrey);
    const Case cases[] = {
        {"plain", "[" + grey + "]plain"},
        {"\x1b[36;1mzone\x1b[0m done", "[" + bright_cyan + "]zone[" + grey + "] done"},
        {"\x1b[31;1mFAILED\x1b[0m\n", "[" + bright_red + "]FAILED[" + grey + "]\n"},
        {"\x1b[33;1m\x1b[1mx\x1b[m", "[" + bright_yellow + "]x"},
        {"\x1b[1mName\x1b[0m\x1b[K", "[" + std::to_string(kGrey | kConsoleBright) + "]Name"},
        // Not a sequence: shown as it is.
        {"a\x1b" "b", "[" + grey + "]a\x1b" "b"},
        {"\xe6\x97\xa5\x1b[32mok", "[" + grey + "]\xe6\x97\xa5[" + std::to_string(kConsoleGreen) + "]ok"},
    };
    for (const auto& c : cases) {
        // A fresh translator for each case, so no attributes or pending bytes carry over.
        ConsoleColors colors(kGrey);
        EXPECT_EQ(Describe(colors.Translate(c.in)), c.want) << testing::PrintToString(std::string(c.in));
    }
}

TEST(ConsoleColors, ASequenceCutByTheBufferWaitsForItsEnd) {
    ConsoleColors colors(kGrey);
    // "ESC[3" is held back, so only "ab" comes out.
    EXPECT_EQ(Describe(colors.Translate("ab\x1b[3")), "[" + std::to_string(kGrey) + "]ab");
    // "2m" completes ESC[32m, so "ok" is green (2); the trailing ESC is held again.
    EXPECT_EQ(Describe(colors.Translate("2mok\x1b")), "[" + std::to_string(kConsoleGreen) + "]ok");
    // The held ESC joins "[0m" into a reset, so "." is back in grey.
    EXPECT_EQ(Describe(colors.Translate("[0m.")), "[" + std::to_string(kGrey) + "].");
}

TEST(ConsoleColors, ResetGoesBackToTheConsolesOwnColours) {
    // Blue (1) on a white background (7 << 4 = 112) gives 113.
    const std::uint16_t blue_on_white = kConsoleBlue | (kGrey << 4);
    ConsoleColors colors(blue_on_white);
    // 35 is magenta (red | blue = 5), bright adds 8, and the background stays, giving 125; ESC[0m
    // then returns to 113, not to grey.
    EXPECT_EQ(Describe(colors.Translate("\x1b[35;1mx\x1b[0my")),
              "[" + std::to_string(kConsoleRed | kConsoleBlue | kConsoleBright | (kGrey << 4)) + "]x[" +
                  std::to_string(blue_on_white) + "]y");
}

}  // namespace
}  // namespace platform
