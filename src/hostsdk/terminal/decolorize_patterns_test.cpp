// The colour-sequence scanner against the pattern it stands for, where the
// build machine has the pattern library (Linux): texts made of the pieces the
// pattern cares about come out byte for byte alike.
#if __has_include(<re2/re2.h>)
#include <re2/re2.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hostsdk/terminal/table.h"

namespace hostsdk::terminal {
namespace {

std::string ByPattern(std::string text) {
    static const RE2 pattern(R"(\x1B\[([0-9]{1,2}(;[0-9]{1,2})?)?[m|K])");
    RE2::GlobalReplace(&text, pattern, "");
    return text;
}

TEST(DecolorizePattern, TextsOfTheRightPiecesLoseWhatThePatternTakes) {
    const std::vector<std::string> pieces = {"\x1B", "[", "\x1B[", "1", "36", "123", ";", "m", "K", "|", "x", "é"};
    std::mt19937 random(33);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int n = static_cast<int>(random() % 12);
        for (int j = 0; j < n; ++j) text += pieces[random() % pieces.size()];
        ASSERT_EQ(Decolorize(text), ByPattern(text)) << text;
    }
}

}  // namespace
}  // namespace hostsdk::terminal
#endif
