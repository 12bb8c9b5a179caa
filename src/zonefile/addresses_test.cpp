/*
 * Checks the address code against a fixed table and, where <arpa/inet.h> exists, against inet_pton
 * and inet_ntop directly. Random texts built from pieces must be accepted or refused by both
 * alike, with the same bytes and the same printed form. Every pattern of zero groups must also
 * print identically.
 */
#include "zonefile/addresses.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#if __has_include(<arpa/inet.h>)
#include <arpa/inet.h>
// Defined only when the header is found, so the comparison test is compiled only there.
#define QM_HAVE_INET 1
#endif

namespace zonefile::addresses {
namespace {

// What a zone file holds and how it is written back: the same on every
// platform (the Windows build runs this table under Wine).
TEST(Addresses, ReadAndWrittenAsOnLinux) {
    struct Case {
        bool v4;
        const char* in;
        const char* out;  // nullptr: refused
    };
    const Case cases[] = {
        {true, "192.0.2.1", "192.0.2.1"},    {true, "0.0.0.0", "0.0.0.0"},   {true, "255.255.255.255", "255.255.255.255"},
        {true, "192.0.2.01", nullptr},       {true, "256.0.0.1", nullptr},   {true, "1.2.3", nullptr},
        {true, "1.2.3.4.", nullptr},         {true, " 1.2.3.4", nullptr},    {true, "1.2.3.4.5", nullptr},
        {true, "::1", nullptr},              {false, "::", "::"},            {false, "::1", "::1"},
        {false, "2001:DB8:0:0:0:0:0:1", "2001:db8::1"},                      {false, "2001:db8:0:1:0:0:0:0", "2001:db8:0:1::"},
        {false, "1:0:0:2:0:0:0:3", "1:0:0:2::3"},                            {false, "1:0:0:2:0:0:3:4", "1::2:0:0:3:4"},
        {false, "1:0:2:3:4:5:6:7", "1:0:2:3:4:5:6:7"},                       {false, "::ffff:192.0.2.1", "::ffff:192.0.2.1"},
        {false, "::192.0.2.1", "::192.0.2.1"},                               {false, "::0.0.0.1", "::1"},
        {false, "64:ff9b::192.0.2.1", "64:ff9b::c000:201"},                  {false, "0012:0:0:0:0:0:0:0", "12::"},
        {false, "1:2:3:4:5:6:7::8", nullptr},                                {false, "1:2:3:4:5:6:7:8:9", nullptr},
        {false, ":1::2", nullptr},           {false, "1::2::3", nullptr},    {false, "1:", nullptr},
        {false, "12345::", nullptr},         {false, "::1.2.3.04", nullptr}, {false, "1.2.3.4", nullptr},
        {false, "1:2:3:4:5:6:7:1.2.3.4", nullptr},                           {false, "", nullptr},
    };
    // Parse decides acceptance; an accepted case must also print as `out`, which can differ from
    // the input, as "2001:DB8:0:0:0:0:0:1" comes back as "2001:db8::1".
    for (const auto& c : cases) {
        std::array<unsigned char, 16> bytes{};
        const bool ok = Parse(c.v4, c.in, bytes);
        EXPECT_EQ(ok, c.out != nullptr) << c.in;
        if (ok && c.out) {
            EXPECT_EQ(Format(c.v4, bytes), c.out) << c.in;
        }
    }
}

#ifdef QM_HAVE_INET
// Where the C library has them, texts made of the pieces addresses are
// written with read and print exactly as inet_pton and inet_ntop do.
TEST(Addresses, AgreeWithTheCLibrary) {
    const std::vector<std::string> pieces = {"0", "1", "00", "255", "256", "ffff", "FFFF", "abcd", "12345", ".", ":",
                                             "::", "a", "g", "9", "01"};
    // The fixed seed makes every run try the same 50000 texts.
    std::mt19937 random(33);
    for (int i = 0; i < 50000; ++i) {
        std::string text;
        // Zero to fifteen pieces, so the empty text is tried as well.
        const int n = static_cast<int>(random() % 16);
        for (int j = 0; j < n; ++j) text += pieces[random() % pieces.size()];
        for (bool v4 : {true, false}) {
            // Both arrays start zeroed, so the twelve bytes an IPv4 parse leaves unwritten compare
            // equal.
            std::array<unsigned char, 16> ours{}, theirs{};
            const bool ok = Parse(v4, text, ours);
            // The streamed text names the input on which the two parsers disagreed.
            ASSERT_EQ(ok, inet_pton(v4 ? AF_INET : AF_INET6, text.c_str(), theirs.data()) == 1) << text;
            if (!ok) continue;
            ASSERT_EQ(ours, theirs) << text;
            char printed[INET6_ADDRSTRLEN];
            ASSERT_EQ(Format(v4, ours), inet_ntop(v4 ? AF_INET : AF_INET6, theirs.data(), printed, sizeof printed));
        }
    }
    // Every interesting pattern of zero groups, printed.
    for (unsigned mask = 0; mask < 256; ++mask) {
        // A fill of 0xffff also produces the "::ffff:" prefix that switches the printing to a
        // dotted tail.
        for (unsigned fill : {0x1u, 0xffffu}) {
            std::array<unsigned char, 16> bytes{};
            for (int g = 0; g < 8; ++g) {
                if (mask & (1u << g)) bytes[2 * g] = static_cast<unsigned char>(fill >> 8), bytes[2 * g + 1] = fill & 0xff;
            }
            char printed[INET6_ADDRSTRLEN];
            ASSERT_EQ(Format(false, bytes), inet_ntop(AF_INET6, bytes.data(), printed, sizeof printed)) << mask;
        }
    }
}
#endif

}  // namespace
}  // namespace zonefile::addresses
