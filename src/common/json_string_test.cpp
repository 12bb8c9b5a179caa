#include "common/json_string.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace common {
namespace {

// What the JSON library writes for the same text: the fast path must not
// differ by one byte.
std::string LibraryForm(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(JsonStringTest, WritesWhatTheLibraryWrites) {
    const std::string cases[] = {
        "",
        "plain words",
        "quote \" and backslash \\ and slash /",
        std::string("controls \b\f\n\r\t \x01\x1f \x7f and nul ") + '\0' + " end",
        "<tag> & ampersand",
        "Zonen verwalten: \xc3\xa4\xc3\xb6\xc3\xbc, \xe7\xae\xa1\xe7\x90\x86, \xf0\x9f\x98\x80",
        "lone continuation \x80 here",
        "truncated \xe7\xae",
        "overlong \xc0\xaf and surrogate \xed\xa0\x80 and too high \xf4\x90\x80\x80",
        "\xff\xfe",
        "ends in a lead byte \xf0",
    };
    for (const auto& text : cases) {
        std::string out = "prefix:";
        AppendJsonString(out, text);
        EXPECT_EQ(out, "prefix:" + LibraryForm(text)) << text;
    }
}

// Plain runs are skipped a word at a time: a byte that needs care must be
// found wherever it sits in a word, at its edges and after a partial word.
TEST(JsonStringTest, FindsEveryByteThatNeedsCareAtEveryPosition) {
    const std::string special[] = {"\"", "\\", "\n", std::string(1, '\0'), "\x1f", "\x7f", " ",
                                   "\xc3\xa4", "\xe7\xae\xa1", "\x80", "\xff"};
    for (const auto& s : special) {
        for (size_t length = 0; length <= 24; ++length) {
            for (size_t at = 0; at <= length; ++at) {
                const std::string text = std::string(at, 'a') + s + std::string(length - at, 'b');
                std::string out;
                AppendJsonString(out, text);
                ASSERT_EQ(out, LibraryForm(text)) << "length " << length << " at " << at;
            }
        }
    }
}

TEST(JsonStringTest, PlainTextIsPrintableAsciiButQuoteAndBackslash) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"created_on", true},
        {" ~!#$%&'()*+,-./0123456789:;<=>?@[]^_`{|}\x7f", true},
        {"a long key of more than eight bytes", true},
        {"quote \"", false},
        {"back\\slash", false},
        {"tab\t", false},
        {"a long key with a line break\n in it", false},
        {"\xc3\xa4", false},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(IsPlainJsonText(text.data(), text.size()), plain) << text;
}

}  // namespace
}  // namespace common
