#include "transport/trust_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace transport {
namespace {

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

TEST(BundleWhenFolderHasNoHashes, FallsBackToTheFirstBundleOnlyWithoutHashedNames) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/qm-trust-XXXXXX";
    const fs::path root = ::mkdtemp(pattern);
    fs::create_directories(root / "hashed");
    fs::create_directories(root / "plain");
    std::ofstream(root / "hashed" / "9d66eef0.0") << "x";
    std::ofstream(root / "plain" / "ca-bundle.crt") << "x";
    const std::string bundle = (root / "plain" / "ca-bundle.crt").string();
    const std::vector<std::string> bundles = {(root / "missing.pem").string(), bundle};
    struct Case { fs::path dir; std::string want; } cases[] = {
        {root / "hashed", ""},
        {root / "plain", bundle},
        {root / "absent", bundle},
    };
    for (const auto& c : cases) EXPECT_EQ(BundleWhenFolderHasNoHashes(c.dir.string(), bundles), c.want) << c.dir;
    EXPECT_EQ(BundleWhenFolderHasNoHashes((root / "plain").string(), {}), "");
    fs::remove_all(root);
}

}  // namespace
}  // namespace transport
