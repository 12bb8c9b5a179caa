#pragma once
// An HTTP transport that writes every request and response, credentials
// masked, to the trace logger before handing them on.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "hostsdk/trace/logger.h"
#include "transport/http.h"

namespace hostsdk::http {

using Clock = std::function<std::chrono::system_clock::time_point()>;

class TraceLoggingTransport final : public transport::RoundTripper {
public:
    // `inner`: the transport that sends (a new HTTPS transport over the
    // process environment when absent). `logger`: where traces go (the
    // process-wide logger at each request when absent). `clock`: the time
    // source (the system clock when absent).
    explicit TraceLoggingTransport(std::shared_ptr<transport::RoundTripper> inner = nullptr,
                                   std::shared_ptr<trace::Logger> logger = nullptr, Clock clock = nullptr);

    // Traces the request, sends it, traces the response; a transport error is
    // returned without a trace of its own. The caller gets the whole body.
    transport::Result RoundTrip(const transport::Request& request) override;
    // As the inner transport; each trace block is written whole.
    bool ConcurrentRequests() const override { return inner_->ConcurrentRequests(); }

private:
    std::shared_ptr<transport::RoundTripper> inner_;
    std::shared_ptr<trace::Logger> logger_;
    Clock clock_;
};

// RFC 3339 at seconds precision in local time, with "Z" or "+hh:mm".
std::string FormatRFC3339(std::chrono::system_clock::time_point time);

}  // namespace hostsdk::http
