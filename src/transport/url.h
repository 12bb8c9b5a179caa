#pragma once
// The parts of an absolute http or https URL the transport needs.
//
//   auto url = ParseUrl("https://api.example.com/v1/zones?limit=5", error);
//   // url->host "api.example.com", url->port 443, url->target "/v1/zones?limit=5"
#include <optional>
#include <string>
#include <string_view>

namespace transport {

struct Url {
    bool tls = false;        // https
    std::string host;        // without brackets for IPv6 literals
    int port = 0;            // the scheme's default when the URL names none
    std::string authority;   // "host[:port]" as written, without user information
    std::string target;      // "/path?query", "/" when empty, no fragment
};

// Nothing, with `error` set, for other schemes or a malformed authority.
std::optional<Url> ParseUrl(std::string_view text, std::string& error);

// A decimal port 1..65535; 0 when the text is not one.
int ParsePort(std::string_view text);

// "host[:port]" or "[address]:port" split at the port's colon; `port` is
// what follows the colon (possibly empty), nothing without a colon. Nothing
// at all when a bracket is not closed or is followed by anything but ":".
struct HostPort {
    std::string_view host;  // without brackets
    std::optional<std::string_view> port;
};
std::optional<HostPort> SplitHostPort(std::string_view authority);

}  // namespace transport
