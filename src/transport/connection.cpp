#include "transport/connection.h"

#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <mutex>

namespace transport {

namespace {

// What the socket layer keeps: the descriptor, and whether a read or write
// ended because the idle time-out ran out. The time-out is the socket's own
// (SO_RCVTIMEO, SO_SNDTIMEO), so it bounds every single read and write,
// those of a TLS record that stops half-way included.
struct Socket {
    int fd = -1;
    bool timed_out = false;
};

Socket* SocketOf(BIO* bio) { return static_cast<Socket*>(BIO_get_data(bio)); }

bool RanOut(ssize_t n) { return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK); }

// A socket BIO that sends with MSG_NOSIGNAL: a peer that resets the
// connection must give an error, not a SIGPIPE that ends the process.
int SocketWrite(BIO* bio, const char* data, int size) {
    Socket* socket = SocketOf(bio);
    ssize_t n;
    do n = ::send(socket->fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    socket->timed_out = RanOut(n);
    return static_cast<int>(n);
}

int SocketRead(BIO* bio, char* data, int size) {
    Socket* socket = SocketOf(bio);
    ssize_t n;
    do n = ::recv(socket->fd, data, static_cast<size_t>(size), 0);
    while (n < 0 && errno == EINTR);
    socket->timed_out = RanOut(n);
    return static_cast<int>(n);
}

long SocketCtrl(BIO*, int cmd, long, void*) { return cmd == BIO_CTRL_FLUSH ? 1 : 0; }

int SocketDestroy(BIO* bio) {
    Socket* socket = SocketOf(bio);
    if (socket && socket->fd >= 0) ::close(socket->fd);
    delete socket;
    BIO_set_data(bio, nullptr);
    return 1;
}

BIO_METHOD* SocketMethod() {
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK | BIO_TYPE_DESCRIPTOR,
                                     "quillmere socket");
        BIO_meth_set_write(m, SocketWrite);
        BIO_meth_set_read(m, SocketRead);
        BIO_meth_set_ctrl(m, SocketCtrl);
        BIO_meth_set_destroy(m, SocketDestroy);
        return m;
    }();
    return method;
}

std::string ErrnoText(int code) { return std::strerror(code); }

std::string TimedOut(const std::string& what, std::chrono::milliseconds idle) {
    return "Operation timed out: " + what + " for " + DurationText(idle) + " (" + kHttpTimeoutVariable +
           " sets the limit)";
}

// The first queued OpenSSL error, or the socket's own error.
std::string OpenSslText(int saved_errno) {
    unsigned long code = ERR_peek_last_error();
    std::string text;
    if (code != 0) {
        const char* reason = ERR_reason_error_string(code);
        text = reason ? reason : "TLS error";
    } else if (saved_errno != 0) {
        text = ErrnoText(saved_errno);
    } else {
        text = "Connection closed by peer";
    }
    ERR_clear_error();
    return text;
}

// Connects `fd` to `address` within `limit`: 0, an errno value, or -1 when
// the time ran out first.
int ConnectWithin(int fd, const Address& address, std::chrono::milliseconds limit) {
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int result = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0) {
        result = errno;
        if (result == EINPROGRESS || result == EINTR) {
            const auto deadline = std::chrono::steady_clock::now() + limit;
            pollfd one{fd, POLLOUT, 0};
            int ready;
            for (;;) {
                using std::chrono::milliseconds;
                const auto left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
                ready = ::poll(&one, 1, static_cast<int>(std::max<long long>(0, left.count())));
                if (ready >= 0 || errno != EINTR) break;
            }
            socklen_t size = sizeof result;
            if (ready == 0) result = -1;
            else if (ready < 0) result = errno;
            else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &size) != 0) result = errno;
        }
    }
    ::fcntl(fd, F_SETFL, flags);
    return result;
}

timeval TimeValue(std::chrono::milliseconds duration) {
    timeval value{};
    value.tv_sec = static_cast<time_t>(duration.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>(duration.count() % 1000 * 1000);
    return value;
}

bool IsAddressLiteral(const std::string& host) {
    unsigned char bytes[16];
    return ::inet_pton(AF_INET, host.c_str(), bytes) == 1 || ::inet_pton(AF_INET6, host.c_str(), bytes) == 1;
}

}  // namespace

Connection::Connection(int fd, std::chrono::milliseconds idle) : idle_(idle) {
    top_ = socket_ = BIO_new(SocketMethod());
    BIO_set_data(top_, new Socket{fd});
    BIO_set_init(top_, 1);
}

bool Connection::timed_out() const { return SocketOf(socket_)->timed_out; }

Connection::~Connection() {
    if (top_) BIO_free_all(top_);
}

