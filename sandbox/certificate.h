#pragma once
// The sandbox's self-signed TLS certificate for 127.0.0.1 and localhost:
// created in the sandbox folder on first start and reused afterwards.
#include <string>

namespace sandbox {

struct CertificatePaths {
    std::string certificate;  // PEM, readable by clients (SSL_CERT_FILE)
    std::string private_key;  // PEM, mode 0600
};

// Loads cert.pem and key.pem from `dir` when both exist and belong together,
// otherwise creates a new EC P-256 key and a certificate valid for ten years
// with the subject alternative names IP:127.0.0.1 and DNS:localhost.
bool EnsureCertificate(const std::string& dir, CertificatePaths& paths, std::string& error);

}  // namespace sandbox
