#pragma once
// The real HTTPS transport over libcurl. One instance keeps one connection
// cache, so every request of a run to the same host reuses one TLS
// connection; share one instance between all the services of a run.
#include <mutex>
#include <string>

#include "platform/environment.h"
#include "transport/http.h"

typedef void CURL;

namespace transport {

// The system trust store, read through its hashed directory: OpenSSL then
// loads only the certificates a handshake needs instead of the whole bundle.
inline constexpr const char* kSystemCertDir = "/etc/ssl/certs";
// The same anchors as one bundle; naming it in SSL_CERT_FILE adds nothing
// but the cost of parsing every certificate in it.
inline constexpr const char* kSystemCertBundle = "/etc/ssl/certs/ca-certificates.crt";

// Where certificates are trusted from. `ca_file` is a PEM bundle (may be
// empty); `ca_path` is one or more hashed directories separated by ":".
struct TrustSettings {
    std::string ca_file;
    std::string ca_path;

    bool operator==(const TrustSettings&) const = default;
};

// The system directory, plus SSL_CERT_FILE as a bundle and SSL_CERT_DIR as
// further directories when they are set, as other tools on this platform do.
// SSL_CERT_FILE naming the system bundle itself is left to the directory.
TrustSettings TrustFromEnvironment(const platform::Environment& env);

class CurlRoundTripper final : public RoundTripper {
public:
    // libcurl's global state is set up by the first instance, so command
    // lines that never build a client never touch it.
    explicit CurlRoundTripper(const platform::Environment& env);
    explicit CurlRoundTripper(TrustSettings trust);
    ~CurlRoundTripper() override;
    CurlRoundTripper(const CurlRoundTripper&) = delete;
    CurlRoundTripper& operator=(const CurlRoundTripper&) = delete;

    // Certificates are always verified; proxies come from the environment
    // (HTTPS_PROXY, NO_PROXY) as libcurl reads them; gzip bodies arrive
    // decoded; redirects are returned to the caller, not followed. No time-out.
    Result RoundTrip(const Request& request) override;

    const TrustSettings& trust() const { return trust_; }

private:
    TrustSettings trust_;
    CURL* handle_ = nullptr;
    std::mutex mutex_;  // one easy handle serves one request at a time
};

}  // namespace transport
