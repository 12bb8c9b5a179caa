#pragma once
// The real HTTP transport: HTTP/1.1 over TCP and OpenSSL. One instance keeps
// the idle connections of each host (and proxy), so every request of a run to
// the same host reuses a TLS connection; share one instance between all the
// services of a run. Requests from several threads run side by side, each on
// a connection of its own (one idle connection per thread that had one).
//
//   HttpsRoundTripper http(platform::ProcessEnv());
//   Result r = http.RoundTrip(request);
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "transport/connection.h"
#include "transport/http.h"
#include "transport/proxy_settings.h"
#include "transport/trust_settings.h"

namespace transport {

class HttpsRoundTripper final : public RoundTripper {
public:
    // Trust and proxies from the environment (SSL_CERT_FILE, SSL_CERT_DIR,
    // https_proxy, http_proxy, all_proxy, no_proxy), read once.
    explicit HttpsRoundTripper(const platform::Environment& env);
    HttpsRoundTripper(TrustSettings trust, ProxyEnvironment proxies, Resolver resolve = ResolveWithSystem);
    ~HttpsRoundTripper() override;
    HttpsRoundTripper(const HttpsRoundTripper&) = delete;
    HttpsRoundTripper& operator=(const HttpsRoundTripper&) = delete;

    // Certificates and host names are always verified; https requests go
    // through a proxy's CONNECT tunnel, http requests to the proxy itself;
    // gzip bodies arrive decoded; redirects are returned to the caller, not
    // followed. No time-out.
    Result RoundTrip(const Request& request) override;

    const TrustSettings& trust() const { return trust_; }

private:
    struct Opened {
        std::unique_ptr<Connection> connection;
        TransportError error;
    };
    Opened Open(const Url& url, const std::optional<Proxy>& proxy);
    bool EnsureContext(TransportError& error);

    TrustSettings trust_;
    ProxyEnvironment proxies_;
    Resolver resolve_;
    SSL_CTX* ctx_ = nullptr;  // built at the first TLS connection
    // A request takes a connection out while it runs and puts it back after.
    std::map<std::string, std::vector<std::unique_ptr<Connection>>> idle_;
    std::mutex mutex_;  // guards idle_ and ctx_, never held while a request is on the wire
};

}  // namespace transport
