#include "transport/https_round_tripper.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>

#include "transport/http1.h"
#include "transport/request_policy.h"

namespace transport {

namespace {

std::string Base64(const std::string& text) {
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string ProxyAuthorization(const std::optional<Proxy>& proxy) {
    if (!proxy || proxy->user.empty()) return {};
    return "Proxy-Authorization: Basic " + Base64(proxy->user + ":" + proxy->password) + "\r\n";
}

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
    idle_.clear();
    if (ctx_) SSL_CTX_free(ctx_);
}

bool HttpsRoundTripper::EnsureContext(TransportError& error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ctx_) return true;
    // The plug-in carries its own TLS library: the machine's configuration
    // file for the library is written for another build of it and may name
    // modules to load, which a static binary cannot do safely. This must come
    // before any other call that would read that file.
    OPENSSL_init_ssl(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx) {
        error.message = "Could not set up TLS";
        return false;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    static const unsigned char kAlpn[] = {8, 'h', 't', 't', 'p', '/', '1', '.', '1'};
    SSL_CTX_set_alpn_protos(ctx, kAlpn, sizeof kAlpn);
    if (std::string bundle = BundleWhenFolderHasNoHashes(kSystemCertDir, kOtherSystemBundles); !bundle.empty()) {
        SSL_CTX_load_verify_file(ctx, bundle.c_str());
    }
    if (!trust_.ca_file.empty() && SSL_CTX_load_verify_file(ctx, trust_.ca_file.c_str()) != 1) {
        ERR_clear_error();
        SSL_CTX_free(ctx);
        error.message = "error setting certificate file: " + trust_.ca_file;
        return false;
    }
    // Directories are only looked into during a handshake; a missing one is
    // not an error, as for every other tool reading SSL_CERT_DIR.
    size_t i = 0;
    while (i < trust_.ca_path.size()) {
        size_t end = trust_.ca_path.find(':', i);
        if (end == std::string::npos) end = trust_.ca_path.size();
        std::string dir = trust_.ca_path.substr(i, end - i);
        if (!dir.empty()) SSL_CTX_load_verify_dir(ctx, dir.c_str());
        i = end + 1;
    }
    ERR_clear_error();
    ctx_ = ctx;
    return true;
}

HttpsRoundTripper::Opened HttpsRoundTripper::Open(const Url& url, const std::optional<Proxy>& proxy) {
    Opened out;
    // Every failure here comes before the request is sent.
    out.error.failed_at = FailedAt::kConnecting;
    if ((url.tls || (proxy && proxy->tls)) && !EnsureContext(out.error)) return out;
    const std::string& host = proxy ? proxy->host : url.host;
    int port = proxy ? proxy->port : url.port;
    std::string error;
    bool refused = false, timed_out = false;
    auto connection = Connection::Dial(resolve_, host, port, timeouts_, error, &refused, &timed_out);
    if (!connection) {
        if (proxy && error.rfind("Could not resolve host", 0) == 0) error = "Could not resolve proxy: " + host;
        out.error.message = error;
        if (refused) out.error.failed_at = FailedAt::kRefused;
        if (timed_out) out.error.failed_at = FailedAt::kBeforeAnswer;
        return out;
    }
    // A server that stops answering may answer again: a time-out is retried
    // as a connection lost before the answer, any other failure here is not.
    auto failedAt = [&connection] {
        return connection->timed_out() ? FailedAt::kBeforeAnswer : FailedAt::kConnecting;
    };
    TlsFailure failure;
    if (proxy && proxy->tls && !connection->StartTls(ctx_, proxy->host, failure)) {
        out.error = {failure.message, failure.certificate, failedAt()};
        return out;
    }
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
        if (answer.status_code < 200 || answer.status_code > 299) {
            out.error.message = "CONNECT tunnel failed, response " + std::to_string(answer.status_code);
            return out;
        }
    }
    if (url.tls && !connection->StartTls(ctx_, url.host, failure)) {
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

    const bool via_plain_proxy = proxy && !url->tls;
    const std::string head =
        RequestHead(request, *url, via_plain_proxy, via_plain_proxy ? ProxyAuthorization(proxy) : std::string());
    const std::string key = PoolKey(*url, proxy);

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
            in.result.error.failed_at = reader.received_any() ? FailedAt::kDuringAnswer : FailedAt::kBeforeAnswer;
        }
        return std::move(in.result);
    }
}

}  // namespace transport