std::unique_ptr<Connection> Connection::Dial(const Resolver& resolve, const std::string& host, int port,
                                             const Timeouts& timeouts, std::string& error, bool* refused,
                                             bool* timed_out) {
    if (refused) *refused = false;
    if (timed_out) *timed_out = false;
    Resolution found = resolve(host, port);
    if (found.addresses.empty()) {
        error = found.error.empty() ? "Could not resolve host: " + host : found.error;
        return nullptr;
    }
    int last = 0;
    for (const Address& a : found.addresses) {
        int fd = ::socket(a.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            last = errno;
            continue;
        }
        last = ConnectWithin(fd, a, timeouts.connect);
        if (last == 0) {
            // Requests are written in one piece; waiting for an ACK would only delay them.
            int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            const timeval idle = TimeValue(timeouts.idle);
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &idle, sizeof idle);
            return std::unique_ptr<Connection>(new Connection(fd, timeouts.idle));
        }
        ::close(fd);
    }
    error = "Failed to connect to " + host + " port " + std::to_string(port);
    error += last == -1 ? " after " + std::to_string(timeouts.connect.count()) + " ms: Timeout was reached (" +
                              kHttpTimeoutVariable + " sets the limit)"
                        : ": " + ErrnoText(last);
    if (refused) *refused = last == ECONNREFUSED;
    if (timed_out) *timed_out = last == -1 || last == ETIMEDOUT;
    return nullptr;
}

bool Connection::StartTls(SSL_CTX* ctx, const std::string& host, TlsFailure& failure) {
    SSL* ssl = SSL_new(ctx);
    if (!ssl) {
        failure.message = "Could not start TLS: " + OpenSslText(0);
        return false;
    }
    // Freeing a broken connection must not try to write a close notice.
    SSL_set_quiet_shutdown(ssl, 1);
    // The name is checked against the certificate's alternative names only,
    // never its subject: a certificate whose alternative names hold only
    // addresses must not pass for a host name through its common name.
    SSL_set_hostflags(ssl, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
    SSL_set1_host(ssl, host.c_str());  // names and address literals alike
    if (!IsAddressLiteral(host)) SSL_set_tlsext_host_name(ssl, host.c_str());
    SSL_set_bio(ssl, top_, top_);
    BIO* layer = BIO_new(BIO_f_ssl());
    BIO_set_ssl(layer, ssl, BIO_CLOSE);
    top_ = layer;

    ERR_clear_error();
    errno = 0;
    int rc = SSL_connect(ssl);
    if (rc == 1) return true;
    int saved = errno;
    if (timed_out()) {
        ERR_clear_error();
        failure.message = "TLS connect error with " + host + ": " + TimedOut("nothing received", idle_);
        return false;
    }
    long verify = SSL_get_verify_result(ssl);
    if (verify == X509_V_ERR_HOSTNAME_MISMATCH || verify == X509_V_ERR_IP_ADDRESS_MISMATCH) {
        failure.certificate = true;
        failure.message = "SSL: no alternative certificate subject name matches target host name '" + host + "'";
        ERR_clear_error();
    } else if (verify != X509_V_OK) {
        failure.certificate = true;
        failure.message = std::string("SSL certificate problem: ") + X509_verify_cert_error_string(verify);
        ERR_clear_error();
    } else {
        failure.message = "TLS connect error with " + host + ": " + OpenSslText(saved);
    }
    return false;
}

bool Connection::Write(std::string_view data, std::string& error) {
    while (!data.empty()) {
        ERR_clear_error();
        errno = 0;
        int n = BIO_write(top_, data.data(), static_cast<int>(std::min<size_t>(data.size(), 1 << 30)));
        if (n <= 0) {
            error = "Send failure: " + OpenSslText(errno);
            if (timed_out()) error = TimedOut("nothing could be sent", idle_);
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

long Connection::Read(char* buffer, size_t size, std::string& error) {
    int n;
    do {
        ERR_clear_error();
        errno = 0;
        n = BIO_read(top_, buffer, static_cast<int>(std::min<size_t>(size, 1 << 30)));
    } while (n <= 0 && BIO_should_retry(top_));
    if (n > 0) return n;
    int saved = errno;
    if (timed_out()) {
        ERR_clear_error();
        error = TimedOut("nothing received", idle_);
        return -1;
    }
    // A peer that closes without a TLS close notice ends the stream as well;
    // the HTTP framing decides whether the answer was complete.
    unsigned long code = ERR_peek_last_error();
    if (saved == 0 && (code == 0 || ERR_GET_REASON(code) == SSL_R_UNEXPECTED_EOF_WHILE_READING)) {
        ERR_clear_error();
        return 0;
    }
    error = "Recv failure: " + OpenSslText(saved);
    return -1;
}

}  // namespace transport
