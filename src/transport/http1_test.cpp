#include "transport/http1.h"

#include <gtest/gtest.h>

#include "transport/memory_source.h"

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
        ReadCase{"HugeLength", "HTTP/1.1 200 OK\r\nContent-Length: 999999999999999999\r\n\r\nhi", "",
                 "transfer closed with 999999999999999997 bytes remaining to read"},
        ReadCase{"HugeChunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffff\r\nhi", "",
                 "transfer closed with 1152921504606846973 bytes remaining to read"},
        ReadCase{"BadLength", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", "",
                 "Invalid Content-Length in the server's answer: -1"},
        ReadCase{"NotHttp", "SSH-2.0-x\r\n\r\n", "", "The server's answer is not HTTP: SSH-2.0-x"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace transport
