// TCP sockets on Linux.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "transport/name_resolver.h"
#include "transport/tcp_socket.h"

namespace transport {

namespace {

static_assert(sizeof(Address::storage) >= sizeof(sockaddr_storage));

class PosixSocket final : public ByteStream {
public:
    explicit PosixSocket(int fd) : fd_(fd) {}
    ~PosixSocket() override { ::close(fd_); }
    PosixSocket(const PosixSocket&) = delete;
    PosixSocket& operator=(const PosixSocket&) = delete;

    long Read(char* buffer, size_t size, std::string& error) override {
        ssize_t n;
        do n = ::recv(fd_, buffer, size, 0);
        while (n < 0 && errno == EINTR);
        if (n < 0) error = std::strerror(errno);
        return static_cast<long>(n);
    }

    // MSG_NOSIGNAL: a peer that resets the connection must give an error,
    // not a SIGPIPE that ends the process.
    long Write(const char* data, size_t size, std::string& error) override {
        ssize_t n;
        do n = ::send(fd_, data, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        if (n < 0) error = std::strerror(errno);
        return static_cast<long>(n);
    }

private:
    int fd_;
};

}  // namespace

std::unique_ptr<ByteStream> ConnectTcp(const Address& address, std::string& reason, bool& refused) {
    const auto* peer = reinterpret_cast<const sockaddr*>(address.storage);
    refused = false;
    int fd = ::socket(peer->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    int rc;
    do rc = ::connect(fd, peer, static_cast<socklen_t>(address.length));
    while (rc < 0 && errno == EINTR);
    if (rc != 0) {
        const int code = errno;
        ::close(fd);
        reason = std::strerror(code);
        refused = code == ECONNREFUSED;
        return nullptr;
    }
    // Requests are written in one piece; waiting for an ACK would only delay them.
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return std::make_unique<PosixSocket>(fd);
}

Resolution ResolveWithSystem(const std::string& host, int port) { return ResolveWithDns(host, port, {}); }

}  // namespace transport
