#include "transport/host_name_check.h"

#include <gtest/gtest.h>

namespace transport {
namespace {

TEST(CertificateServesHost, MatchesNamesAsTheOpenSslSideDoes) {
    struct Case { const char* pattern; const char* host; bool serves; } cases[] = {
        {"api.example.com", "api.example.com", true},
        {"API.Example.COM", "api.example.com", true},
        {"api.example.com", "example.com", false},
        {"api.example.com", "api.example.co", false},
        {"*.example.com", "api.example.com", true},
        {"*.example.com", "API.EXAMPLE.COM", true},
        {"*.example.com", "example.com", false},           // the star stands for one whole label
        {"*.example.com", ".example.com", false},
        {"*.example.com", "a.b.example.com", false},       // and never for more than one
        {"*.com", "example.com", false},                   // two labels must follow it
        {"*.localhost", "api.localhost", false},
        {"a.*.example.com", "a.b.example.com", false},     // leftmost label only
        {"api*.example.com", "api2.example.com", true},    // at the start or end of the label
        {"*api.example.com", "myapi.example.com", true},
        {"a*i.example.com", "api.example.com", false},     // never in its middle
        {"**.example.com", "ab.example.com", false},
        {"*.example.com", "xn--bcher-kva.example.com", true},
        {"x*.example.com", "xn--bcher-kva.example.com", false},  // no partial star on IDNA labels
        {"xn--*.example.com", "xn--a.example.com", false},
        {"*.example.com", "a_b.example.com", false},
        {"*.-example.com", "a.-example.com", false},       // a pattern that is no host name is no wildcard
        {"*.example.com", "*.example.com", true},
        {"", "example.com", false},
        {"127.0.0.1", "127.0.0.1", false},                 // an address is checked against address entries
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CertificateServesHost({.dns = {c.pattern}, .ip = {}}, c.host), c.serves) << c.pattern << " for " << c.host;
    }
    EXPECT_FALSE(CertificateServesHost({}, "example.com"));
    EXPECT_TRUE(CertificateServesHost({.dns = {"other.test", "*.example.com"}, .ip = {}}, "www.example.com"));
    EXPECT_FALSE(CertificateServesHost({.dns = {std::string("api.example.com\0.evil", 21)}, .ip = {}}, "api.example.com"));
}

TEST(CertificateServesHost, MatchesAddressLiteralsByTheirBytes) {
    const std::string v4("\x7f\x00\x00\x01", 4);
    const std::string v6 = std::string(15, '\0') + "\x01";
    struct Case { const char* host; bool serves; } cases[] = {
        {"127.0.0.1", true},
        {"::1", true},
        {"0:0:0:0:0:0:0:1", true},
        {"127.0.0.2", false},
        {"::2", false},
        {"localhost", false},  // a name is not matched against address entries
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CertificateServesHost({.dns = {}, .ip = {v4, v6}}, c.host), c.serves) << c.host;
    }
    EXPECT_FALSE(CertificateServesHost({.dns = {"127.0.0.1"}, .ip = {}}, "127.0.0.1"));
    EXPECT_FALSE(CertificateServesHost({.dns = {}, .ip = {v6}}, "127.0.0.1"));  // never an IPv4-mapped match
}

TEST(ReadSubjectAltNames, TakesNamesAndAddressesAndSkipsOtherKinds) {
    // DNS:localhost, IP:127.0.0.1, an email address, DNS:a\0b (a name with a NUL stays whole).
    const std::string der("\x30\x21"
                          "\x82\x09" "localhost"
                          "\x87\x04\x7f\x00\x00\x01"
                          "\x81\x07" "a@b.com"
                          "\x82\x03" "a\0b"
                          "\xa4\x00", 35);
    SubjectAltNames names;
    ASSERT_TRUE(ReadSubjectAltNames(der, names));
    EXPECT_EQ(names.dns, (std::vector<std::string>{"localhost", std::string("a\0b", 3)}));
    EXPECT_EQ(names.ip, (std::vector<std::string>{std::string("\x7f\x00\x00\x01", 4)}));

    // The long form of a length.
    const std::string long_form = std::string("\x30\x81\x83\x82\x81\x80") + std::string(128, 'a');
    ASSERT_TRUE(ReadSubjectAltNames(long_form, names));
    EXPECT_EQ(names.dns, (std::vector<std::string>{std::string(128, 'a')}));

    for (const std::string& bad : {std::string(), std::string("\x31\x00", 2), std::string("\x30\x05\x82\x03" "ab", 6),
                                  std::string("\x30\x04\x82\x05" "ab", 6), std::string("\x30\x00\x00", 3),
                                  std::string("\x30\x85\x00\x00\x00\x00\x00", 7)}) {
        EXPECT_FALSE(ReadSubjectAltNames(bad, names)) << bad.size();
    }
}

}  // namespace
}  // namespace transport
