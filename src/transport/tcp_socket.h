#pragma once
// TCP sockets, with each platform's socket library behind one call
// (tcp_socket_posix.cpp, tcp_socket_windows.cpp).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "transport/byte_stream.h"
#include "transport/timeouts.h"

namespace transport {

// A sockaddr_in or sockaddr_in6 as the socket calls take it; kept as bytes
// (the size of sockaddr_storage) so that no socket header reaches the
// files that only pass addresses on.
struct Address {
    alignas(8) unsigned char storage[128] = {};
    size_t length = 0;
};

// Addresses for a host, or an error text when the name does not resolve.
struct Resolution {
    std::vector<Address> addresses;
    std::string error;
};
using Resolver = std::function<Resolution(const std::string& host, int port)>;

// The platform's own way of looking names up: /etc/hosts, then the DNS
// servers of /etc/resolv.conf on Linux (name_resolver.h); the system's
// resolver on Windows.
Resolution ResolveWithSystem(const std::string& host, int port);

// Why a connect failed, besides the system's words.
struct ConnectFailure {
    bool refused = false;    // the peer refused
    bool ran_out = false;    // no answer within the connect time-out
    bool timed_out = false;  // the system itself gave up waiting
};

// A socket connected within `timeouts.connect`, with Nagle's delay off and
// reads and writes that give up after `timeouts.idle` without a byte
// (TimedOut() then says so); or nothing with `reason` set (the system's
// words: "Connection refused") and `failure` telling why.
std::unique_ptr<ByteStream> ConnectTcp(const Address& address, const Timeouts& timeouts, std::string& reason,
                                       ConnectFailure& failure);

}  // namespace transport
