// TCP sockets and name look-up on Windows: Winsock, and the system's own
// resolver (hosts file, DNS, whatever the machine is set up to use).
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <mutex>

#include "transport/tcp_socket.h"

namespace transport {

namespace {

// Address keeps 128 bytes so that any sockaddr fits; the build fails if Winsock's storage is
// larger.
static_assert(sizeof(Address::storage) >= sizeof(sockaddr_storage));

void StartWinsock() {
    // Winsock needs WSAStartup before any socket or name call; the once flag runs it a single
    // time, even when several threads connect at once.
    static std::once_flag started;
    std::call_once(started, [] {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
    });
}

// The words the Linux build uses for the same failures, so that messages
// and the scripts reading them do not depend on the platform.
std::string SocketErrorText(int code) {
    switch (code) {
        case WSAECONNREFUSED: return "Connection refused";
        case WSAECONNRESET: return "Connection reset by peer";
        case WSAECONNABORTED: return "Software caused connection abort";
        case WSAETIMEDOUT: return "Connection timed out";
        case WSAENETUNREACH: return "Network is unreachable";
        case WSAEHOSTUNREACH: return "No route to host";
        case WSAENETDOWN: return "Network is down";
        case WSAENETRESET: return "Network dropped connection on reset";
        case WSAEADDRNOTAVAIL: return "Cannot assign requested address";
        case WSAEAFNOSUPPORT: return "Address family not supported by protocol";
        case WSAENOTCONN: return "Transport endpoint is not connected";
        case WSAESHUTDOWN: return "Cannot send after transport endpoint shutdown";
        case WSAENOBUFS: return "No buffer space available";
        case WSAEMFILE: return "Too many open files";
        case WSAEACCES: return "Permission denied";
        // Any other code is shown as its number after "Socket error ".
        default: return "Socket error " + std::to_string(code);
    }
}

// The time-out is the socket's own (SO_RCVTIMEO, SO_SNDTIMEO), so it bounds
// every single read and write, those of a TLS record that stops half-way
// included.
class WindowsSocket final : public ByteStream {
public:
    explicit WindowsSocket(SOCKET s) : socket_(s) {}
    ~WindowsSocket() override { ::closesocket(socket_); }
    WindowsSocket(const WindowsSocket&) = delete;
    WindowsSocket& operator=(const WindowsSocket&) = delete;

    long Read(char* buffer, size_t size, std::string& error) override {
        // recv and send take an int length, so a larger request is cut to INT_MAX and the call may
        // move fewer bytes than asked.
        int n = ::recv(socket_, buffer, static_cast<int>(std::min<size_t>(size, INT_MAX)), 0);
        return Outcome(n, error);
    }

    long Write(const char* data, size_t size, std::string& error) override {
        int n = ::send(socket_, data, static_cast<int>(std::min<size_t>(size, INT_MAX)), 0);
        return Outcome(n, error);
    }

    bool TimedOut() const override { return timed_out_; }

private:
    // The flag is cleared on every call, so it tells only of the last read or write; WSAETIMEDOUT
    // is what an expired SO_RCVTIMEO or SO_SNDTIMEO gives.
    long Outcome(int n, std::string& error) {
        timed_out_ = false;
        if (n != SOCKET_ERROR) return n;
        const int code = ::WSAGetLastError();
        timed_out_ = code == WSAETIMEDOUT;
        error = SocketErrorText(code);
        return -1;
    }

    SOCKET socket_;
    bool timed_out_ = false;
};

// Connects `s` to `peer` within `limit`: 0, a WSA error code, or -1 when the
// time ran out first.
int ConnectWithin(SOCKET s, const sockaddr* peer, int length, std::chrono::milliseconds limit) {
    // The connect runs non-blocking so that select can bound it; blocking mode is set back before
    // returning, which the SO_RCVTIMEO and SO_SNDTIMEO limits rely on.
    u_long non_blocking = 1;
    ::ioctlsocket(s, FIONBIO, &non_blocking);
    int result = 0;
    if (::connect(s, peer, length) == SOCKET_ERROR) {
        result = ::WSAGetLastError();
        if (result == WSAEWOULDBLOCK) {
            // Writable means connected; the exception set reports a connect that failed.
            fd_set writable, failed;
            FD_ZERO(&writable);
            FD_ZERO(&failed);
            FD_SET(s, &writable);
            FD_SET(s, &failed);
            timeval wait{};
            // For example, a limit of 1500 ms waits 1 s and 500000 µs.
            wait.tv_sec = static_cast<long>(limit.count() / 1000);
            wait.tv_usec = static_cast<long>(limit.count() % 1000 * 1000);
            // Winsock ignores select's first argument; a return of 0 means the time ran out.
            const int ready = ::select(0, nullptr, &writable, &failed, &wait);
            if (ready == 0) {
                result = -1;
            } else if (ready == SOCKET_ERROR) {
                result = ::WSAGetLastError();
            } else if (FD_ISSET(s, &failed)) {
                int size = sizeof result;
                if (::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&result), &size) != 0) {
                    result = ::WSAGetLastError();
                }
                // A failure whose SO_ERROR reads 0 is still reported as refused, so it is never
                // taken for success.
                if (result == 0) result = WSAECONNREFUSED;
            } else {
                // Only the writable set was marked, so the connect completed.
                result = 0;
            }
        }
    }
    non_blocking = 0;
    ::ioctlsocket(s, FIONBIO, &non_blocking);
    return result;
}

}  // namespace

std::unique_ptr<ByteStream> ConnectTcp(const Address& address, const Timeouts& timeouts, std::string& reason,
                                       ConnectFailure& failure) {
    // Winsock is started both here and in ResolveWithSystem, whichever runs first.
    StartWinsock();
    const auto* peer = reinterpret_cast<const sockaddr*>(address.storage);
    failure = {};
    // Not inherited by processes the run starts.
    SOCKET s = ::WSASocketW(peer->sa_family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                            WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) {
        reason = SocketErrorText(::WSAGetLastError());
        return nullptr;
    }
    const int code = ConnectWithin(s, peer, static_cast<int>(address.length), timeouts.connect);
    if (code != 0) {
        ::closesocket(s);
        // -1 has no Winsock code, so no text is made for it.
        failure.ran_out = code == -1;
        failure.refused = code == WSAECONNREFUSED;
        failure.timed_out = code == WSAETIMEDOUT;
        if (code != -1) reason = SocketErrorText(code);
        return nullptr;
    }
    // Requests are written in one piece; waiting for an ACK would only delay them.
    BOOL on = TRUE;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    // Winsock takes these time-outs as a DWORD of milliseconds, not as a timeval as on Linux.
    const DWORD idle = static_cast<DWORD>(timeouts.idle.count());
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&idle), sizeof idle);
    ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&idle), sizeof idle);
    return std::make_unique<WindowsSocket>(s);
}

Resolution ResolveWithSystem(const std::string& host, int port) {
    StartWinsock();
    Resolution out;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    // The port is passed as digits, so no service name look-up is made.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) == 0) {
        for (addrinfo* a = found; a; a = a->ai_next) {
            // An entry too large for Address is skipped rather than cut short.
            if (a->ai_addrlen > sizeof(Address::storage)) continue;
            Address address;
            std::memcpy(address.storage, a->ai_addr, a->ai_addrlen);
            address.length = a->ai_addrlen;
            out.addresses.push_back(address);
        }
        ::freeaddrinfo(found);
    }
    // Also reached when getaddrinfo itself fails, since nothing was added; the text names the
    // host.
    if (out.addresses.empty()) out.error = "Could not resolve host: " + host;
    return out;
}

}  // namespace transport
