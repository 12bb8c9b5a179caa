#pragma once
// The real HTTPS transport over libcurl. One instance keeps one connection
// cache, so every request of a run to the same host reuses one TLS
// connection; share one instance between all the services of a run.
#include <mutex>
#include <string>

#include "platform/environment.h"
#include "transport/http.h"
#include "transport/trust_settings.h"

typedef void CURL;

namespace transport {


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
