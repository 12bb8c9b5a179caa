#pragma once
// The real HTTP transport: HTTP/1.1 over TCP and the platform's TLS. One instance keeps
// the idle connections per host (and proxy), so requests of a run made one
// after another reuse one TLS connection, and requests made from several
// threads at once each take their own; share one instance between all the
// services of a run.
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
#include "transport/tls_client.h"
#include "transport/trust_settings.h"

namespace transport {

class HttpsRoundTripper final : public RoundTripper {
public:
    // Trust, proxies and time-outs from the environment (SSL_CERT_FILE,
    // SSL_CERT_DIR, https_proxy, http_proxy, all_proxy, no_proxy,
    // PELNAR_HTTP_TIMEOUT, its default when malformed), read once.
    explicit HttpsRoundTripper(const platform::Environment& env);
    HttpsRoundTripper(TrustSettings trust, ProxyEnvironment proxies, Resolver resolve = ResolveWithSystem,
                      Timeouts timeouts = {});
    ~HttpsRoundTripper() override;
    HttpsRoundTripper(const HttpsRoundTripper&) = delete;
    HttpsRoundTripper& operator=(const HttpsRoundTripper&) = delete;

    // Certificates and host names are always verified; https requests go
    // through a proxy's CONNECT tunnel, http requests to the proxy itself;
    // gzip bodies arrive decoded; redirects are returned to the caller, not
    // followed. A request the policy refuses (request_policy.h) fails before
    // anything is sent. A time-out fails as a connection lost before the
    // answer, or during it once a byte of it has come. Safe to call from
    // several threads at once.
    Result RoundTrip(const Request& request) override;
    bool ConcurrentRequests() const override { return true; }

    const TrustSettings& trust() const { return trust_; }

private:
    struct Opened {
        std::unique_ptr<Connection> connection;
        TransportError error;
    };
    Opened Open(const Url& url, const std::optional<Proxy>& proxy);
    // The TLS client, set up at the first TLS connection.
    TlsClient* EnsureTls(TransportError& error);
    std::unique_ptr<Connection> TakeIdle(const std::string& key);
    void KeepIdle(const std::string& key, std::unique_ptr<Connection> connection);

    TrustSettings trust_;
    ProxyEnvironment proxies_;
    Resolver resolve_;
    Timeouts timeouts_;
    std::unique_ptr<TlsClient> tls_;
    std::map<std::string, std::vector<std::unique_ptr<Connection>>> idle_;
    // Guards tls_ and idle_ only: requests talk to their peers outside it.
    std::mutex mutex_;
};

}  // namespace transport
