/*
 * Builds tokens by encoding JSON claims in the URL-safe alphabet without padding and placing them
 * between a fake header and signature. It then checks that NewIAMTokenInfo reads claims of each
 * kind and returns empty claims for each failure, and it pins EncodeBase64Std outputs.
 */
#include "hostsdk/configuration/iam_token.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "hostsdk/configuration/base64.h"

namespace hostsdk::configuration {
namespace {

std::string RawURL(const std::string& data) {
    std::string s = EncodeBase64Std(data);
    std::replace(s.begin(), s.end(), '+', '-');
    std::replace(s.begin(), s.end(), '/', '_');
    // Strips trailing "=" padding, so "Zg==" becomes "Zg". On empty input find_last_not_of gives
    // npos, and npos + 1 wraps to 0, so the string stays empty.
    s.erase(s.find_last_not_of('=') + 1);
    return s;
}

std::string Token(const std::string& claims) { return "Bearer header." + RawURL(claims) + ".signature"; }

TEST(IAMTokenTest, DecodesClaims) {
    // "~~~" and "???" encode to "-" and "_" in the URL-safe alphabet.
    const auto info = NewIAMTokenInfo(Token(
        R"({"iam_id":"iam-ServiceId-1","email":"ann@example.com","given_name":"Ann~~~???","sub_type":"ServiceId",)"
        R"("account":{"bss":"b1","ims":"2041","valid":true},"exp":1700000000,"iat":1699996400.0})"));
    EXPECT_EQ(info.IAMID, "iam-ServiceId-1");
    EXPECT_EQ(info.UserEmail, "ann@example.com");
    EXPECT_EQ(info.Firstname, "Ann~~~???");
    EXPECT_EQ(info.SubjectType, SUBJECT_TYPE_SERVICE_ID);
    EXPECT_EQ(info.Accounts.Ims, "2041");
    EXPECT_TRUE(info.Accounts.Valid);
    EXPECT_EQ(info.Expiry, 1700000000);
    // The float "iat" exercises the truncation path of Seconds.
    EXPECT_EQ(info.IssuedAt, 1699996400);
}

TEST(IAMTokenTest, AnyFailureGivesEmptyClaims) {
    const std::string cases[] = {
        "",
        "Bearer abc",
        "a.b",
        "h." + RawURL(R"({"email":"x@y"})") + "=.s",  // padding is not allowed
        "h.%%%.s",
        "h." + RawURL("not json") + ".s",
        "h." + RawURL("[1]") + ".s",
        "h." + RawURL(R"({"email":5})") + ".s",
        "h." + RawURL(R"({"email":"x@y","account":"a"})") + ".s",
    };
    for (const auto& token : cases) {
        const auto info = NewIAMTokenInfo(token);
        // Several cases hold a valid email before the failing part, so an empty UserEmail shows
        // that partial results are dropped.
        EXPECT_EQ(info.UserEmail, "") << token;
        EXPECT_EQ(info.Accounts.Ims, "") << token;
    }
}

TEST(Base64Test, StandardEncoding) {
    EXPECT_EQ(EncodeBase64Std(""), "");
    EXPECT_EQ(EncodeBase64Std("f"), "Zg==");
    EXPECT_EQ(EncodeBase64Std("fo"), "Zm8=");
    EXPECT_EQ(EncodeBase64Std("foo"), "Zm9v");
    EXPECT_EQ(EncodeBase64Std("tc:tc"), "dGM6dGM=");
    // The expected output contains "/", the character RawURL must replace.
    EXPECT_EQ(EncodeBase64Std("\xff\xfe"), "//4=");
}

}  // namespace
}  // namespace hostsdk::configuration
