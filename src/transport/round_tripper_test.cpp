/*
 * Exercises HttpsRoundTripper end to end on loopback against several servers. These are a
 * cpp-httplib TLS server under a freshly made self-signed certificate, hand-written socket
 * listeners that reset, stall or fall silent, a small forward proxy, and ports that refuse or
 * never answer. The fixture starts the server for each test and records which client ports reached
 * it, which shows both connection reuse and whether a request got through at all. The cases cover
 * keep-alive and concurrency, body decoding, headers, trust and name checks, and proxy use. They
 * also cover requests refused before sending, and which FailedAt each failure reports, since that
 * decides whether a retry may follow.
 */
#include "transport/https_round_tripper.h"
#include "transport/testsupport/gzip.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <chrono>
#include <thread>
#include <condition_variable>
#include <mutex>
#include <functional>
#include <atomic>

namespace transport {
namespace {

namespace fs = std::filesystem;

using testsupport::Gzip;

// A throwaway self-signed certificate for 127.0.0.1 (its one alternative
// name; the subject's common name is `common_name`), written as PEM files,
// plus a hashed directory holding it as OpenSSL's directory lookup expects.
struct SelfSigned {
    fs::path dir;
    std::string cert_file, key_file, hashed_dir;

    explicit SelfSigned(const char* common_name = "127.0.0.1") {
        // mkdtemp fills in the X's in place, so the pattern must be a writable array; dir owns the
        // whole tree, and the destructor removes it.
        char pattern[] = "/tmp/qm-transport-XXXXXX";
        dir = ::mkdtemp(pattern);
        cert_file = (dir / "cert.pem").string();
        key_file = (dir / "key.pem").string();
        hashed_dir = (dir / "hashed").string();
        fs::create_directory(hashed_dir);

        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* x = X509_new();
        // Version value 2 means X.509 v3, the version that carries extensions such as the
        // alternative name below.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
        X509_set_pubkey(x, key);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0);
        // Issuer equals subject and the key signs its own certificate, so the file serves as its
        // own trust anchor.
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        // The one alternative name is the address. A name passed as common_name is never listed
        // here, which the misnamed-host cases rely on.
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(x, san, -1);
        X509_EXTENSION_free(san);
        X509_sign(x, key, EVP_sha256());

