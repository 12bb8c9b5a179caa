#include "transport/proxy_settings.h"

#include <gtest/gtest.h>

namespace transport {
namespace {

TEST(BypassesProxy, MatchesNamesAddressesAndTheLoneStar) {
    struct Case { const char* no_proxy; const char* host; bool bypass; };
    const Case cases[] = {
        {"*", "anything.example", true},
        {"*,foo", "foo.example", false},         // "*" counts only alone
        {" *", "127.0.0.1", false},
        {"*.example.com", "a.example.com", false},  // no wildcards inside a list
        {"example.com", "example.com", true},
        {"example.com", "api.example.com", true},
        {"example.com", "badexample.com", false},
        {".example.com", "example.com", true},
        {".example.com", "api.example.com", true},
        {"example.com.", "api.example.com", true},
        {"EXAMPLE.com", "Api.Example.COM", true},
        {"foo, example.com", "example.com", true},
        {"foo bar example.com", "example.com", true},
        {"foo,,bar", "bar", true},
        {"example.com:443", "example.com", false},  // a port makes the entry match nothing
        {"127.0.0.1:8443", "127.0.0.1", false},
        {"127.0.0.1", "127.0.0.1", true},
        {".0.0.1", "127.0.0.1", false},
        {"0.0.1", "127.0.0.1", false},
        {"127.0.0.0/8", "127.0.0.1", true},
        {"127.0.0.2/31", "127.0.0.1", false},
        {"10.0.0.0/33", "10.0.0.1", false},
        {"127.0.0.1", "localhost", false},
        {"localhost", "127.0.0.1", false},
        {"::1", "::1", true},
        {"[::1]", "::1", true},
        {"fd00::/8", "fd12::1", true},
        {"", "example.com", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BypassesProxy(c.no_proxy, c.host), c.bypass) << "'" << c.no_proxy << "' " << c.host;
    }
}

TEST(ParseProxyUrl, ReadsSchemeCredentialsAndPortOrSaysWhatIsWrong) {
    struct Case { const char* text; Proxy want; const char* error; };
    const Case cases[] = {
        {"http://proxy.local:3128", {false, "proxy.local", 3128, "", ""}, ""},
        {"proxy.local", {false, "proxy.local", 1080, "", ""}, ""},
        {"HTTPS://proxy.local/", {true, "proxy.local", 443, "", ""}, ""},
        {"http://al%40x:p%3Ass@proxy.local:8080", {false, "proxy.local", 8080, "al@x", "p:ss"}, ""},
        {"http://user@[::1]:3128", {false, "::1", 3128, "user", ""}, ""},
        {"http://[bad", {}, "Unsupported proxy syntax in 'http://[bad'"},
        {"http://[::1]x", {}, "Unsupported proxy syntax in 'http://[::1]x'"},
        {"http://[::1]:", {}, "Unsupported proxy syntax in 'http://[::1]:'"},
        {"http://proxy.local:99999", {}, "Unsupported proxy syntax in 'http://proxy.local:99999'"},
        {"http://proxy.local:", {}, "Unsupported proxy syntax in 'http://proxy.local:'"},
        {"http://", {}, "Unsupported proxy syntax in 'http://'"},
        {"socks5://127.0.0.1:1080", {}, "Unsupported proxy scheme for 'socks5://127.0.0.1:1080'"},
        // Credentials never appear in the error.
        {"http://al:s3cret@proxy.local:0", {}, "Unsupported proxy syntax in 'http://***@proxy.local:0'"},
        {"socks5://al:s3cret@proxy.local", {}, "Unsupported proxy scheme for 'socks5://***@proxy.local'"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto proxy = ParseProxyUrl(c.text, error);
        EXPECT_EQ(error, c.error) << c.text;
        if (!*c.error) {
            ASSERT_TRUE(proxy.has_value()) << c.text;
            EXPECT_EQ(*proxy, c.want) << c.text;
        }
    }
}

TEST(ProxyFor, ReadsTheVariablesTheCurlToolReads) {
    struct Case { platform::MapEnvironment env; const char* url; const char* proxy_host; };
    const Case cases[] = {
        {{{"https_proxy", "http://lower"}, {"HTTPS_PROXY", "http://upper"}}, "https://a.example/", "lower"},
        {{{"HTTPS_PROXY", "http://upper"}}, "https://a.example/", "upper"},
        {{{"HTTPS_PROXY", "http://upper"}}, "http://a.example/", ""},
        {{{"HTTP_PROXY", "http://upper"}}, "http://a.example/", ""},  // never the upper-case form
        {{{"http_proxy", "http://lower"}}, "http://a.example/", "lower"},
        {{{"ALL_PROXY", "http://all"}}, "https://a.example/", "all"},
        {{{"all_proxy", "http://all"}, {"https_proxy", "http://tls"}}, "https://a.example/", "tls"},
        {{{"https_proxy", "http://p"}, {"NO_PROXY", "example"}}, "https://a.example/", ""},
        {{{"https_proxy", "http://p"}, {"no_proxy", "other"}, {"NO_PROXY", "example"}}, "https://a.example/", "p"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto url = ParseUrl(c.url, error);
        ASSERT_TRUE(url.has_value());
        auto proxy = ProxyFor(ProxyEnvironment::From(c.env), *url, error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(proxy ? proxy->host : "", c.proxy_host) << c.url;
    }
}

}  // namespace
}  // namespace transport
