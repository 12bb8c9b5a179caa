/*
 * Tests Connection over hand-made layers. ScriptedStream acts as a socket that moves at most chunk
 * bytes per call and can be made to fail. MarkingLayer brackets each write, so the nesting of
 * layers shows in the bytes sent. FakeTls either stacks a MarkingLayer or refuses the handshake.
 * The cases cover partial writes through two layers, error wording for each direction, the state
 * after a refused handshake, and names that do not resolve.
 */
#include "transport/connection.h"

#include <gtest/gtest.h>

namespace transport {
namespace {

// A stream that takes at most `chunk` bytes a call and can be made to fail.
class ScriptedStream final : public ByteStream {
public:
    // to_read supplies the bytes for reads and sent collects writes; once fail_with is non-empty,
    // every call fails with that text.
    std::string sent, to_read, fail_with;
    // Three bytes per call forces Connection::Write, and the layers above, to loop over partial
    // writes.
    size_t chunk = 3;

    long Read(char* buffer, size_t size, std::string& error) override {
        // The comma expression stores the failure text and returns -1 in a single statement.
        if (!fail_with.empty()) return error = fail_with, -1;
        const size_t n = std::min({size, chunk, to_read.size()});
        to_read.copy(buffer, n);
        to_read.erase(0, n);
        return static_cast<long>(n);
    }
    long Write(const char* data, size_t size, std::string& error) override {
        if (!fail_with.empty()) return error = fail_with, -1;
        const size_t n = std::min(size, chunk);
        sent.append(data, n);
        return static_cast<long>(n);
    }
};

// A TLS layer that marks what passes through it.
class MarkingLayer final : public ByteStream {
public:
    explicit MarkingLayer(std::unique_ptr<ByteStream> below) : below_(std::move(below)) {}
    long Read(char* buffer, size_t size, std::string& error) override { return below_->Read(buffer, size, error); }
    long Write(const char* data, size_t size, std::string& error) override {
        // Pushes the whole bracketed copy below before returning size, so the caller sees only its
        // own bytes counted, never the brackets.
        const std::string marked = "[" + std::string(data, size) + "]";
        std::string rest = marked;
        while (!rest.empty()) {
            long n = below_->Write(rest.data(), rest.size(), error);
            if (n <= 0) return -1;
            rest.erase(0, static_cast<size_t>(n));
        }
        return static_cast<long>(size);
    }

private:
    std::unique_ptr<ByteStream> below_;
};

class FakeTls final : public TlsClient {
public:
    std::string refuse;  // the failure to give, if any
    std::string host_seen;

    std::unique_ptr<ByteStream> Connect(std::unique_ptr<ByteStream>& below, const std::string& host,
                                        TlsFailure& failure) override {
        host_seen = host;
        if (!refuse.empty()) {
            // Flags the failure as a certificate problem, which the handshake test then checks.
            failure = {refuse, true};
            return nullptr;
        }
        // Takes ownership of the layer below, as Connection expects when it passes top_ in.
        return std::make_unique<MarkingLayer>(std::move(below));
    }
};

TEST(Connection, SendsEveryByteThroughEachLayerAndNamesTheDirectionOfAFailure) {
    auto owned = std::make_unique<ScriptedStream>();
    ScriptedStream& socket = *owned;
    socket.to_read = "HTTP/1.1 200 OK";
    Connection c(std::move(owned));
    std::string error;
    // Sent before any TLS, the way a CONNECT goes to a proxy in plain text.
    ASSERT_TRUE(c.Write("CONNECT", error));
    FakeTls tls, proxy_tls;
    TlsFailure failure;
    ASSERT_TRUE(c.StartTls(proxy_tls, "proxy.test", failure));
    ASSERT_TRUE(c.StartTls(tls, "api.test", failure));
    ASSERT_TRUE(c.Write("GET /", error));
    // The server's brackets sit inside the proxy's, because its layer was added last and writes
    // through the proxy layer.
    EXPECT_EQ(socket.sent, "CONNECT[[GET /]]");  // the server's layer inside the proxy's
    EXPECT_EQ(tls.host_seen, "api.test");

    char buffer[64];
    // Returns 3 because chunk caps the read, not the 64-byte buffer.
    EXPECT_EQ(c.Read(buffer, sizeof buffer, error), 3);
    socket.fail_with = "Connection reset by peer";
    EXPECT_EQ(c.Read(buffer, sizeof buffer, error), -1);
    EXPECT_EQ(error, "Recv failure: Connection reset by peer");
    // The same failing socket is reported as a Recv failure when reading and a Send failure when
    // writing.
    EXPECT_FALSE(c.Write("more", error));
    EXPECT_EQ(error, "Send failure: Connection reset by peer");
}

TEST(Connection, AFailedHandshakeLeavesNothingToTalkTo) {
    Connection c(std::make_unique<ScriptedStream>());
    FakeTls tls;
    tls.refuse = "SSL certificate problem: self-signed certificate";
    TlsFailure failure;
    EXPECT_FALSE(c.StartTls(tls, "127.0.0.1", failure));
    EXPECT_TRUE(failure.certificate);
    EXPECT_EQ(failure.message, tls.refuse);
    std::string error;
    // With broken_ set, nothing reaches the socket, and the default reason "Connection closed" is
    // used.
    EXPECT_FALSE(c.Write("GET /", error));
    EXPECT_EQ(error, "Send failure: Connection closed");
    char buffer[8];
    EXPECT_EQ(c.Read(buffer, sizeof buffer, error), -1);
}

TEST(Connection, ANameThatDoesNotResolveSaysSo) {
    // With no addresses and no resolver error, Dial falls back to "Could not resolve host: " plus
    // the host; a resolver's own message is kept word for word.
    struct Case { Resolution answer; const char* error; } cases[] = {
        {{{}, ""}, "Could not resolve host: api.test"},
        {{{}, "Could not resolve host: api.test (no servers)"}, "Could not resolve host: api.test (no servers)"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Starts as true so the check can show that Dial clears it.
        bool refused = true;
        auto connection = Connection::Dial([&](const std::string&, int) { return c.answer; }, "api.test", 443, Timeouts{}, error, &refused);
        EXPECT_EQ(connection, nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(refused);
    }
}

}  // namespace
}  // namespace transport
