/*
 * Checks SplitUrl on URLs with a path and query, with only a port, with a query but no path, and
 * with user information and a fragment, then the exact text of a request dump and a response dump
 * with and without the body.
 */
#include "hostsdk/http/wire_dump.h"

#include <gtest/gtest.h>

namespace hostsdk::http {
namespace {

TEST(SplitUrl, FindsHostAndTarget) {
    struct Case { const char* url; const char* host; const char* target; };
    const Case cases[] = {
        {"https://api.example.com/v1/zones?limit=2&offset=0", "api.example.com", "/v1/zones?limit=2&offset=0"},
        {"https://127.0.0.1:8443", "127.0.0.1:8443", "/"},
        {"https://127.0.0.1:8443?x=1", "127.0.0.1:8443", "/?x=1"},
        {"https://user:pw@host.example/p#frag", "host.example", "/p"},
    };
    for (const auto& c : cases) {
        UrlParts parts = SplitUrl(c.url);
        EXPECT_EQ(parts.host, c.host) << c.url;
        EXPECT_EQ(parts.target, c.target) << c.url;
    }
}

TEST(DumpRequest, WritesTheHttp11Form) {
    transport::Request req;
    req.method = "POST";
    req.url = "https://dns.example.com:8443/v1/instances/abc/dnszones?x=1";
    req.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    req.body = "{\"name\":\"example.com\"}";
    // No Content-Length header is set on the request, so the dump adds one from the 22-byte body
    // after the given headers.
    EXPECT_EQ(DumpRequest(req, true),
              "POST /v1/instances/abc/dnszones?x=1 HTTP/1.1\n"
              "Host: dns.example.com:8443\n"
              "Content-Type: application/json\n"
              "Accept: application/json\n"
              "Content-Length: 22\n"
              "\n"
              "{\"name\":\"example.com\"}");
    // The searched text appears only in the body, never in the Host line, so its absence proves
    // the body was left out.
    EXPECT_EQ(DumpRequest(req, false).find("example.com\"}"), std::string::npos);
}

TEST(DumpResponse, WritesStatusLineHeadersAndBody) {
    transport::Response res;
    res.status_code = 404;
    res.reason = "Not Found";
    res.headers = {{"Content-Type", "application/json"}, {"X-Request-Id", "r1"}};
    res.body = "{}";
    // The response has no protocol set, so the dump supplies "HTTP/1.1".
    EXPECT_EQ(DumpResponse(res, true), "HTTP/1.1 404 Not Found\nContent-Type: application/json\nX-Request-Id: r1\n\n{}");
    // Without the body the dump still ends with the blank line after the headers.
    EXPECT_EQ(DumpResponse(res, false), "HTTP/1.1 404 Not Found\nContent-Type: application/json\nX-Request-Id: r1\n\n");
}

}  // namespace
}  // namespace hostsdk::http
