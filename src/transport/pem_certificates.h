#pragma once
// The certificates of a PEM bundle (SSL_CERT_FILE, the files of SSL_CERT_DIR)
// for a TLS library that takes them one DER blob at a time.
#include <string>
#include <string_view>
#include <vector>

namespace transport {

// The DER bytes of each "CERTIFICATE" block, in order; text around the
// blocks, other kinds of block and blocks that do not decode are skipped.
std::vector<std::string> CertificatesInPem(std::string_view text);

}  // namespace transport
