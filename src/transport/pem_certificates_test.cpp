#include "transport/pem_certificates.h"

#include <gtest/gtest.h>

namespace transport {
namespace {

TEST(CertificatesInPem, TakesEachCertificateBlockAndNothingElse) {
    const std::string bundle =
        "# a comment before the first block\n"
        "-----BEGIN CERTIFICATE-----\r\nZmly\r\nc3Q=\r\n-----END CERTIFICATE-----\r\n"
        "-----BEGIN PRIVATE KEY-----\nc2VjcmV0\n-----END PRIVATE KEY-----\n"
        "-----BEGIN CERTIFICATE-----\n!!not base64!!\n-----END CERTIFICATE-----\n"
        "text between\n"
        "-----BEGIN CERTIFICATE-----\nc2Vjb25k\n-----END CERTIFICATE-----\n"
        "-----BEGIN CERTIFICATE-----\ndGhpcmQ=\n";  // cut short
    EXPECT_EQ(CertificatesInPem(bundle), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(CertificatesInPem("").empty());
    EXPECT_TRUE(CertificatesInPem("not a bundle at all").empty());
}

}  // namespace
}  // namespace transport
