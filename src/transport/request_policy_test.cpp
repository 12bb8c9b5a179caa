#include "transport/request_policy.h"

#include <gtest/gtest.h>

namespace transport {
namespace {

TEST(IsCredentialHeader, NamesTheHeadersThatCarryACredential) {
    for (const char* name : {"Authorization", "authorization", "Proxy-Authorization", "X-Auth-User-Token",
                             "x-auth-refresh-token", "X-AUTH"}) {
        EXPECT_TRUE(IsCredentialHeader(name)) << name;
    }
    for (const char* name : {"", "Accept", "X-Correlation-ID", "Authorization-Hint", "WWW-Authenticate"}) {
        EXPECT_FALSE(IsCredentialHeader(name)) << name;
    }
}

TEST(RequestRefusal, RefusesCredentialsOverPlainHttpAndTextThatWouldEndALine) {
    const std::string nul("a\0b", 3);
    struct Case {
        const char* name;
        std::string url;
        Headers headers;
        std::string refusal;  // empty: sent
    } cases[] = {
        {"a token over https", "https://api.example/v1", {{"Authorization", "Bearer t"}}, ""},
        {"no credential over http", "http://api.example/v1", {{"Accept", "application/json"}}, ""},
        {"an empty value", "https://api.example/v1", {{"X-Empty", ""}}, ""},
        {"a bearer token over http", "http://api.example:8080/v1", {{"Authorization", "Bearer t"}},
         "Refusing to send credentials to http://api.example:8080: they go to https:// addresses only. Nothing was sent."},
        {"client credentials over http", "HTTP://iam.example/identity/token", {{"authorization", "Basic dGM6dGM="}},
         "Refusing to send credentials to http://iam.example: they go to https:// addresses only. Nothing was sent."},
        {"the VPC's user token over http", "http://eu-de.example/v1/vpcs", {{"X-Auth-User-Token", "Bearer t"}},
         "Refusing to send credentials to http://eu-de.example: they go to https:// addresses only. Nothing was sent."},
        {"a value with CR LF", "https://api.example/v1", {{"Authorization", "Bearer abc\r\nX-Injected: 1"}},
         "Refusing to send the header \"Authorization\": its name or value holds a line break or a NUL byte. "
         "Nothing was sent."},
        {"a value with a bare LF", "https://api.example/v1", {{"X-Correlation-ID", "a\nb"}},
         "Refusing to send the header \"X-Correlation-ID\": its name or value holds a line break or a NUL byte. "
         "Nothing was sent."},
        {"a value with NUL", "https://api.example/v1", {{"Authorization", nul}},
         "Refusing to send the header \"Authorization\": its name or value holds a line break or a NUL byte. "
         "Nothing was sent."},
        {"a name with CR LF", "https://api.example/v1", {{"X-A\r\nX-Injected", "1"}},
         "Refusing to send the header \"X-A\\r\\nX-Injected\": its name or value holds a line break or a NUL byte. "
         "Nothing was sent."},
        {"a URL with CR LF", "https://api.example/v1/x\r\nX-Injected: 1", {},
         "Refusing to send a request to a URL that holds a control character or a blank "
         "(https://api.example/v1/x\\r\\nX-Injected: 1). Nothing was sent."},
        {"a URL with a blank", "https://api.example/v1/a b", {},
         "Refusing to send a request to a URL that holds a control character or a blank "
         "(https://api.example/v1/a b). Nothing was sent."},
    };
    for (const auto& c : cases) {
        Request request;
        request.url = c.url;
        request.headers = c.headers;
        std::string error;
        // A URL the parser takes apart as far as it goes; the policy reads the text itself.
        std::optional<Url> url = ParseUrl(c.url, error);
        ASSERT_TRUE(url.has_value()) << c.name << ": " << error;
        EXPECT_EQ(RequestRefusal(request, *url), c.refusal) << c.name;
    }
}

}  // namespace
}  // namespace transport
