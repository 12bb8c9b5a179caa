// TCP sockets on Linux.
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "transport/name_resolver.h"
#include "transport/tcp_socket.h"

namespace transport {

namespace {

// Address keeps 128 bytes so that any address family's sockaddr fits; the build fails if the
// platform's storage is larger.
static_assert(sizeof(Address::storage) >= sizeof(sockaddr_storage));

// A blocking socket whose SO_RCVTIMEO or SO_SNDTIMEO expires fails with EAGAIN or EWOULDBLOCK,
// which is how a time-out is told apart from other errors.
bool RanOut(ssize_t n) { return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK); }

// The time-out is the socket's own (SO_RCVTIMEO, SO_SNDTIMEO), so it bounds
// every single read and write, those of a TLS record that stops half-way
// included.
class PosixSocket final : public ByteStream {
public:
    explicit PosixSocket(int fd) : fd_(fd) {}
    ~PosixSocket() override { ::close(fd_); }
    PosixSocket(const PosixSocket&) = delete;
    PosixSocket& operator=(const PosixSocket&) = delete;

    long Read(char* buffer, size_t size, std::string& error) override {
        ssize_t n;
        // A signal interrupting the call makes it start again; 0 means the peer closed, and the
        // flag is set anew on every call, so it describes only the last read.
        do n = ::recv(fd_, buffer, size, 0);
        while (n < 0 && errno == EINTR);
        timed_out_ = RanOut(n);
        if (n < 0) error = std::strerror(errno);
        return static_cast<long>(n);
    }

    // MSG_NOSIGNAL: a peer that resets the connection must give an error,
    // not a SIGPIPE that ends the process.
    long Write(const char* data, size_t size, std::string& error) override {
        ssize_t n;
        do n = ::send(fd_, data, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        timed_out_ = RanOut(n);
        if (n < 0) error = std::strerror(errno);
        return static_cast<long>(n);
    }

    bool TimedOut() const override { return timed_out_; }

private:
    int fd_;
    bool timed_out_ = false;
};

// Connects `fd` to `peer` within `limit`: 0, an errno value, or -1 when the
// time ran out first.
int ConnectWithin(int fd, const sockaddr* peer, socklen_t length, std::chrono::milliseconds limit) {
    // The connect runs non-blocking so that poll can bound it; the original flags are put back
    // before returning, leaving a blocking socket for the SO_RCVTIMEO and SO_SNDTIMEO limits.
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int result = 0;
    if (::connect(fd, peer, length) != 0) {
        result = errno;
        if (result == EINPROGRESS || result == EINTR) {
            const auto deadline = std::chrono::steady_clock::now() + limit;
            pollfd one{fd, POLLOUT, 0};
            int ready;
            for (;;) {
                using std::chrono::milliseconds;
                // Rounding up keeps poll from waking just before the deadline with 0 ms left; a
                // negative remainder after a late signal becomes 0, one last check.
                const auto left = std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
                ready = ::poll(&one, 1, static_cast<int>(std::max<long long>(0, left.count())));
                if (ready >= 0 || errno != EINTR) break;
            }
            socklen_t size = sizeof result;
            // Writable means the attempt ended; SO_ERROR then holds 0 on success or the connect's
            // errno, such as ECONNREFUSED.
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
    // For example, 1500 ms gives 1 s and 500000 µs.
    value.tv_usec = static_cast<suseconds_t>(duration.count() % 1000 * 1000);
    return value;
}

}  // namespace

std::unique_ptr<ByteStream> ConnectTcp(const Address& address, const Timeouts& timeouts, std::string& reason,
                                       ConnectFailure& failure) {
    const auto* peer = reinterpret_cast<const sockaddr*>(address.storage);
    // Cleared first so that flags from an earlier attempt with the same object do not linger.
    failure = {};
    int fd = ::socket(peer->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    const int code = ConnectWithin(fd, peer, static_cast<socklen_t>(address.length), timeouts.connect);
    if (code != 0) {
        ::close(fd);
        failure.ran_out = code == -1;
        failure.refused = code == ECONNREFUSED;
        failure.timed_out = code == ETIMEDOUT;
        // -1 is not an errno, so no system words are looked up for it.
        if (code != -1) reason = std::strerror(code);
        return nullptr;
    }
    // Requests are written in one piece; waiting for an ACK would only delay them.
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const timeval idle = TimeValue(timeouts.idle);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &idle, sizeof idle);
    return std::make_unique<PosixSocket>(fd);
}

// Hands the look-up to ResolveWithDns with its last argument default-constructed.
Resolution ResolveWithSystem(const std::string& host, int port) { return ResolveWithDns(host, port, {}); }

}  // namespace transport
