#include "transport/curl_round_tripper.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

namespace transport {
namespace {

namespace fs = std::filesystem;

// In every case the system directory ends the list: a user directory is put before it with a colon
// and not repeated when it already is the system one, and an SSL_CERT_FILE equal to the bundle
// inside the system directory is dropped.
TEST(TrustFromEnvironment, AddsTheUsersAnchorsToTheSystemDirectory) {
    struct Case { const char* file; const char* dir; TrustSettings want; };
    const Case cases[] = {
        {"", "", {"", "/etc/ssl/certs"}},
        {"/tmp/my.pem", "", {"/tmp/my.pem", "/etc/ssl/certs"}},
        {"", "/opt/certs", {"", "/opt/certs:/etc/ssl/certs"}},
        {"", "/etc/ssl/certs", {"", "/etc/ssl/certs"}},
        {"/etc/ssl/certs/ca-certificates.crt", "", {"", "/etc/ssl/certs"}},
    };
    for (const auto& c : cases) {
        platform::MapEnvironment env{{"SSL_CERT_FILE", c.file}, {"SSL_CERT_DIR", c.dir}};
        EXPECT_EQ(TrustFromEnvironment(env), c.want) << c.file << " | " << c.dir;
    }
}

// Produces a gzip stream in one pass, so the server can send a body that the client must decode
// itself.
std::string Gzip(const std::string& text) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of a zlib
    // one.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // compressBound covers the zlib format only; the extra 32 bytes leave room for the larger gzip
    // framing, so one Z_FINISH call completes the stream.
    std::string out(compressBound(text.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A throwaway self-signed certificate for 127.0.0.1, written as PEM files,
// plus a hashed directory holding it as OpenSSL's directory lookup expects.
struct SelfSigned {
    fs::path dir;
    std::string cert_file, key_file, hashed_dir;

    SelfSigned() {
        char pattern[] = "/tmp/qm-transport-XXXXXX";
        // mkdtemp fills in the XXXXXX of the local array and returns it, so the path is copied
        // into dir while the array still exists.
        dir = ::mkdtemp(pattern);
        cert_file = (dir / "cert.pem").string();
        key_file = (dir / "key.pem").string();
        hashed_dir = (dir / "hashed").string();
        fs::create_directory(hashed_dir);

        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* x = X509_new();
        // Version numbers count from zero, so 2 makes an X.509 v3 certificate, which the
        // subjectAltName extension needs.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        // Valid from an hour ago to a day ahead, so a clock slightly behind still sees it as
        // valid.
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
        X509_set_pubkey(x, key);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        // The address goes in a subjectAltName IP entry because clients match the host against
        // alternative names.
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(x, san, -1);
        X509_EXTENSION_free(san);
        X509_sign(x, key, EVP_sha256());

        FILE* f = std::fopen(cert_file.c_str(), "w");
        PEM_write_X509(f, x);
        std::fclose(f);
        // Directory lookup finds anchors by the subject-name hash as eight hex digits plus ".0";
        // 16 bytes hold those ten characters and the terminator.
        char hashed[16];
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

class LocalHttpsServer : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<httplib::SSLServer>(cert_.cert_file.c_str(), cert_.key_file.c_str());
        ASSERT_TRUE(server_->is_valid());
        // Lets one connection carry many requests, so the server does not close it between a
        // test's requests.
        server_->set_keep_alive_max_count(100);
        server_->Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            // Each distinct client port marks a distinct TCP connection.
            ports_.insert(req.remote_port);
            res.set_content("hello " + std::to_string(ports_.size()), "text/plain");
        });
        server_->Get("/zipped", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            // A type the server library never compresses itself.
            res.set_content(Gzip(std::string(5000, 'z')), "application/octet-stream");
        });
        server_->Get("/accept", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.has_header("Accept") ? "Accept: " + req.get_header_value("Accept") : "no Accept",
                            "text/plain");
        });
        server_->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 413;  // whose phrase here differs from our own table's
            res.set_header("X-Second", "2");
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // Binding first fixes the port that Get builds URLs from; listen_after_bind blocks, so it
        // runs on its own thread.
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    void TearDown() override {
        // stop must come before join, since the listening thread returns only once the server
        // stops.
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    Request Get(const std::string& path) {
        Request r;
        r.url = "https://127.0.0.1:" + std::to_string(port_) + path;
        return r;
    }

    SelfSigned cert_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::set<int> ports_;  // client ports seen: one per connection
};

TEST_F(LocalHttpsServer, ReusesOneConnectionForEveryRequest) {
    CurlRoundTripper client(TrustSettings{cert_.cert_file, kSystemCertDir});
    for (int i = 0; i < 5; ++i) {
        Result r = client.RoundTrip(Get("/hello"));
        ASSERT_TRUE(r.ok()) << r.error.message;
        EXPECT_EQ(r.response->status_code, 200);
        EXPECT_EQ(r.response->reason, "OK");
    }
    // One port across five requests means a single kept-alive connection was reused.
    EXPECT_EQ(ports_.size(), 1u);
}

TEST_F(LocalHttpsServer, DecodesGzipBodies) {
    CurlRoundTripper client(TrustSettings{cert_.cert_file, kSystemCertDir});
    Result r = client.RoundTrip(Get("/zipped"));
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_EQ(r.response->body, std::string(5000, 'z'));
    // The client removes Content-Encoding once it has decoded the body, while Content-Type passes
    // through unchanged.
    EXPECT_EQ(r.response->Header("Content-Encoding"), "");
    EXPECT_EQ(r.response->Header("Content-Type"), "application/octet-stream");
}

TEST_F(LocalHttpsServer, SendsTheBodyAndReturnsTheServersReasonPhrase) {
    CurlRoundTripper client(TrustSettings{cert_.cert_file, kSystemCertDir});
    Request req = Get("/echo");
    req.method = "POST";
    req.headers = {{"Content-Type", "application/json"}};
    req.body = std::string(3000, 'b');  // large enough for curl to want 100-continue
    Result r = client.RoundTrip(req);
    ASSERT_TRUE(r.ok()) << r.error.message;
    // The status and reason come from the server's status line; the echoed text shows that both
    // the Content-Type header and the full body arrived.
    EXPECT_EQ(r.response->status_code, 413);
    EXPECT_EQ(r.response->reason, "Payload Too Large");
    EXPECT_EQ(r.response->body, "application/json|" + req.body);
    EXPECT_EQ(r.response->Header("X-Second"), "2");
}

TEST_F(LocalHttpsServer, SendsAnAcceptHeaderOnlyWhenTheRequestHasOne) {
    CurlRoundTripper client(TrustSettings{cert_.cert_file, kSystemCertDir});
    // An empty list must reach the server with no Accept at all; a lower-case name still arrives
    // as Accept, because the server reads header names without regard to case.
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
        Result r = client.RoundTrip(req);
        ASSERT_TRUE(r.ok()) << r.error.message;
        EXPECT_EQ(r.response->body, c.seen);
    }
}

