/*
 * Runs a table of URLs through ParseUrl and checks each field of the result, tagging every failure
 * with the URL it came from.
 */
#include "transport/url.h"

#include <gtest/gtest.h>

namespace transport {
namespace {

TEST(ParseUrl, SplitsHostPortAndTargetOrSaysWhatIsWrong) {
    // An empty `error` column marks a URL that must parse; any other value is the exact message
    // ParseUrl must write.
    struct Case { const char* text; bool tls; const char* host; int port; const char* authority; const char* target; const char* error; };
    // The rows cover scheme case, user information and fragments, a query without a path,
    // bracketed IPv6 with and without a port, empty ports, and each of the three failure messages.
    const Case cases[] = {
        {"https://api.example.com/v1/zones?limit=5", true, "api.example.com", 443, "api.example.com", "/v1/zones?limit=5", ""},
        {"HTTP://h:8080", false, "h", 8080, "h:8080", "/", ""},
        {"https://u:p@h/x#frag", true, "h", 443, "h", "/x", ""},
        {"https://h?q=1", true, "h", 443, "h", "/?q=1", ""},
        {"https://[::1]:8443/a", true, "::1", 8443, "[::1]:8443", "/a", ""},
        {"https://[::1]/a", true, "::1", 443, "[::1]", "/a", ""},
        // An empty port is the scheme's own.
        {"http://h:/", false, "h", 80, "h:", "/", ""},
        {"https://[::1]:/", true, "::1", 443, "[::1]:", "/", ""},
        {"https://[::1]x/", false, "", 0, "", "", "URL using bad/illegal format or missing URL: https://[::1]x/"},
        {"file:///etc/hostname", false, "", 0, "", "", "Protocol \"file\" not supported"},
        {"h/path", false, "", 0, "", "", "URL has no scheme: h/path"},
        {"https://h:0/", false, "", 0, "", "", "URL using bad/illegal format or missing URL: https://h:0/"},
        {"https:///path", false, "", 0, "", "", "URL using bad/illegal format or missing URL: https:///path"},
        {"https://[::1/", false, "", 0, "", "", "URL using bad/illegal format or missing URL: https://[::1/"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto url = ParseUrl(c.text, error);
        EXPECT_EQ(error, c.error) << c.text;
        // Rows that expect an error check only the message, so their other columns are never read.
        if (*c.error) continue;
        // ASSERT ends the whole test at the first row that should parse but did not, since reading
        // `url` after that would not be valid.
        ASSERT_TRUE(url.has_value()) << c.text;
        EXPECT_EQ(url->tls, c.tls) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
        EXPECT_EQ(url->authority, c.authority) << c.text;
        EXPECT_EQ(url->target, c.target) << c.text;
    }
}

}  // namespace
}  // namespace transport
