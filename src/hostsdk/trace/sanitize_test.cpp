#include "hostsdk/trace/sanitize.h"

#include <gtest/gtest.h>

namespace hostsdk::trace {
namespace {

TEST(Sanitize, MasksCredentials) {
    struct Case { const char* in; const char* want; };
    const Case cases[] = {
        // Header lines, only at the start of a line, names in any case.
        {"GET / HTTP/1.1\nAuthorization: Bearer eyJ.abc.def\nAccept: */*",
         "GET / HTTP/1.1\nAuthorization: [PRIVATE DATA HIDDEN]\nAccept: */*"},
        {"X-AUTH-USER-TOKEN: secret\nX-Auth-Refresh-Token: r1\n",
         "X-AUTH-USER-TOKEN: [PRIVATE DATA HIDDEN]\nX-Auth-Refresh-Token: [PRIVATE DATA HIDDEN]\n"},
        // Query strings and form bodies, keeping the separator that followed.
        {"POST /identity/token?apikey=k1&x=1", "POST /identity/token?apikey=[PRIVATE DATA HIDDEN]&x=1"},
        {"grant_type=refresh_token&refresh_token=abc&response_type=zazuz_iam",
         "grant_type=refresh_token&refresh_token=[PRIVATE DATA HIDDEN]&response_type=zazuz_iam"},
        {"Password=hunter2", "Password=[PRIVATE DATA HIDDEN]"},
        // JSON members whose names hold a secret word, written without a space.
        {R"({"access_token": "a.b.c", "refresh_token":"r.s.t", "expiration": 1})",
         R"({"access_token":"[PRIVATE DATA HIDDEN]", "refresh_token":"[PRIVATE DATA HIDDEN]", "expiration": 1})"},
        {R"({"name": "zone", "apikey": "k"})", R"({"name": "zone", "apikey":"[PRIVATE DATA HIDDEN]"})"},
        // Bearer tokens anywhere else.
        {R"({"message": "token Bearer eyJhbGciOi.x-y_z.sig== rejected"})",
         R"({"message": "token Bearer [PRIVATE DATA HIDDEN] rejected"})"},
        {"X-Echoed: bearer abc123", "X-Echoed: bearer [PRIVATE DATA HIDDEN]"},
        {"authorization: Basic dXNlcjpwYXNz", "authorization: [PRIVATE DATA HIDDEN]"},
        // A credential header a body describes (a health check's headers), its value a list or a text,
        // before or after its name.
        {R"({"name":"web","headers":[{"name":"Host","value":["a.example"]},{"name":"Authorization","value":["Basic dXNlcjpwYXNz"]}]})",
         R"({"name":"web","headers":[{"name":"Host","value":["a.example"]},{"name":"Authorization","value":["[PRIVATE DATA HIDDEN]"]}]})"},
        {R"({"headers": [{"name": "x-auth-key", "value": ["k1", "k\"2"]}]})",
         R"({"headers": [{"name": "x-auth-key", "value": ["[PRIVATE DATA HIDDEN]"]}]})"},
        {R"({"value":["Basic dXNlcjpwYXNz"],"name":"PROXY-AUTHORIZATION"})",
         R"({"value":["[PRIVATE DATA HIDDEN]"],"name":"PROXY-AUTHORIZATION"})"},
        {R"({"name":"Authorization","value":"Basic dXNlcjpwYXNz"})",
         R"({"name":"Authorization","value":"[PRIVATE DATA HIDDEN]"})"},
        {R"({"value":"Basic dXNlcjpwYXNz", "name":"Authorization"})",
         R"({"value":"[PRIVATE DATA HIDDEN]", "name":"Authorization"})"},
        // Nothing secret: unchanged.
        {R"({"headers":[{"name":"Host","value":["a.example"]},{"name":"X-App-ID","value":["Authorization"]}]})",
         R"({"headers":[{"name":"Host","value":["a.example"]},{"name":"X-App-ID","value":["Authorization"]}]})"},
        {R"({"token_type": "Bearer", "name": "example.com"})", R"({"token_type": "Bearer", "name": "example.com"})"},
        {"GET /v1/instances/x/dnszones?offset=0&limit=200 HTTP/1.1",
         "GET /v1/instances/x/dnszones?offset=0&limit=200 HTTP/1.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(Sanitize(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace hostsdk::trace
