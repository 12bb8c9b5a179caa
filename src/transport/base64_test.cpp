/*
 * Round-trips inputs of every length modulo 3, including bytes above 0x7f. It also checks that
 * decoding skips line breaks but refuses stray characters and wrong padding.
 */
#include "transport/base64.h"

#include <gtest/gtest.h>

namespace transport {
namespace {

TEST(Base64, EncodesAndDecodesEveryTailLength) {
    struct Case { std::string bytes; const char* text; } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"al@x:s3cret", "YWxAeDpzM2NyZXQ="},
        {std::string("\x00\xff\xfe\x80", 4), "AP/+gA=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text) << c.text;
        EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, DecodingSkipsLineBreaksAndRefusesWhatIsNotBase64) {
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy\n YQ==\n"), "foobara");
    // Each string breaks one rule of the final check: "Z" leaves a single sextet, "Zg=" has too
    // little padding, and "Zm8==" has too much.
    for (const char* bad : {"Zm9v!", "Z", "Zm9vY", "Zg=", "Zg==Zg==", "=Zg=", "Zm8=="}) {
        EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace transport
