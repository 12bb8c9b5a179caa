#pragma once
// The TLS layer of a connection, behind one small interface: OpenSSL on
// Linux (openssl_tls_client.cpp), the system's own TLS on Windows
// (schannel_tls_client.cpp). Both verify the peer's chain and host name and
// word their failures alike, so users and tests see the same texts.
//
//   std::string error;
//   auto tls = NewTlsClient(trust, error);
//   TlsFailure failure;
//   auto secure = tls->Connect(socket, "api.example.com", failure);
#include <memory>
#include <string>

#include "transport/byte_stream.h"
#include "transport/trust_settings.h"

namespace transport {

struct TlsFailure {
    std::string message;
    bool certificate = false;  // the peer's certificate did not verify
};

// Certificate problems are worded as OpenSSL words them, since the Linux
// build's texts were there first.
inline constexpr const char* kCertificateProblem = "SSL certificate problem: ";
inline std::string HostMismatchText(const std::string& host) {
    return "SSL: no alternative certificate subject name matches target host name '" + host + "'";
}
inline std::string TlsConnectErrorText(const std::string& host, const std::string& reason) {
    return "TLS connect error with " + host + ": " + reason;
}

// The TLS library set up once per run with its trust anchors; shared by
// every connection of the run, from several threads at once.
class TlsClient {
public:
    virtual ~TlsClient() = default;
    // A TLS 1.2 or later layer over `below`, which it then owns, once the
    // handshake is done, the peer's certificate chain verified against the
    // anchors and `host` (a name or an address literal) matched against the
    // certificate. Nothing, with `failure` set, otherwise; `below` then stays
    // the caller's, so what the socket knows of the failure can be asked.
    virtual std::unique_ptr<ByteStream> Connect(std::unique_ptr<ByteStream>& below, const std::string& host,
                                                TlsFailure& failure) = 0;
};

// The platform's TLS with the anchors of `trust` besides the system's.
// Nothing, with `error` set, when the anchor file cannot be used.
std::unique_ptr<TlsClient> NewTlsClient(const TrustSettings& trust, std::string& error);

}  // namespace transport
