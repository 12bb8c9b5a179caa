// TCP sockets and name look-up on Windows: Winsock, and the system's own
// resolver (hosts file, DNS, whatever the machine is set up to use).
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

#include "transport/tcp_socket.h"

namespace transport {

namespace {

static_assert(sizeof(Address::storage) >= sizeof(sockaddr_storage));

void StartWinsock() {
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
        default: return "Socket error " + std::to_string(code);
    }
}

class WindowsSocket final : public ByteStream {
public:
    explicit WindowsSocket(SOCKET s) : socket_(s) {}
    ~WindowsSocket() override { ::closesocket(socket_); }
    WindowsSocket(const WindowsSocket&) = delete;
    WindowsSocket& operator=(const WindowsSocket&) = delete;

    long Read(char* buffer, size_t size, std::string& error) override {
        int n = ::recv(socket_, buffer, static_cast<int>(std::min<size_t>(size, INT_MAX)), 0);
        if (n == SOCKET_ERROR) {
            error = SocketErrorText(::WSAGetLastError());
            return -1;
        }
        return n;
    }

    long Write(const char* data, size_t size, std::string& error) override {
        int n = ::send(socket_, data, static_cast<int>(std::min<size_t>(size, INT_MAX)), 0);
        if (n == SOCKET_ERROR) {
            error = SocketErrorText(::WSAGetLastError());
            return -1;
        }
        return n;
    }

private:
    SOCKET socket_;
};

}  // namespace

std::unique_ptr<ByteStream> ConnectTcp(const Address& address, std::string& reason, bool& refused) {
    StartWinsock();
    const auto* peer = reinterpret_cast<const sockaddr*>(address.storage);
    refused = false;
    // Not inherited by processes the run starts.
    SOCKET s = ::WSASocketW(peer->sa_family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) {
        reason = SocketErrorText(::WSAGetLastError());
        return nullptr;
    }
    if (::connect(s, peer, static_cast<int>(address.length)) == SOCKET_ERROR) {
        const int code = ::WSAGetLastError();
        ::closesocket(s);
        reason = SocketErrorText(code);
        refused = code == WSAECONNREFUSED;
        return nullptr;
    }
    // Requests are written in one piece; waiting for an ACK would only delay them.
    BOOL on = TRUE;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    return std::make_unique<WindowsSocket>(s);
}

Resolution ResolveWithSystem(const std::string& host, int port) {
    StartWinsock();
    Resolution out;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) == 0) {
        for (addrinfo* a = found; a; a = a->ai_next) {
            if (a->ai_addrlen > sizeof(Address::storage)) continue;
            Address address;
            std::memcpy(address.storage, a->ai_addr, a->ai_addrlen);
            address.length = a->ai_addrlen;
            out.addresses.push_back(address);
        }
        ::freeaddrinfo(found);
    }
    if (out.addresses.empty()) out.error = "Could not resolve host: " + host;
    return out;
}

}  // namespace transport