TEST_F(LocalHttpsServer, TrustsAnchorsFromAHashedDirectory) {
    // Only SSL_CERT_DIR is set, naming the hashed copy, so trust comes from directory lookup
    // alone.
    platform::MapEnvironment env{{"SSL_CERT_DIR", cert_.hashed_dir}};
    CurlRoundTripper client(env);
    Result r = client.RoundTrip(Get("/hello"));
    ASSERT_TRUE(r.ok()) << r.error.message;
}

TEST_F(LocalHttpsServer, AnUntrustedCertificateIsACertificateFailure) {
    platform::MapEnvironment env;  // no SSL_CERT_FILE: only the system store
    CurlRoundTripper client(env);
    Result r = client.RoundTrip(Get("/hello"));
    // The handshake fails on the unknown certificate, so no request reaches a handler and no port
    // is recorded.
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error.certificate);
    EXPECT_FALSE(r.error.message.empty());
    EXPECT_TRUE(ports_.empty());
}

TEST(CurlRoundTripper, ARefusedConnectionIsAPlainTransportError) {
    // A port that was just free: bind, note it, close.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // sin_port stays zero from value-initialization, so bind takes any free port, which
    // getsockname then reports.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    ::close(fd);
    CurlRoundTripper client(TrustSettings{"", kSystemCertDir});
    Request req;
    req.url = "https://127.0.0.1:" + std::to_string(port) + "/";
    Result r = client.RoundTrip(req);
    ASSERT_FALSE(r.ok());
    // A refused connection is not a certificate failure, and its message names the host that was
    // tried.
    EXPECT_FALSE(r.error.certificate);
    EXPECT_NE(r.error.message.find("127.0.0.1"), std::string::npos) << r.error.message;
}

TEST(CurlRoundTripper, RefusesSchemesOtherThanHttp) {
    CurlRoundTripper client(TrustSettings{"", kSystemCertDir});
    Request req;
    req.url = "file:///etc/hostname";
    Result r = client.RoundTrip(req);
    ASSERT_FALSE(r.ok());
    EXPECT_FALSE(r.error.message.empty());
}

}  // namespace
}  // namespace transport
