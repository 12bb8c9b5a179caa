/*
 * Checks ParseIpLiteral against a table of literals with their expected bytes, and against a list
 * of inputs it must refuse.
 */
#include "transport/ip_literal.h"

#include <gtest/gtest.h>

#include <string>

namespace transport {
namespace {

std::string Hex(const IpLiteral& ip) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < ip.size; ++i) {
        out += digits[ip.bytes[i] >> 4];
        out += digits[ip.bytes[i] & 15];
    }
    return out;
}

TEST(ParseIpLiteral, ReadsWhatTheSocketLibraryReads) {
    struct Case { const char* text; const char* bytes; } cases[] = {
        {"127.0.0.1", "7f000001"},
        {"0.0.0.0", "00000000"},
        {"255.255.255.255", "ffffffff"},
        {"::", "00000000000000000000000000000000"},
        {"::1", "00000000000000000000000000000001"},
        {"1::", "00010000000000000000000000000000"},
        {"fe80::1:2", "fe800000000000000000000000010002"},
        {"2001:DB8:0:0:0:0:0:1", "20010db8000000000000000000000001"},
        {"1:2:3:4:5:6:7::", "00010002000300040005000600070000"},
        {"::1:2:3:4:5:6:7", "00000001000200030004000500060007"},
        {"::ffff:10.1.2.3", "00000000000000000000ffff0a010203"},
        {"1:2:3:4:5:6:1.2.3.4", "00010002000300040005000601020304"},
    };
    for (const auto& c : cases) {
        IpLiteral ip;
        // ASSERT ends the test at the first refused literal, so the byte check never reads an
        // unfilled result.
        ASSERT_TRUE(ParseIpLiteral(c.text, ip)) << c.text;
        EXPECT_EQ(Hex(ip), c.bytes) << c.text;
    }
}

TEST(ParseIpLiteral, RefusesNamesAndMalformedAddresses) {
    // Names, brackets, zones, stray spaces, wrong part or group counts, leading zeros, hex
    // prefixes and misplaced colons must all fail.
    for (const char* text : {"", "localhost", "1.2.3", "1.2.3.4.5", "256.1.1.1", "01.2.3.4", "1.2.3.4 ", " 1.2.3.4",
                             "1..2.3", "1.2.3.", "0x1.2.3.4", ":", ":::", "1:::2", "1::2::3", ":1::", "1:2:3:4:5:6:7:8::",
                             "::1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7", "1:2:3:4:5:6:7:8:9", "12345::", "g::", "1:",
                             "[::1]", "fe80::1%eth0", "::1.2.3", "1.2.3.4::", "::ffff:1.2.3.4:5"}) {
        IpLiteral ip;
        EXPECT_FALSE(ParseIpLiteral(text, ip)) << text;
    }
}

}  // namespace
}  // namespace transport
