#include "platform/utf16.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf16, WellFormedTextGoesThereAndBack) {
    for (const std::string text : {"", "plain", "Zürich", "日本語のゾーン", "emoji \xF0\x9F\x98\x80 end", "\x7F\xC2\x80"}) {
        std::u16string wide;
        ASSERT_TRUE(Utf8ToUtf16(text, wide)) << text;
        EXPECT_EQ(Utf16ToUtf8(wide), text);
    }
    std::u16string wide;
    ASSERT_TRUE(Utf8ToUtf16("a\xF0\x9F\x98\x80", wide));
    EXPECT_EQ(wide, (std::u16string{u'a', 0xD83D, 0xDE00}));
}

TEST(Utf16, TextThatIsNotUtf8IsRefused) {
    // A lone continuation byte, a cut sequence, an overlong form, a
    // surrogate, a code point past U+10FFFF, a byte no UTF-8 has.
    for (const std::string text : {"\x80", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        std::u16string wide;
        EXPECT_FALSE(Utf8ToUtf16(text, wide)) << testing::PrintToString(text);
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace platform