        FILE* f = std::fopen(cert_file.c_str(), "w");
        PEM_write_X509(f, x);
        std::fclose(f);
        char hashed[16];
        // The hashed-directory lookup finds an anchor by its subject-name hash, written as eight
        // hex digits plus ".0"; those eleven bytes with the terminator fit in 16.
        std::snprintf(hashed, sizeof hashed, "%08lx.0", X509_subject_name_hash(x));
        fs::copy_file(cert_file, fs::path(hashed_dir) / hashed);
        f = std::fopen(key_file.c_str(), "w");
        PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
        X509_free(x);
        EVP_PKEY_free(key);
    }
    ~SelfSigned() { fs::remove_all(dir); }
};

// A TCP socket bound to a port of the system's choice on 127.0.0.1.
int BindLoopback(int& port) {
    // The zero port left by value-initialising addr lets the system pick one, and getsockname
    // reads it back.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// A loopback port that refuses connections: bound, never listening, and held
// for the test's length (a port merely free can be picked as a connection's
// own source port, and then the connection reaches itself).
class RefusingPort {
public:
    // Bound without listen, the port answers any connection attempt with a refusal.
    RefusingPort() { fd_ = BindLoopback(port_); }
    ~RefusingPort() { ::close(fd_); }
    std::string Authority() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback listener whose thread serves connections one after another
// with a function given the connected socket.
class LoopbackListener {
public:
    // serve_ is set before the thread starts. Connections are served one at a time, so a serve
    // function that blocks holds later ones in the backlog of 8.
    explicit LoopbackListener(std::function<void(int)> serve) : serve_(std::move(serve)) {
        fd_ = BindLoopback(port_);
        ::listen(fd_, 8);
        thread_ = std::thread([this] {
            for (;;) {
                int client = ::accept(fd_, nullptr, nullptr);
                // accept fails once the destructor shuts the socket down, which ends the thread.
                if (client < 0) return;
                serve_(client);
                ::close(client);
            }
        });
    }
    // Shutting down wakes the blocked accept so join can return; the descriptor is closed only
    // after join, when the thread no longer uses it.
    ~LoopbackListener() {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }

private:
    std::function<void(int)> serve_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Reads up to the blank line ending a request head.
std::string ReadHead(int fd) {
    // Reads one byte per recv so nothing past the head is consumed; after a CONNECT, the next
    // bytes belong to the tunnel. A close or error returns whatever arrived so far.
    std::string head;
    char c;
    while (head.find("\r\n\r\n") == std::string::npos && ::recv(fd, &c, 1, 0) == 1) head += c;
    return head;
}

// MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE that would end the
// test run.
void SendAll(int fd, const std::string& data) { ::send(fd, data.data(), data.size(), MSG_NOSIGNAL); }

// A forward proxy on loopback: tunnels CONNECT to 127.0.0.1 only (or refuses
// with `refusal`), answers plain requests itself, and records every head.
class LocalProxy {
public:
    // refusal_ is declared before listener_, so it is set before the listener's thread can call
    // Serve.
    explicit LocalProxy(std::string refusal = "") : refusal_(std::move(refusal)), listener_([this](int fd) { Serve(fd); }) {}

    std::string Url(const std::string& credentials = "") const {
        // credentials, when given, are userinfo ending in '@'.
        return "http://" + credentials + "127.0.0.1:" + std::to_string(listener_.port());
    }
    // Appended on the listener's thread; the tests read it only after their client is gone.
    std::vector<std::string> heads;

private:
    void Serve(int client) {
        std::string head = ReadHead(client);
        heads.push_back(head);
        if (head.rfind("CONNECT 127.0.0.1:", 0) != 0) {
            SendAll(client, head.rfind("CONNECT", 0) == 0 || !refusal_.empty()
                                ? "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"
                                : "HTTP/1.1 200 OK\r\nContent-Length: 7\r\nConnection: close\r\n\r\nproxied");
            return;
        }
        if (!refusal_.empty()) {
            SendAll(client, refusal_);
            return;
        }
        // atoi reads the port digits and stops at the space before the protocol.
        int port = std::atoi(head.c_str() + std::strlen("CONNECT 127.0.0.1:"));
        int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (::connect(upstream, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            SendAll(client, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
            ::close(upstream);
            return;
        }
        SendAll(client, "HTTP/1.1 200 Connection established\r\n\r\n");
        pollfd fds[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
        char buffer[16384];
        // Copies whichever side is readable to the other until either side closes or fails.
        // POLLHUP and POLLERR are included so a closed side reaches recv and ends the loop.
        for (bool open = true; open && ::poll(fds, 2, -1) > 0;) {
            for (int i = 0; i < 2 && open; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
                if (n <= 0) open = false;
                else SendAll(fds[1 - i].fd, std::string(buffer, static_cast<size_t>(n)));
            }
        }
        ::close(upstream);
    }

    std::string refusal_;
    LoopbackListener listener_;
};

class RoundTripperTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<httplib::SSLServer>(cert_.cert_file.c_str(), cert_.key_file.c_str());
        ASSERT_TRUE(server_->is_valid());
        // Allows up to 100 requests on a connection, so reuse shows as a single entry in ports_.
        server_->set_keep_alive_max_count(100);
        server_->Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            ports_.insert(req.remote_port);
            res.set_content("hello " + std::to_string(ports_.size()), "text/plain");
        });
        // Answers once two requests are in the server at the same time (or
        // after five seconds alone), telling which happened.
        server_->Get("/meet", [this](const httplib::Request& req, httplib::Response& res) {
            // wait_for releases meet_mutex_ while waiting, which lets the second request in. Two
            // requests at once both see meeting_ at 2 and say "met"; a lone one says "alone" after
            // 5 s. meeting_ never falls, so later calls answer "met" at once.
            std::unique_lock<std::mutex> lock(meet_mutex_);
            ports_.insert(req.remote_port);
            ++meeting_;
            meet_cv_.notify_all();
            bool met = meet_cv_.wait_for(lock, std::chrono::seconds(5), [this] { return meeting_ >= 2; });
            res.set_content(met ? "met" : "alone", "text/plain");
        });
        server_->Get("/zipped", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            // A type the server library never compresses itself.
            res.set_content(Gzip(std::string(5000, 'z')), "application/octet-stream");
        });
        server_->Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                // Fifty writes of 1000 bytes make a 50000-byte chunked body.
                for (int i = 0; i < 50; ++i) sink.write(std::string(1000, 'c').data(), 1000);
                sink.done();
                return true;
            });
        });
        // set_redirect answers 302 with a Location header.
        server_->Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_->Get("/accept", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.has_header("Accept") ? "Accept: " + req.get_header_value("Accept") : "no Accept",
                            "text/plain");
        });
        server_->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 413;  // whose phrase here differs from our own table's
            res.set_header("X-Second", "2");
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // The system chooses the port, on loopback only.
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // A stop() before the server runs is ignored, and TearDown would then
        // wait for it forever; tests that never reach the server are quick.
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    // Trusts the test certificate file alongside the system directory; a null resolver means the
    // system's resolver is used.
    std::unique_ptr<RoundTripper> Client(ProxyEnvironment proxies = {}, Resolver resolve = nullptr) {
        return std::make_unique<HttpsRoundTripper>(TrustSettings{cert_.cert_file, kSystemCertDir}, std::move(proxies),
                                                   resolve ? std::move(resolve) : ResolveWithSystem);
    }
    std::unique_ptr<RoundTripper> ClientTrusting(TrustSettings trust) {
        return std::make_unique<HttpsRoundTripper>(std::move(trust), ProxyEnvironment{});
    }
    Request Get(const std::string& path, const std::string& host = "127.0.0.1") {
        Request r;
        r.url = "https://" + host + ":" + std::to_string(port_) + path;
        return r;
    }

    SelfSigned cert_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::set<int> ports_;  // client ports seen: one per connection
    std::mutex meet_mutex_;
    std::condition_variable meet_cv_;
    int meeting_ = 0;
};

