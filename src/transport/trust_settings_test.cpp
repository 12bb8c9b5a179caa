#include "transport/trust_settings.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace transport
