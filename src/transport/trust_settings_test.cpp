/*
 * Tests the trust settings helpers against tables of inputs, and the bundle fallback against a
 * temporary folder tree with one hashed folder and one plain one.
 */
#include "transport/trust_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace transport {
namespace {

TEST(TrustFromEnvironment, AddsTheUsersAnchorsToTheSystemDirectory) {
    struct Case { const char* file; const char* dir; TrustSettings want; };
#ifdef _WIN32
    // The system's anchors are the certificate store, trusted besides these.
    const Case cases[] = {
        {"", "", {"", ""}},
        {"C:\\certs\\my.pem", "", {"C:\\certs\\my.pem", ""}},
        {"", "C:\\certs;D:\\more", {"", "C:\\certs;D:\\more"}},
    };
#else
    // The last two rows check that the system folder is not listed twice and that naming the
    // system bundle empties ca_file.
    const Case cases[] = {
        {"", "", {"", "/etc/ssl/certs"}},
        {"/tmp/my.pem", "", {"/tmp/my.pem", "/etc/ssl/certs"}},
        {"", "/opt/certs", {"", "/opt/certs:/etc/ssl/certs"}},
        {"", "/etc/ssl/certs", {"", "/etc/ssl/certs"}},
        {"/etc/ssl/certs/ca-certificates.crt", "", {"", "/etc/ssl/certs"}},
    };
#endif
    for (const auto& c : cases) {
        platform::MapEnvironment env{{"SSL_CERT_FILE", c.file}, {"SSL_CERT_DIR", c.dir}};
        EXPECT_EQ(TrustFromEnvironment(env), c.want) << c.file << " | " << c.dir;
    }
}

TEST(CertDirs, SplitsTheFoldersAndDropsEmptyOnes) {
    // Building the paths from the separator keeps the same cases valid on both platforms.
    const std::string sep(1, kCertDirSeparator);
    struct Case { std::string path; std::vector<std::string> want; } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a" + sep + "b", {"a", "b"}},
        {sep + "a" + sep + sep + "b" + sep, {"a", "b"}},
        {sep, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CertDirs({"", c.path}), c.want) << c.path;
}

TEST(IsHashedCertName, TakesASubjectHashAndANumber) {
    // Only eight hex digits, a dot and a digit in the tenth place decide, so ".12" and ".1x" both
    // pass and letter case does not matter.
    for (const char* name : {"9d66eef0.0", "ABCDEF01.12", "9d66eef0.1x"}) EXPECT_TRUE(IsHashedCertName(name)) << name;
    for (const char* name : {"", "9d66eef0", "9d66eef0.", "9d66eef0.r0", "9d66eef.0", "9d66eefg.0", "ca-bundle.crt"}) {
        EXPECT_FALSE(IsHashedCertName(name)) << name;
    }
}

#ifndef _WIN32
TEST(BundleWhenFolderHasNoHashes, FallsBackToTheFirstBundleOnlyWithoutHashedNames) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/qm-trust-XXXXXX";
    const fs::path root = ::mkdtemp(pattern);
    fs::create_directories(root / "hashed");
    fs::create_directories(root / "plain");
    std::ofstream(root / "hashed" / "9d66eef0.0") << "x";
    std::ofstream(root / "plain" / "ca-bundle.crt") << "x";
    const std::string bundle = (root / "plain" / "ca-bundle.crt").string();
    // The missing file comes first, so the cases also show that a bundle which cannot be read is
    // passed over.
    const std::vector<std::string> bundles = {(root / "missing.pem").string(), bundle};
    // The absent folder cannot be opened, so it falls back to the bundle just like the plain one.
    struct Case { fs::path dir; std::string want; } cases[] = {
        {root / "hashed", ""},
        {root / "plain", bundle},
        {root / "absent", bundle},
    };
    for (const auto& c : cases) EXPECT_EQ(BundleWhenFolderHasNoHashes(c.dir.string(), bundles), c.want) << c.dir;
    // With no bundles to choose from, the answer is empty even for a folder without hashed names.
    EXPECT_EQ(BundleWhenFolderHasNoHashes((root / "plain").string(), {}), "");
    fs::remove_all(root);
}
#endif

}  // namespace
}  // namespace transport
