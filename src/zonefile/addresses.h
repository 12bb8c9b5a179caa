#pragma once
// IPv4 and IPv6 addresses of A and AAAA records, read and written as the
// C library's inet_pton and inet_ntop do on Linux, in plain code: zone files
// read and write the same bytes on every platform.
#include <array>
#include <string>
#include <string_view>

namespace zonefile::addresses {

// The address's bytes in network order (4 or 16 of them); false when `text`
// is not a dotted quad (four decimal parts, no leading zeros) or IPv6 text
// (hex groups, one "::" for at least one zero group, an optional IPv4 tail).
bool Parse(bool v4, std::string_view text, std::array<unsigned char, 16>& bytes);

// The shortest form: the longest run of two or more zero groups as "::",
// lower-case hex, an IPv4 tail for IPv4-compatible and -mapped addresses.
std::string Format(bool v4, const std::array<unsigned char, 16>& bytes);

}  // namespace zonefile::addresses
