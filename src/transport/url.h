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

}  // namespace transport
