#include "transport/response_head.h"

#include <gtest/gtest.h>

namespace transport {
namespace {

TEST(ParseStatusLine, SplitsProtocolCodeAndReason) {
    struct Case { const char* line; bool ok; const char* protocol; int code; const char* reason; };
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found\r\n", true, "HTTP/1.1", 404, "Not Found"},
        {"HTTP/1.1 200 OK", true, "HTTP/1.1", 200, "OK"},
        {"HTTP/2 201\r\n", true, "HTTP/2", 201, ""},
        {"HTTP/1.1 418 My Own Words \r\n", true, "HTTP/1.1", 418, "My Own Words"},
        {"Content-Type: text/plain\r\n", false, "", 0, ""},
        {"HTTP/1.1 20x OK", false, "", 0, ""},
        {"HTTP/1.1 2000 OK", false, "", 0, ""},
    };
    for (const auto& c : cases) {
        std::string protocol, reason;
        int code = 0;
        ASSERT_EQ(ParseStatusLine(c.line, protocol, code, reason), c.ok) << c.line;
        if (!c.ok) continue;
        EXPECT_EQ(protocol, c.protocol) << c.line;
        EXPECT_EQ(code, c.code) << c.line;
        EXPECT_EQ(reason, c.reason) << c.line;
    }
}

TEST(ResponseHead, KeepsHeadersInOrderAndOnlyTheLastHead) {
    ResponseHead head;
    for (const char* line : {"HTTP/1.1 100 Continue\r\n", "X-Early: 1\r\n", "\r\n",
                             "HTTP/1.1 503 Slow Down\r\n", "Set-Cookie: a=1\r\n", "Content-Type:  application/json \r\n",
                             "Set-Cookie: b=2\r\n", "X-Folded: first\r\n", "\t second\r\n", "\r\n"}) {
        head.Feed(line);
    }
    Response r;
    head.ApplyTo(r);
    EXPECT_EQ(r.status_code, 503);
    EXPECT_EQ(r.reason, "Slow Down");
    Headers expected = {{"Set-Cookie", "a=1"}, {"Content-Type", "application/json"},
                        {"Set-Cookie", "b=2"}, {"X-Folded", "first second"}};
    EXPECT_EQ(r.headers, expected);
}

TEST(ResponseHead, FallsBackToTheStandardReason) {
    ResponseHead head;
    head.Feed("HTTP/2 404\r\n");
    Response r;
    head.ApplyTo(r);
    EXPECT_EQ(r.protocol, "HTTP/2");
    EXPECT_EQ(r.reason, "Not Found");
}

TEST(ForgetContentEncoding, DropsLengthAndEncodingOfADecodedBody) {
    Headers decoded = {{"content-encoding", "gzip"}, {"Content-Length", "20"}, {"Content-Type", "text/plain"}};
    ForgetContentEncoding(decoded);
    EXPECT_EQ(decoded, (Headers{{"Content-Type", "text/plain"}}));

    Headers plain = {{"Content-Length", "20"}};
    ForgetContentEncoding(plain);
    EXPECT_EQ(plain, (Headers{{"Content-Length", "20"}}));
}

}  // namespace
}  // namespace transport
