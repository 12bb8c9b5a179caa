#include "transport/http1.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "transport/memory_source.h"
#include "transport/testsupport/gzip.h"

namespace transport {
namespace {

struct ReadCase {
    const char* name;
    std::string wire;
    std::string body;   // expected body, when `error` is empty
    std::string error;  // expected failure
};

class ReadResponseTest : public ::testing::TestWithParam<ReadCase> {};

// Byte by byte and all at once: framing must not depend on how the bytes arrive.
TEST_P(ReadResponseTest, FramesTheBodyOrFailsClearly) {
    const ReadCase& c = GetParam();
    for (size_t piece : {size_t{1}, size_t{1} << 20}) {
        MemorySource source(c.wire, {piece});
        WireReader reader(source);
        Incoming in = ReadResponse(reader, "GET");
        if (c.error.empty()) {
            ASSERT_TRUE(in.result.ok()) << in.result.error.message;
            EXPECT_EQ(in.result.response->body, c.body);
        } else {
            ASSERT_FALSE(in.result.ok());
            EXPECT_EQ(in.result.error.message, c.error);
            EXPECT_FALSE(in.reusable);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Framing, ReadResponseTest,
    ::testing::Values(
        ReadCase{"Length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", "hello", ""},
        ReadCase{"Chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nhel\r\n2;x=y\r\nlo\r\n0\r\n\r\n",
                 "hello", ""},
        ReadCase{"ToTheEnd", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nhello", "hello", ""},
        // A length the server never sends must fail, not allocate it up front.
        ReadCase{"HugeLength", "HTTP/1.1 200 OK\r\nContent-Length: 200000000\r\n\r\nhi", "",
                 "transfer closed with 199999998 bytes remaining to read"},
        ReadCase{"HugeChunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nbebc200\r\nhi", "",
                 "transfer closed with 199999998 bytes remaining to read"},
        // Past the bound on one answer, it fails before reading any of it.
        ReadCase{"LengthPastTheBound", "HTTP/1.1 200 OK\r\nContent-Length: 999999999999999999\r\n\r\nhi", "",
                 "The server's answer is larger than 256 MiB"},
        ReadCase{"ChunkPastTheBound", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffff\r\nhi", "",
                 "The server's answer is larger than 256 MiB"},
        ReadCase{"BadLength", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", "",
                 "Invalid Content-Length in the server's answer: -1"},
        ReadCase{"NotHttp", "SSH-2.0-x\r\n\r\n", "", "The server's answer is not HTTP: SSH-2.0-x"}),
    [](const auto& info) { return std::string(info.param.name); });

using testsupport::Gzip;

std::string Answer(const std::string& headers, const std::string& body) {
    return "HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A body may reach the bound, as sent and as decompressed, but not pass it;
// a few compressed bytes that expand past it fail without the whole expansion.
TEST(ReadResponseBound, BodiesAndTheirExpansionStayWithinTheBound) {
    const std::string gzip = "Content-Encoding: gzip\r\n";
    const std::string at(4096, 'a'), past(4097, 'a');
    const std::string bomb = Gzip(std::string(1 << 20, '\0'));
    ASSERT_LT(bomb.size(), 2000u);  // well within the bound as sent
    struct Case {
        const char* name;
        std::string wire;
        std::string error;  // empty: read in full
    };
    const Case cases[] = {
        {"length at the bound", Answer("", at), ""},
        {"length past it", Answer("", past), "The server's answer is larger than 4096 bytes"},
        {"chunks past it", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1000\r\n" + at + "\r\n1\r\na\r\n0\r\n\r\n",
         "The server's answer is larger than 4096 bytes"},
        {"to the end past it", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + past,
         "The server's answer is larger than 4096 bytes"},
        {"gzip expanding to the bound", Answer(gzip, Gzip(at)), ""},
        {"gzip expanding past it", Answer(gzip, Gzip(past)), "The server's answer is larger than 4096 bytes once decompressed"},
        {"gzip bomb", Answer(gzip, bomb), "The server's answer is larger than 4096 bytes once decompressed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource source(c.wire, {7});
        WireReader reader(source);
        Incoming in = ReadResponse(reader, "GET", 4096);
        if (c.error.empty()) {
            ASSERT_TRUE(in.result.ok()) << in.result.error.message;
            EXPECT_EQ(in.result.response->body, at);
        } else {
            ASSERT_FALSE(in.result.ok());
            EXPECT_EQ(in.result.error.message, c.error);
        }
    }
}

}  // namespace
}  // namespace transport
