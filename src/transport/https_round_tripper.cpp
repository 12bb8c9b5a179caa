#include "transport/https_round_tripper.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>

#include "transport/http1.h"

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
    : HttpsRoundTripper(TrustFromEnvironment(env), ProxyEnvironment::From(env)) {}

HttpsRoundTripper::HttpsRoundTripper(TrustSettings trust, ProxyEnvironment proxies, Resolver resolve)
    : trust_(std::move(trust)), proxies_(std::move(proxies)), resolve_(std::move(resolve)) {}

HttpsRoundTripper::~HttpsRoundTripper() {
    idle_.clear();
    if (ctx_) SSL_CTX_free(ctx_);
}

bool HttpsRoundTripper::EnsureContext(TransportError& error) {
    if (ctx_) return true;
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
    if (url.tls || (proxy && proxy->tls)) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!EnsureContext(out.error)) return out;
    }
    const std::string& host = proxy ? proxy->host : url.host;
    int port = proxy ? proxy->port : url.port;
    std::string error;
    auto connection = Connection::Dial(resolve_, host, port, error);
    if (!connection) {
        if (proxy && error.rfind("Could not resolve host", 0) == 0) error = "Could not resolve proxy: " + host;
        out.error.message = error;
        return out;
    }
    TlsFailure failure;
    if (proxy && proxy->tls && !connection->StartTls(ctx_, proxy->host, failure)) {
        out.error = {failure.message, failure.certificate};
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
            return out;
        }
        if (answer.status_code < 200 || answer.status_code > 299) {
            out.error.message = "CONNECT tunnel failed, response " + std::to_string(answer.status_code);
            return out;
        }
    }
    if (url.tls && !connection->StartTls(ctx_, url.host, failure)) {
        out.error = {failure.message, failure.certificate};
        return out;
    }
    out.connection = std::move(connection);
    return out;
}

Result HttpsRoundTripper::RoundTrip(const Request& request) {
    std::string error;
    std::optional<Url> url = ParseUrl(request.url, error);
    if (!url) return Result::Fail(error);
    std::optional<Proxy> proxy = ProxyFor(proxies_, *url, error);
    if (!error.empty()) return Result::Fail(error);

    const bool via_plain_proxy = proxy && !url->tls;
    const std::string head =
        RequestHead(request, *url, via_plain_proxy, via_plain_proxy ? ProxyAuthorization(proxy) : std::string());
    const std::string key = PoolKey(*url, proxy);

    for (;;) {
        std::unique_ptr<Connection> connection;
        bool reused = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (auto idle = idle_.find(key); idle != idle_.end() && !idle->second.empty()) {
                connection = std::move(idle->second.back());
                idle->second.pop_back();
                reused = true;
            }
        }
        if (!connection) {
            Opened opened = Open(*url, proxy);
            if (!opened.connection) return Result::Fail(opened.error.message, opened.error.certificate);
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
        // answer arrives: send again, once, on a new one.
        if (!in.result.ok() && reused && !reader.received_any()) continue;
        if (in.result.ok() && in.reusable) {
            std::lock_guard<std::mutex> lock(mutex_);
            idle_[key].push_back(std::move(connection));
        }
        return std::move(in.result);
    }
}

}  // namespace transport
