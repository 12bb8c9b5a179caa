// The masking scanners against the patterns they stand for, where the build
// machine has the pattern library (Linux): the same cases, and many texts
// made of the pieces the patterns care about, must come out byte for byte
// alike. The Windows build runs the table of sanitize_test.cpp only.
#if __has_include(<re2/re2.h>)
#include <re2/re2.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hostsdk/trace/sanitize.h"

namespace hostsdk::trace {
namespace {

// Reference masking: the first four patterns applied with RE2 GlobalReplace, in the same order as
// Sanitize's first four scanners. Each replacement keeps the captured name. The regexes are
// static, so they compile once.
std::string ByPatterns(const std::string& text) {
    static const RE2 header_lines(R"re((?mi)^(Authorization|X-Auth\S*): .*)re");
    static const RE2 form_values(R"re((?i)(password|token|apikey|passcode)=[^&]*(&|$))re");
    static const RE2 json_members(R"re((?i)"([^"]*(password|token|apikey)[^"_]*)":\s*"[^\,]*")re");
    static const RE2 bearer_tokens(R"re((?i)\b(bearer)\s+[A-Za-z0-9\-._~+/]+=*)re");
    std::string out = text;
    // "\1" keeps the header name as matched, so "X-AUTH-Z: q" becomes "X-AUTH-Z: [PRIVATE DATA
    // HIDDEN]".
    RE2::GlobalReplace(&out, header_lines, R"re(\1: [PRIVATE DATA HIDDEN])re");
    // "\2" puts back the '&' or nothing at the end, so "token=a&b&token=c" becomes "token=[PRIVATE
    // DATA HIDDEN]&b&token=[PRIVATE DATA HIDDEN]".
    RE2::GlobalReplace(&out, form_values, R"re(\1=[PRIVATE DATA HIDDEN]\2)re");
    RE2::GlobalReplace(&out, json_members, R"re("\1":"[PRIVATE DATA HIDDEN]")re");
    RE2::GlobalReplace(&out, bearer_tokens, R"re(\1 [PRIVATE DATA HIDDEN])re");
    return out;
}

TEST(SanitizePatterns, TrickyTextsMaskAsThePatternsDo) {
    const char* cases[] = {
        "X-Auth: v", "X-Auth:: v", "X-Auth-A:b: c d\r\nnext", "x-auth-x :v", "X-Auth-x:\tv", "X-Auth", "Authorization:x",
        "a\nAuthorization: b\n\nX-AUTH-Z: q", "AuthorizationX: v", " Authorization: v",
        "token=", "token=a&b&token=c", "xtoken=1&passcode=2", "pa\xC5\xBFsword=x", "to\xE2\x84\xAA" "en=x&y",
        "TOKEN=a\nb", "apikey=&", "password==1",
        R"("a_token_b": "v")", R"("token_": "v")", R"("x":"y","my_token" :"v")", R"("my_token":"v)",
        R"("my_token":  "a","b")", R"("my_token":"a"b"c",)", R"(""token":"v")", R"("tok"en":"v")",
        R"("id_TOKEN":"a"}, "k":"b")", "\"api\xE2\x84\xAA" "ey\":\"v\"", "\"p\nassword\":\"v\"", "\"\ntoken\":\n\"v\"",
        "bearer x", "Bearer  a=b", "xbearer a", "_bearer a", "bearer\n\tabc==", "BEARER ===", "bearer", "bearer ",
        "1bearer a", "\xC3\xA9" "bearer a", "bearer a.b-c_d~e+f/g==h", "bearer \xC5\xBF\xE2\x84\xAA" "x", "Authorization: Bearer a\n\"token\": \"bearer x\"",
    };
    // Each case is reported with its own text, so one failing case does not hide the others.
    for (const char* c : cases) EXPECT_EQ(Sanitize(c), ByPatterns(c)) << c;
}

TEST(SanitizePatterns, TextsOfTheRightPiecesMaskAsThePatternsDo) {
    // No piece holds a "name" or "value" member key, so Sanitize's later passes over described
    // headers have nothing to mask and the two outputs must match.
    const std::vector<std::string> pieces = {
        "Authorization", "X-Auth", "-Token", ":", ": ", " ", "\n", "\r\n", "\t", "\"", "\",", ",", "=", "&", "_",
        "token", "TOKEN", "password", "passcode", "apikey", "Bearer", "bearer ", "abc", "x.y", "==", "{", "}",
        "\xE2\x84\xAA", "\xC5\xBF", "pass", "\xC3\xA9", "9",
    };
    // A fixed seed gives the same 20000 texts on every run, so a mismatch reproduces.
    std::mt19937 random(33);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Each text has 0 to 13 pieces, so the empty text is among those tried.
        const int n = static_cast<int>(random() % 14);
        for (int j = 0; j < n; ++j) text += pieces[random() % pieces.size()];
        // ASSERT stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(Sanitize(text), ByPatterns(text)) << text;
    }
}

}  // namespace
}  // namespace hostsdk::trace
#endif
