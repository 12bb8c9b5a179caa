#pragma once
// IPv4 and IPv6 address literals read as the socket library's inet_pton reads
// them, without it: proxy rules and certificate checks compare addresses on
// every platform the same way.
//
//   IpLiteral ip;
//   if (ParseIpLiteral("::1", ip)) ... ip.size == 16
#include <cstddef>
#include <string_view>

namespace transport {

struct IpLiteral {
    unsigned char bytes[16] = {};
    size_t size = 0;  // 4 or 16: the bytes in network order
};

// Dotted quads ("127.0.0.1", no leading zeros) and IPv6 text (hex groups,
// one "::", an IPv4 tail); no brackets, no zone. False for anything else.
bool ParseIpLiteral(std::string_view text, IpLiteral& out);

}  // namespace transport
