#pragma once
// Host names looked up by the process itself: an address literal as it is,
// else the hosts file, then the DNS servers of resolv.conf (UDP, TCP when an
// answer is truncated; IPv4 and IPv6). The C library's name service is never
// used: a static binary cannot load its modules, so the release file would
// resolve nothing on a machine whose C library differs from the build's.
//
//   Resolution r = ResolveWithDns("api.example.com", 443, {});
//   for (const Address& a : r.addresses) connect(...);
#include <string>

#include "transport/tcp_socket.h"

namespace transport {

struct DnsSettings {
    std::string resolv_conf = "/etc/resolv.conf";
    // The servers' port; tests run a server of their own on a free one.
    int server_port = 53;
};

// Every address of `host` with `port` filled in, or an error text when the
// name does not resolve.
Resolution ResolveWithDns(const std::string& host, int port, const DnsSettings& settings);

}  // namespace transport
