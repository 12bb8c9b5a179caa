// TLS on Linux: OpenSSL over the stream below, through a BIO of our own.
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>

#include "transport/ip_literal.h"
#include "transport/tls_client.h"

namespace transport {

namespace {

// One TLS layer: the SSL object reads and writes `below_` through a BIO
// whose data is the layer itself, so the reason of a failure below is kept.
class OpenSslStream final : public ByteStream {
public:
    explicit OpenSslStream(std::unique_ptr<ByteStream> below) : below_(std::move(below)) {}
    ~OpenSslStream() override {
        if (ssl_) SSL_free(ssl_);  // frees the BIO too
    }
    OpenSslStream(const OpenSslStream&) = delete;
    OpenSslStream& operator=(const OpenSslStream&) = delete;

    bool Handshake(SSL_CTX* ctx, const std::string& host, TlsFailure& failure);
    // The stream below, back to the caller after a failed handshake.
    std::unique_ptr<ByteStream> ReleaseBelow() { return std::move(below_); }
    long Read(char* buffer, size_t size, std::string& error) override;
    long Write(const char* data, size_t size, std::string& error) override;

private:
    static int BioWrite(BIO* bio, const char* data, int size);
    static int BioRead(BIO* bio, char* data, int size);
    static long BioCtrl(BIO*, int cmd, long, void*) { return cmd == BIO_CTRL_FLUSH ? 1 : 0; }
    static BIO_METHOD* Method();

    // The first queued OpenSSL error, else the failure below, else the close.
    std::string FailureText();

    std::unique_ptr<ByteStream> below_;
    std::string below_error_;  // why the stream below failed, if it did
    SSL* ssl_ = nullptr;
};

int OpenSslStream::BioWrite(BIO* bio, const char* data, int size) {
    auto* self = static_cast<OpenSslStream*>(BIO_get_data(bio));
    return static_cast<int>(self->below_->Write(data, static_cast<size_t>(size), self->below_error_));
}

int OpenSslStream::BioRead(BIO* bio, char* data, int size) {
    auto* self = static_cast<OpenSslStream*>(BIO_get_data(bio));
    return static_cast<int>(self->below_->Read(data, static_cast<size_t>(size), self->below_error_));
}

BIO_METHOD* OpenSslStream::Method() {
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "quillmere stream");
        BIO_meth_set_write(m, BioWrite);
        BIO_meth_set_read(m, BioRead);
        BIO_meth_set_ctrl(m, BioCtrl);
        return m;
    }();
    return method;
}

std::string OpenSslStream::FailureText() {
    unsigned long code = ERR_peek_last_error();
    std::string text;
    if (code != 0) {
        const char* reason = ERR_reason_error_string(code);
        text = reason ? reason : "TLS error";
    } else if (!below_error_.empty()) {
        text = below_error_;
    } else {
        text = "Connection closed by peer";
    }
    ERR_clear_error();
    return text;
}

