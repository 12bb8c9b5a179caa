// The sandbox over real HTTPS on loopback: certificate, a dropped
// connection, and state that survives a restart or is refused when corrupt.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sandbox/certificate.h"
#include "sandbox/https_server.h"
#include "sandbox/sandbox_app.h"
#include "sandbox/serve_options.h"
#include "sandbox/state_store.h"

namespace sandbox {
namespace {

namespace fs = std::filesystem;

// Creates a new directory under the system temp folder for one test, and removes it with all its
// contents when the test ends.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer;
        // path_ then holds the directory it created.
        std::string pattern = (fs::temp_directory_path() / "qm-sandbox-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(HttpsServerTest, ServesOverTlsAndDropsTheConnectionWhenAsked) {
    TempDir dir;
    CertificatePaths cert;
    std::string error;
    ASSERT_TRUE(EnsureCertificate(dir.path(), cert, error)) << error;
    // The private key file must give the group no permissions at all.
    EXPECT_EQ(fs::status(cert.private_key).permissions() & fs::perms::group_all, fs::perms::none);
    StateStore store;
    ASSERT_TRUE(store.Open(error));
    SandboxApp app(store, "admin");
    HttpsServer server(app);
    ASSERT_TRUE(server.Bind(cert, 0, error)) << error;
    // Serve blocks until Stop, so it runs on its own thread while the client below talks to it.
    std::thread serving([&] { server.Serve(); });

    httplib::SSLClient client("127.0.0.1", server.port());
    client.set_ca_cert_path(cert.certificate.c_str());
    // Only the freshly generated certificate is trusted, so a successful request also shows that
    // the server presents that certificate.
    client.enable_server_certificate_verification(true);
    auto health = client.Get("/_sandbox/health");
    ASSERT_TRUE(health) << httplib::to_string(health.error());
    EXPECT_EQ(health->status, 200);

    // A client that accepts gzip gets it, unless compression is off.
    client.set_decompress(false);
    // Client decompression is off, so the Content-Encoding header and the raw body show what the
    // server sent. Compression is switched on the live server between the two requests.
    for (bool compress : {true, false}) {
        server.SetCompression(compress);
        auto regions = client.Get("/v1/regions?version=2019-10-22", {{"Accept-Encoding", "gzip"}});
        ASSERT_TRUE(regions);
        EXPECT_EQ(regions->get_header_value("Content-Encoding"), compress ? "gzip" : "") << compress;
        if (!compress) {
            // Without compression, the body is the JSON text itself and starts with '{'.
            EXPECT_EQ(regions->body.front(), '{');
        }
    }

    // Registers a fault that closes connections for /v1/regions; the admin token header is
    // required.
    auto fault = client.Post("/_sandbox/faults", {{"X-Sandbox-Admin-Token", "admin"}},
                             R"({"kind":"close","path":"/v1/regions"})", "application/json");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->status, 201);
    auto dropped = client.Get("/v1/regions?version=2019-10-22");
    // Passes if the request failed outright or the answer was cut short; only a full 200 answer
    // longer than 40 bytes counts as not dropped.
    EXPECT_FALSE(dropped && dropped->status == 200 && dropped->body.size() > 40);

    HttpsServer second(app);
    // A second server cannot bind the port the first still holds, and its message says the port is
    // in use.
    EXPECT_FALSE(second.Bind(cert, server.port(), error));
    EXPECT_NE(error.find("in use"), std::string::npos);

    server.Stop();
    // Stop makes Serve return, so the join ends.
    serving.join();

    CertificatePaths again;
    // A second EnsureCertificate on the same directory keeps the existing certificate, so both
    // files read the same.
    ASSERT_TRUE(EnsureCertificate(dir.path(), again, error));
    std::ifstream a(cert.certificate), b(again.certificate);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST(StateStoreTest, StateSurvivesARestartAndACorruptFileIsRefused) {
    TempDir dir;
    const std::string path = dir.path() + "/state.json";
    std::string error;
    {
        // The inner scope ends the first store and app before the same file is opened again.
        StateStore store(path);
        ASSERT_TRUE(store.Open(error)) << error;
        SandboxApp app(store, "admin");
        ApiResponse r = app.Handle(MakeRequest("POST", "/_sandbox/preload", R"({"instances":[{"name":"kept"}]})",
                                               {{"X-Sandbox-Admin-Token", "admin"}}));
        ASSERT_EQ(r.status, 201) << r.body;
    }
    StateStore reopened(path);
    ASSERT_TRUE(reopened.Open(error)) << error;
    EXPECT_EQ(reopened.Read([](const nlohmann::json& s) { return s["instances"][0]["name"].get<std::string>(); }),
              "kept");

    // Truncated JSON must be refused with a parse message.
    std::ofstream(path) << "{\"version\": 1, \"instances\": [";
    StateStore corrupt(path);
    EXPECT_FALSE(corrupt.Open(error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos);
    // Valid JSON that is not an object must be refused as not a state file.
    std::ofstream(path) << "[]";
    EXPECT_FALSE(corrupt.Open(error));
    EXPECT_NE(error.find("not a sandbox state file"), std::string::npos);
}

TEST(ServeOptionsTest, ParsesTheServeCommandLine) {
    ServeOptions o;
    std::string error;
    EXPECT_TRUE(o.compress);
    // Both the separate-value form and the --name=value form are accepted.
    ASSERT_TRUE(ParseServeOptions({"serve", "--port", "8443", "--state=s.json", "--dir", "d", "--no-compression"}, o,
                                  error)) << error;
    EXPECT_FALSE(o.compress);
    EXPECT_EQ(o.port, 8443);
    EXPECT_EQ(o.state_file, "s.json");
    EXPECT_EQ(o.dir, "d");
    // Each list must fail with a message: no arguments, another command, --port with no value, a
    // port above 65535, a port that is not a number, an unknown option, and an empty state path.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{}, {"run"}, {"serve", "--port"}, {"serve", "--port", "70000"},
          {"serve", "--port", "x"}, {"serve", "--bogus"}, {"serve", "--state", ""}}) {
        ServeOptions ignored;
        EXPECT_FALSE(ParseServeOptions(bad, ignored, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace sandbox
