/*
 * Checks the UTF-8 decoder and the column counter from three sides. Every Unicode scalar value
 * round-trips through a local encoder. Every possible two-byte input decodes with progress, stays
 * in bounds and has a small width. A table of sample texts, valid and malformed, gives the
 * expected column counts.
 */
#include "hostsdk/terminal/display_width.h"

#include <gtest/gtest.h>

#include <string>

namespace hostsdk::terminal {
namespace {

// Standard UTF-8 encoding without any range checks, picked by magnitude; for example, 0xE9 gives
// 0xC3 0xA9 and 0x65E5 gives 0xE6 0x97 0xA5.
std::string Encode(long cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

TEST(DecodeUtf8, EveryCodePointRoundTrips) {
    for (long cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogates have no valid UTF-8 form; their three-byte encoding is expected to count as
        // three invalid bytes in the width table below.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string bytes = Encode(cp);
        // Starts at -2, which is neither the invalid marker -1 nor any code point, so a decoder
        // that never writes its output fails the check.
        long decoded = -2;
        ASSERT_EQ(DecodeUtf8(bytes, 0, decoded), bytes.size()) << cp;
        ASSERT_EQ(decoded, cp);
    }
}

TEST(DecodeUtf8, MalformedInputAdvancesOneByteAtATime) {
    // Every two-byte input: decoding always makes progress and stays in bounds.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string bytes{static_cast<char>(a), static_cast<char>(b)};
            std::size_t pos = 0;
            while (pos < bytes.size()) {
                long cp;
                const std::size_t length = DecodeUtf8(bytes, pos, cp);
                ASSERT_GE(length, 1u);
                ASSERT_LE(pos + length, bytes.size());
                // An invalid byte must be consumed alone, so that the next byte gets its own
                // chance to start a sequence.
                if (cp < 0) {
                    ASSERT_EQ(length, 1u);
                }
                pos += length;
            }
            // Two bytes are either one character of at most two columns or up to two characters or
            // invalid bytes of at most one column each.
            ASSERT_LE(DisplayWidth(bytes), 2u);
        }
    }
}

TEST(DisplayWidth, CountsColumnsNotBytes) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {"日本語", 6},                 // CJK ideographs
        {"한국", 4},                   // Hangul syllables
        {"ＡＢ", 4},                   // fullwidth forms
        {"e\xcc\x81", 1},              // e + combining acute
        {"caf\xc3\xa9", 4},            // precomposed é
        {"\xff", 1},                   // invalid byte
        {"\xe6\x97", 2},               // truncated sequence: each byte counts
        {"\xc0\xaf", 2},               // overlong encoding
        {"\xed\xa0\x80", 3},           // encoded surrogate
        {"a\xe6\x97\xa5" "b", 4},
    };
    // The message prints the text itself, so a failing case shows which input it was.
    for (const auto& [text, width] : cases) EXPECT_EQ(DisplayWidth(text), width) << text;
}

}  // namespace
}  // namespace hostsdk::terminal