// Five requests show one client port, so the connection is kept between requests.
TEST_F(RoundTripperTest, ReusesOneConnectionForEveryRequest) {
    auto client = Client();
    for (int i = 0; i < 5; ++i) {
        Result r = client->RoundTrip(Get("/hello"));
        ASSERT_TRUE(r.ok()) << r.error.message;
        EXPECT_EQ(r.response->status_code, 200);
        EXPECT_EQ(r.response->reason, "OK");
    }
    EXPECT_EQ(ports_.size(), 1u);
}

// Each /meet waits for a second one, so a client that sent these two one after another would get
// "alone" after five seconds.
TEST_F(RoundTripperTest, RequestsFromSeveralThreadsRunAtOnceAndKeepTheirConnections) {
    auto client = Client();
    std::string bodies[2];
    std::thread threads[2];
    for (int i = 0; i < 2; ++i) {
        threads[i] = std::thread([&, i] {
            Result r = client->RoundTrip(Get("/meet"));
            bodies[i] = r.ok() ? r.response->body : r.error.message;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(bodies[0], "met");
    EXPECT_EQ(bodies[1], "met");
    // Both connections were kept: later requests open no third one.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(client->RoundTrip(Get("/meet")).ok());
    // Two ports come from the concurrent pair, and none from the three requests that follow.
    EXPECT_EQ(ports_.size(), 2u);
    EXPECT_TRUE(client->ConcurrentRequests());
}

// The gzip body must come back inflated with Content-Encoding removed, and the chunked one joined.
// Content-Type must pass through unchanged.
TEST_F(RoundTripperTest, ReturnsBodiesDecodedWhateverTheirFraming) {
    auto client = Client();
    struct Case { const char* path; std::string body; } cases[] = {
        {"/zipped", std::string(5000, 'z')},
        {"/chunked", std::string(50000, 'c')},
    };
    for (const auto& c : cases) {
        Result r = client->RoundTrip(Get(c.path));
        ASSERT_TRUE(r.ok()) << r.error.message;
        EXPECT_EQ(r.response->body, c.body) << c.path;
        EXPECT_EQ(r.response->Header("Content-Encoding"), "") << c.path;
        EXPECT_EQ(r.response->Header("Content-Type"), "application/octet-stream") << c.path;
    }
}

// The 302 is returned as it is. ports_ stays empty because only /hello and /meet record ports, and
// /hello was never requested.
TEST_F(RoundTripperTest, ReturnsRedirectsWithoutFollowingThem) {
    auto client = Client();
    Result r = client->RoundTrip(Get("/moved"));
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_EQ(r.response->status_code, 302);
    EXPECT_EQ(r.response->Header("Location"), "/hello");
    EXPECT_TRUE(ports_.empty());
}

// The echo joins the request's Content-Type and body with '|', so both must arrive intact.
TEST_F(RoundTripperTest, SendsTheBodyAndReturnsTheServersReasonPhrase) {
    auto client = Client();
    Request req = Get("/echo");
    req.method = "POST";
    req.headers = {{"Content-Type", "application/json"}};
    req.body = std::string(3000, 'b');  // large enough that some clients wait for 100-continue
    Result r = client->RoundTrip(req);
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_EQ(r.response->status_code, 413);
    EXPECT_EQ(r.response->reason, "Payload Too Large");
    EXPECT_EQ(r.response->body, "application/json|" + req.body);
    EXPECT_EQ(r.response->Header("X-Second"), "2");
}

// No default Accept is added, and a header given with a lowercase name is still sent.
TEST_F(RoundTripperTest, SendsAnAcceptHeaderOnlyWhenTheRequestHasOne) {
    auto client = Client();
    struct Case {
        Headers headers;
        std::string seen;
    } cases[] = {
        {{}, "no Accept"},
        {{{"Accept", "application/json"}}, "Accept: application/json"},
        {{{"accept", "text/plain"}}, "Accept: text/plain"},
    };
    for (const auto& c : cases) {
        Request req = Get("/accept");
        req.headers = c.headers;
        Result r = client->RoundTrip(req);
        ASSERT_TRUE(r.ok()) << r.error.message;
        EXPECT_EQ(r.response->body, c.seen);
    }
}

TEST_F(RoundTripperTest, TrustsAnchorsFromAHashedDirectory) {
    // Trust is built from an environment whose SSL_CERT_DIR points at the hashed copy of the
    // certificate.
    platform::MapEnvironment env{{"SSL_CERT_DIR", cert_.hashed_dir}};
    Result r = ClientTrusting(TrustFromEnvironment(env))->RoundTrip(Get("/hello"));
    ASSERT_TRUE(r.ok()) << r.error.message;
}

TEST_F(RoundTripperTest, AnUntrustedOrMisnamedCertificateIsACertificateFailure) {
    // An empty file leaves only the system anchors, none of which signed the test certificate;
    // ports_ stays empty because neither request reaches a handler.
    struct Case { TrustSettings trust; const char* host; } cases[] = {
        {{"", kSystemCertDir}, "127.0.0.1"},              // not signed by any anchor
        {{cert_.cert_file, kSystemCertDir}, "localhost"},  // trusted, but made out to 127.0.0.1 only
    };
    for (const auto& c : cases) {
        Result r = ClientTrusting(c.trust)->RoundTrip(Get("/hello", c.host));
        ASSERT_FALSE(r.ok()) << c.host;
        EXPECT_TRUE(r.error.certificate) << r.error.message;
        EXPECT_NE(r.error.message.find("certificate"), std::string::npos) << r.error.message;
    }
    EXPECT_TRUE(ports_.empty());
}

// Each failure must name what went wrong and report how far it got. The cases are refused before
// connecting, reset after a plain request went out, and reset during the TLS handshake. They also
// include an answer three of its 100 bytes long, and a scheme the client does not speak.
TEST_F(RoundTripperTest, FailuresBelowHttpAreClearTransportErrors) {
    // Servers that break off: a reset at once, and an answer cut short.
    LoopbackListener resetting([](int fd) {
        // Linger on with zero time makes close reset the connection rather than end it in order.
        linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        char first[512];
        ::recv(fd, first, sizeof first, 0);  // a request head or a TLS hello
    });
    LoopbackListener cut_short([](int fd) {
        ReadHead(fd);
        // Content-Length promises 100 bytes but only three are sent, leaving the 97 the message
        // names.
        SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc");
    });
    RefusingPort refusing;
    const std::string refused = refusing.Authority();
    // How far each got decides whether the request may be sent again.
    struct Case { std::string url; const char* says; FailedAt failed_at; } cases[] = {
        {"https://" + refused + "/", "127.0.0.1", FailedAt::kRefused},
        {"http://127.0.0.1:" + std::to_string(resetting.port()) + "/", "reset", FailedAt::kBeforeAnswer},
        {"https://127.0.0.1:" + std::to_string(resetting.port()) + "/", "reset", FailedAt::kConnecting},
        {"http://127.0.0.1:" + std::to_string(cut_short.port()) + "/", "97 bytes remaining", FailedAt::kDuringAnswer},
        {"file:///etc/hostname", "file", FailedAt::kUnknown},
    };
    auto client = Client();
    for (const auto& c : cases) {
        Request req;
        req.url = c.url;
        Result r = client->RoundTrip(req);
        ASSERT_FALSE(r.ok()) << c.url;
        EXPECT_FALSE(r.error.certificate) << c.url;
        EXPECT_NE(r.error.message.find(c.says), std::string::npos) << c.url << ": " << r.error.message;
        EXPECT_EQ(r.error.failed_at, c.failed_at) << c.url;
    }
}

// The proxy URL carries percent-encoded credentials, which must arrive as a Basic
// Proxy-Authorization header on the CONNECT.
TEST_F(RoundTripperTest, TunnelsThroughAProxyWithItsCredentials) {
    LocalProxy proxy;
    {
        // The client goes out of scope before heads is read, which closes the tunnel.
        auto client = Client({.https_proxy = proxy.Url("al%40x:s3cret@")});
        for (int i = 0; i < 2; ++i) {
            Result r = client->RoundTrip(Get("/hello"));
            ASSERT_TRUE(r.ok()) << r.error.message;
            // "hello 1" both times means the server saw a single connection, the one the proxy
            // opened upstream.
            EXPECT_EQ(r.response->body, "hello 1");
        }
    }
    ASSERT_EQ(proxy.heads.size(), 1u);  // one tunnel for both requests
    const std::string target = "127.0.0.1:" + std::to_string(port_);
    EXPECT_EQ(proxy.heads[0].rfind("CONNECT " + target + " HTTP/1.1\r\n", 0), 0u) << proxy.heads[0];
    EXPECT_NE(proxy.heads[0].find("Proxy-Authorization: Basic YWxAeDpzM2NyZXQ=\r\n"), std::string::npos)
        << proxy.heads[0];
}

TEST_F(RoundTripperTest, SendsPlainHttpToTheProxyItself) {
    LocalProxy proxy;
    Request req;
    // Nothing needs to answer on port 9, because the proxy replies to plain requests itself. The
    // request line must carry the absolute URL, query included.
    req.url = "http://127.0.0.1:9/plain?x=1";
    {
        Result r = Client({.http_proxy = proxy.Url()})->RoundTrip(req);
        ASSERT_TRUE(r.ok()) << r.error.message;
        EXPECT_EQ(r.response->body, "proxied");
    }
    ASSERT_EQ(proxy.heads.size(), 1u);
    EXPECT_EQ(proxy.heads[0].rfind("GET http://127.0.0.1:9/plain?x=1 HTTP/1.1\r\n", 0), 0u) << proxy.heads[0];
}

TEST_F(RoundTripperTest, BypassesTheProxyForNoProxyHosts) {
    LocalProxy proxy;
    // A wildcard, the exact host, and a list whose address block covers the host each bypass the
    // proxy, which then sees no head.
    for (const char* no_proxy : {"*", "127.0.0.1", "example.com, 127.0.0.0/8"}) {
        Result r = Client({.https_proxy = proxy.Url(), .no_proxy = no_proxy})->RoundTrip(Get("/hello"));
        ASSERT_TRUE(r.ok()) << no_proxy << ": " << r.error.message;
    }
    EXPECT_TRUE(proxy.heads.empty());
}

TEST_F(RoundTripperTest, ABadOrRefusingProxyIsAClearError) {
    LocalProxy refusing("HTTP/1.1 407 Proxy Authentication Required\r\nContent-Length: 0\r\n\r\n");
    RefusingPort nothing_there;
    // The cases are a proxy that answers 407, a proxy URL that does not parse, and a proxy port
    // that refuses. ports_ staying empty shows that none of them went to the server directly.
    struct Case { std::string proxy; const char* says; } cases[] = {
        {refusing.Url(), "407"},
        {"http://[bad", "proxy"},
        {"http://" + nothing_there.Authority(), "127.0.0.1"},
    };
    for (const auto& c : cases) {
        Result r = Client({.https_proxy = c.proxy})->RoundTrip(Get("/hello"));
        ASSERT_FALSE(r.ok()) << c.proxy;
        EXPECT_NE(r.error.message.find(c.says), std::string::npos) << c.proxy << ": " << r.error.message;
    }
    EXPECT_TRUE(ports_.empty());
}

// Each request breaks a rule the client checks before connecting. The error must name the rule,
// say nothing was sent, and report kConnecting, a stage MayRetry never retries.
TEST_F(RoundTripperTest, ARequestThePolicyRefusesSendsNothing) {
    std::atomic<int> connections{0};
    LoopbackListener plain([&connections](int fd) {
        ++connections;
        ReadHead(fd);
        SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    });
    const std::string http = "http://127.0.0.1:" + std::to_string(plain.port()) + "/v1";
    struct Case {
        Request request;
        const char* says;
    } cases[] = {
        // A token a token endpoint's answer smuggled a header into.
        {{"GET", Get("/hello").url, {{"Authorization", "Bearer abc\r\nX-Injected: 1"}}, ""}, "line break"},
        {{"GET", Get("/hello").url, {{"X-Correlation-ID", std::string("a\0b", 3)}}, ""}, "NUL"},
        {{"GET", Get("/hello\r\nX-Injected: 1").url, {}, ""}, "control character"},
        {{"GET", http, {{"Authorization", "Bearer abc"}}, ""}, "Refusing to send credentials to http://127.0.0.1:"},
        {{"POST", http, {{"X-Auth-User-Token", "Bearer abc"}}, "grant_type=x"}, "https:// addresses only"},
    };
    // The NUL case keeps its NUL by passing the length to std::string, and the path case puts CR
    // LF into the URL itself.
    auto client = Client();
    for (const auto& c : cases) {
        Result r = client->RoundTrip(c.request);
        ASSERT_FALSE(r.ok()) << c.request.url;
        EXPECT_NE(r.error.message.find(c.says), std::string::npos) << r.error.message;
        EXPECT_NE(r.error.message.find("Nothing was sent."), std::string::npos) << r.error.message;
        EXPECT_EQ(r.error.failed_at, FailedAt::kConnecting) << r.error.message;
    }
    EXPECT_TRUE(ports_.empty());
    EXPECT_EQ(connections.load(), 0);
    // Without a credential, plain HTTP is still spoken.
    Request plainRequest;
    // The same plain URL without a credential is sent, which shows the listener was reachable all
    // along.
    plainRequest.url = http;
    Result r = client->RoundTrip(plainRequest);
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_EQ(connections.load(), 1);
}

// The certificate's common name is localhost but its only alternative name is the address. The
// request by name must therefore fail, while the request by address succeeds.
TEST(HttpsRoundTripper, TheHostNameIsCheckedAgainstAlternativeNamesOnly) {
    // Made out to the address alone, with the name only in its common name.
    SelfSigned cert("localhost");
    httplib::SSLServer server(cert.cert_file.c_str(), cert.key_file.c_str());
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    // One request a connection: stopping need not wait out a kept-alive one.
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    HttpsRoundTripper client(TrustSettings{cert.cert_file, kSystemCertDir}, {});
    Request byName, byAddress;
    byName.url = "https://localhost:" + std::to_string(port) + "/hello";
    byAddress.url = "https://127.0.0.1:" + std::to_string(port) + "/hello";
    Result named = client.RoundTrip(byName);
    Result addressed = client.RoundTrip(byAddress);
    server.stop();
    thread.join();

    ASSERT_FALSE(named.ok());
    EXPECT_TRUE(named.error.certificate) << named.error.message;
    EXPECT_EQ(named.error.message, "SSL: no alternative certificate subject name matches target host name 'localhost'");
    ASSERT_TRUE(addressed.ok()) << addressed.error.message;
    EXPECT_EQ(addressed.response->body, "hi");
}

// Holds each connection without a word beyond `says` (sent once the request
// head is in) until the client closes it.
std::function<void(int)> Silent(std::string says = "") {
    // After the optional words, recv drains the connection until the client closes or the read
    // fails.
    return [says](int fd) {
        if (!says.empty()) {
            ReadHead(fd);
            SendAll(fd, says);
        }
        char c;
        while (::recv(fd, &c, 1, 0) > 0) {
        }
    };
}

// A loopback port whose listener never accepts and whose queue is full, so a
// new connection to it is neither accepted nor refused.
class UnansweredPort {
public:
    UnansweredPort() {
        // Backlog 0 and one filler connection that is never accepted occupy the queue before any
        // test connects.
        fd_ = BindLoopback(port_);
        ::listen(fd_, 0);
        filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        ::connect(filler_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    ~UnansweredPort() {
        ::close(filler_);
        ::close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1, filler_ = -1, port_ = 0;
};

// Both limits are 200 ms, which keeps the cases short. A silent plain server and a silent TLS
// handshake both count as lost before the answer. A body stalled after 3 of its 10 bytes counts as
// lost during it. A connect that is never answered counts as before the answer.
TEST(HttpsRoundTripper, AServerThatFallsSilentIsATimeOutThatSaysHowFarItGot) {
    LoopbackListener silent(Silent());
    LoopbackListener stalls(Silent("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"));
    UnansweredPort unanswered;
    const std::string quiet = "127.0.0.1:" + std::to_string(silent.port());
    const std::string idle = "Operation timed out: nothing received for 200 ms (PELNAR_HTTP_TIMEOUT sets the limit)";
    // Each is retried as a connection lost before or during the answer.
    struct Case { std::string url; std::string says; FailedAt failed_at; } cases[] = {
        {"http://" + quiet + "/", idle, FailedAt::kBeforeAnswer},
        {"http://127.0.0.1:" + std::to_string(stalls.port()) + "/", idle, FailedAt::kDuringAnswer},
        {"https://" + quiet + "/", "TLS connect error with 127.0.0.1: " + idle, FailedAt::kBeforeAnswer},
        {"https://127.0.0.1:" + std::to_string(unanswered.port()) + "/",
         "Failed to connect to 127.0.0.1 port " + std::to_string(unanswered.port()) + " after 200 ms: Timeout was reached (PELNAR_HTTP_TIMEOUT sets the limit)",
         FailedAt::kBeforeAnswer},
    };
    HttpsRoundTripper client(TrustSettings{"", kSystemCertDir}, {}, ResolveWithSystem,
                             Timeouts{std::chrono::milliseconds(200), std::chrono::milliseconds(200)});
    for (const auto& c : cases) {
        Request req;
        req.url = c.url;
        Result r = client.RoundTrip(req);
        ASSERT_FALSE(r.ok()) << c.url;
        EXPECT_EQ(r.error.message, c.says) << c.url;
        EXPECT_EQ(r.error.failed_at, c.failed_at) << c.url;
    }
}

TEST(HttpsRoundTripper, ANameThatDoesNotResolveIsAClearError) {
    // The resolver returns no address and a message, which the client reports verbatim; through a
    // proxy, it is the proxy's host that fails to resolve.
    Resolver nothing = [](const std::string&, int) { return Resolution{{}, "Could not resolve host: api.example"}; };
    HttpsRoundTripper client(TrustSettings{"", kSystemCertDir}, {}, nothing);
    Request req;
    req.url = "https://api.example/v1";
    Result r = client.RoundTrip(req);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.message, "Could not resolve host: api.example");

    HttpsRoundTripper proxied(TrustSettings{"", kSystemCertDir}, {.https_proxy = "http://proxy.example:3128"}, nothing);
    r = proxied.RoundTrip(req);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.message, "Could not resolve proxy: proxy.example");
}

}  // namespace
}  // namespace transport