bool OpenSslStream::Handshake(SSL_CTX* ctx, const std::string& host, TlsFailure& failure) {
    ssl_ = SSL_new(ctx);
    if (!ssl_) {
        failure.message = "Could not start TLS: " + FailureText();
        return false;
    }
    // Freeing a broken connection must not try to write a close notice.
    SSL_set_quiet_shutdown(ssl_, 1);
    // The name is checked against the certificate's alternative names only,
    // never its subject: a certificate whose alternative names hold only
    // addresses must not pass for a host name through its common name.
    SSL_set_hostflags(ssl_, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
    SSL_set1_host(ssl_, host.c_str());  // names and address literals alike
    if (IpLiteral ip; !ParseIpLiteral(host, ip)) SSL_set_tlsext_host_name(ssl_, host.c_str());
    BIO* bio = BIO_new(Method());
    BIO_set_data(bio, this);
    BIO_set_init(bio, 1);
    SSL_set_bio(ssl_, bio, bio);

    ERR_clear_error();
    below_error_.clear();
    if (SSL_connect(ssl_) == 1) return true;
    long verify = SSL_get_verify_result(ssl_);
    if (verify == X509_V_ERR_HOSTNAME_MISMATCH || verify == X509_V_ERR_IP_ADDRESS_MISMATCH) {
        failure.certificate = true;
        failure.message = HostMismatchText(host);
        ERR_clear_error();
    } else if (verify != X509_V_OK) {
        failure.certificate = true;
        failure.message = kCertificateProblem + std::string(X509_verify_cert_error_string(verify));
        ERR_clear_error();
    } else {
        failure.message = TlsConnectErrorText(host, FailureText());
    }
    return false;
}

long OpenSslStream::Write(const char* data, size_t size, std::string& error) {
    ERR_clear_error();
    below_error_.clear();
    size_t written = 0;
    if (SSL_write_ex(ssl_, data, std::min<size_t>(size, 1 << 30), &written) == 1) return static_cast<long>(written);
    error = FailureText();
    return -1;
}

long OpenSslStream::Read(char* buffer, size_t size, std::string& error) {
    size_t got = 0;
    int rc;
    do {
        ERR_clear_error();
        below_error_.clear();
        rc = SSL_read_ex(ssl_, buffer, std::min<size_t>(size, 1 << 30), &got);
    } while (rc != 1 && (SSL_get_error(ssl_, rc) == SSL_ERROR_WANT_READ || SSL_get_error(ssl_, rc) == SSL_ERROR_WANT_WRITE));
    if (rc == 1) return static_cast<long>(got);
    // A peer that closes, with or without a TLS close notice, ends the
    // stream; the HTTP framing decides whether the answer was complete.
    unsigned long code = ERR_peek_last_error();
    if (below_error_.empty() && (code == 0 || ERR_GET_REASON(code) == SSL_R_UNEXPECTED_EOF_WHILE_READING)) {
        ERR_clear_error();
        return 0;
    }
    error = FailureText();
    return -1;
}

class OpenSslClient final : public TlsClient {
public:
    explicit OpenSslClient(SSL_CTX* ctx) : ctx_(ctx) {}
    ~OpenSslClient() override { SSL_CTX_free(ctx_); }
    OpenSslClient(const OpenSslClient&) = delete;
    OpenSslClient& operator=(const OpenSslClient&) = delete;

    std::unique_ptr<ByteStream> Connect(std::unique_ptr<ByteStream>& below, const std::string& host,
                                        TlsFailure& failure) override {
        auto layer = std::make_unique<OpenSslStream>(std::move(below));
        if (!layer->Handshake(ctx_, host, failure)) {
            below = layer->ReleaseBelow();
            return nullptr;
        }
        return layer;
    }

private:
    SSL_CTX* ctx_;
};

}  // namespace

std::unique_ptr<TlsClient> NewTlsClient(const TrustSettings& trust, std::string& error) {
    // The plug-in carries its own TLS library: the machine's configuration
    // file for the library is written for another build of it and may name
    // modules to load, which a static binary cannot do safely. This must come
    // before any other call that would read that file.
    OPENSSL_init_ssl(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx) {
        error = "Could not set up TLS";
        return nullptr;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    static const unsigned char kAlpn[] = {8, 'h', 't', 't', 'p', '/', '1', '.', '1'};
    SSL_CTX_set_alpn_protos(ctx, kAlpn, sizeof kAlpn);
    if (std::string bundle = BundleWhenFolderHasNoHashes(kSystemCertDir, kOtherSystemBundles); !bundle.empty()) {
        SSL_CTX_load_verify_file(ctx, bundle.c_str());
    }
    if (!trust.ca_file.empty() && SSL_CTX_load_verify_file(ctx, trust.ca_file.c_str()) != 1) {
        ERR_clear_error();
        SSL_CTX_free(ctx);
        error = "error setting certificate file: " + trust.ca_file;
        return nullptr;
    }
    // Directories are only looked into during a handshake; a missing one is
    // not an error, as for every other tool reading SSL_CERT_DIR.
    for (const std::string& dir : CertDirs(trust)) SSL_CTX_load_verify_dir(ctx, dir.c_str());
    ERR_clear_error();
    return std::make_unique<OpenSslClient>(ctx);
}

}  // namespace transport
