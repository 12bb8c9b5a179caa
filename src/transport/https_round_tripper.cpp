/*
 * Sends requests over HTTP/1.1 and keeps finished connections for reuse. RoundTrip parses and vets
 * the URL, chooses a proxy and builds the head once. It then takes the newest idle connection for
 * the pool key, or has Open dial one, tunnel through CONNECT when https goes via a proxy, and
 * start TLS. The mutex covers only the lazily made TLS client and the idle pool, so concurrent
 * calls exchange bytes on their own connections. Each failure carries a FailedAt telling callers
 * how far the exchange got.
 */
#include "transport/https_round_tripper.h"

#include "transport/base64.h"
#include "transport/http1.h"
#include "transport/request_policy.h"

namespace transport {

namespace {

// Basic credentials encode "user:password"; the result is a whole header line with CRLF, or empty
// without a user, so it can be appended as is to CONNECT or passed as RequestHead's extra.
std::string ProxyAuthorization(const std::optional<Proxy>& proxy) {
    if (!proxy || proxy->user.empty()) return {};
    return "Proxy-Authorization: Basic " + Base64Encode(proxy->user + ":" + proxy->password) + "\r\n";
}

// IPv6 literals hold colons: "::1" with port 443 becomes "[::1]:443".
std::string Bracketed(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

std::string PoolKey(const Url& url, const std::optional<Proxy>& proxy) {
    std::string key = (url.tls ? "https://" : "http://") + Bracketed(url.host) + ":" + std::to_string(url.port);
    if (proxy) {
        key += proxy->tls ? " via https://" : " via http://";
        key += proxy->user + "@" + Bracketed(proxy->host) + ":" + std::to_string(proxy->port);
    }
    return key;
}

}  // namespace

HttpsRoundTripper::HttpsRoundTripper(const platform::Environment& env)
    : HttpsRoundTripper(TrustFromEnvironment(env), ProxyEnvironment::From(env), ResolveWithSystem,
                        TimeoutsFromEnvironment(env).value_or(Timeouts{})) {}

HttpsRoundTripper::HttpsRoundTripper(TrustSettings trust, ProxyEnvironment proxies, Resolver resolve,
                                     Timeouts timeouts)
    : trust_(std::move(trust)), proxies_(std::move(proxies)), resolve_(std::move(resolve)), timeouts_(timeouts) {}

HttpsRoundTripper::~HttpsRoundTripper() {
    idle_.clear();  // their TLS layers before the client they came from
}

// Made once under the lock; when making it fails, tls_ stays null, the reason goes into `error`,
// and the next call tries again.
TlsClient* HttpsRoundTripper::EnsureTls(TransportError& error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!tls_) {
        std::string why;
        tls_ = NewTlsClient(trust_, why);
        if (!tls_) error.message = why;
    }
    return tls_.get();
}

HttpsRoundTripper::Opened HttpsRoundTripper::Open(const Url& url, const std::optional<Proxy>& proxy) {
    Opened out;
    // Every failure here comes before the request is sent.
    out.error.failed_at = FailedAt::kConnecting;
    TlsClient* tls = nullptr;
    // A TLS client is needed when either the server or the proxy speaks TLS; `tls` stays null
    // otherwise.
    if ((url.tls || (proxy && proxy->tls)) && !(tls = EnsureTls(out.error))) return out;
    const std::string& host = proxy ? proxy->host : url.host;
    int port = proxy ? proxy->port : url.port;
    std::string error;
    bool refused = false, timed_out = false;
    auto connection = Connection::Dial(resolve_, host, port, timeouts_, error, &refused, &timed_out);
    if (!connection) {
        // rfind at 0 tests the prefix, so a proxy that cannot be resolved is named as such.
        if (proxy && error.rfind("Could not resolve host", 0) == 0) error = "Could not resolve proxy: " + host;
        out.error.message = error;
        if (refused) out.error.failed_at = FailedAt::kRefused;
        // When both flags are set, the time-out decides.
        if (timed_out) out.error.failed_at = FailedAt::kBeforeAnswer;
        return out;
    }
    // A server that stops answering may answer again: a time-out is retried
    // as a connection lost before the answer, any other failure here is not.
    auto failedAt = [&connection] {
        return connection->timed_out() ? FailedAt::kBeforeAnswer : FailedAt::kConnecting;
    };
    TlsFailure failure;
    if (proxy && proxy->tls && !connection->StartTls(*tls, proxy->host, failure)) {
        out.error = {failure.message, failure.certificate, failedAt()};
        return out;
    }
    // Only https goes through a CONNECT tunnel; plain http via a proxy is sent to the proxy itself
    // with an absolute target.
    if (proxy && url.tls) {
        std::string authority = Bracketed(url.host) + ":" + std::to_string(url.port);
        std::string connect = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n" +
                              ProxyAuthorization(proxy) + "\r\n";
        Response answer;
        WireReader reader(*connection);
        if (!connection->Write(connect, error) || !ReadResponseHead(reader, answer, error)) {
            out.error.message = "Proxy CONNECT aborted: " + error;
            out.error.failed_at = failedAt();
            return out;
        }
        // Any non-2xx answer, such as 407, ends here with failed_at still kConnecting, since the
        // request itself was not sent.
        if (answer.status_code < 200 || answer.status_code > 299) {
            out.error.message = "CONNECT tunnel failed, response " + std::to_string(answer.status_code);
            return out;
        }
    }
    // The server's TLS runs inside the tunnel when there is one, and is verified against the
    // server's name, not the proxy's.
    if (url.tls && !connection->StartTls(*tls, url.host, failure)) {
        out.error = {failure.message, failure.certificate, failedAt()};
        return out;
    }
    out.connection = std::move(connection);
    return out;
}

std::unique_ptr<Connection> HttpsRoundTripper::TakeIdle(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto idle = idle_.find(key);
    if (idle == idle_.end() || idle->second.empty()) return nullptr;
    std::unique_ptr<Connection> connection = std::move(idle->second.back());
    idle->second.pop_back();
    return connection;
}

void HttpsRoundTripper::KeepIdle(const std::string& key, std::unique_ptr<Connection> connection) {
    // A few per host: as many as a run's parallel requests use, no more.
    constexpr size_t kMaxIdlePerKey = 8;
    std::lock_guard<std::mutex> lock(mutex_);
    auto& idle = idle_[key];
    // Past eight, the connection is not kept and is destroyed when the function returns.
    if (idle.size() < kMaxIdlePerKey) idle.push_back(std::move(connection));
}

Result HttpsRoundTripper::RoundTrip(const Request& request) {
    std::string error;
    std::optional<Url> url = ParseUrl(request.url, error);
    if (!url) return Result::Fail(error);
    if (std::string refusal = RequestRefusal(request, *url); !refusal.empty()) {
        return Result::Fail(TransportError{std::move(refusal), false, FailedAt::kConnecting});
    }
    std::optional<Proxy> proxy = ProxyFor(proxies_, *url, error);
    if (!error.empty()) return Result::Fail(error);

    // Through a plain proxy the head carries Proxy-Authorization; through a tunnel it went into
    // CONNECT instead.
    const bool via_plain_proxy = proxy && !url->tls;
    const std::string head =
        RequestHead(request, *url, via_plain_proxy, via_plain_proxy ? ProxyAuthorization(proxy) : std::string());
    const std::string key = PoolKey(*url, proxy);

    // Each stale idle connection that fails is dropped at the continue and the next one is tried;
    // a freshly opened connection never loops, since `reused` is false.
    for (;;) {
        std::unique_ptr<Connection> connection = TakeIdle(key);
        const bool reused = connection != nullptr;
        if (!connection) {
            Opened opened = Open(*url, proxy);
            if (!opened.connection) return Result::Fail(std::move(opened.error));
            connection = std::move(opened.connection);
        }

        WireReader reader(*connection);
        Incoming in;
        bool sent = connection->Write(head, error) && (request.body.empty() || connection->Write(request.body, error));
        if (sent) {
            in = ReadResponse(reader, request.method);
        } else {
            in.result = Result::Fail(error);
        }
        // A kept connection the server has meanwhile closed fails before any
        // answer arrives: send again, once, on a new one. One that timed out
        // was not closed: the retry rule decides about that.
        if (!in.result.ok() && reused && !reader.received_any() && !connection->timed_out()) continue;
        if (in.result.ok() && in.reusable) KeepIdle(key, std::move(connection));
        if (!in.result.ok()) {
            // Replaces whatever stage the failure had: any byte of the answer makes it
            // kDuringAnswer, otherwise kBeforeAnswer, write failures included.
            in.result.error.failed_at = reader.received_any() ? FailedAt::kDuringAnswer : FailedAt::kBeforeAnswer;
        }
        return std::move(in.result);
    }
}

}  // namespace transport
