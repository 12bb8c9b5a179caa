#pragma once
// Which proxy a request goes through, read from the environment the way the
// curl tool reads it, so one set of variables serves both:
//   https URLs: https_proxy, HTTPS_PROXY; http URLs: http_proxy only (the
//   upper-case form can be set by a web server's CGI "Proxy" header);
//   both fall back to all_proxy, ALL_PROXY.
//   no_proxy, NO_PROXY: "*" alone bypasses every host; otherwise names or
//   addresses separated by commas or spaces. A name matches itself and its
//   subdomains (a leading or trailing dot is ignored); an address matches
//   exactly or by CIDR prefix ("10.0.0.0/8"). An entry with a port matches
//   nothing.
#include <optional>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "transport/url.h"

namespace transport {

struct Proxy {
    bool tls = false;  // an https:// proxy: TLS to the proxy itself
    std::string host;
    int port = 0;
    std::string user, password;  // percent-decoded; empty user: no credentials

    bool operator==(const Proxy&) const = default;
};

// The proxy variables of one run, read once.
struct ProxyEnvironment {
    std::string https_proxy = {};
    std::string http_proxy = {};
    std::string all_proxy = {};
    std::string no_proxy = {};

    static ProxyEnvironment From(const platform::Environment& env);
};

// "[scheme://][user[:password]@]host[:port][/]" where scheme is http (the
// default, port 1080) or https (port 443). Nothing, with `error` set, when
// the text does not parse or names another scheme.
std::optional<Proxy> ParseProxyUrl(std::string_view text, std::string& error);

// Whether `host` (a name or an address, IPv6 without brackets) bypasses the
// proxy under a no_proxy value.
bool BypassesProxy(std::string_view no_proxy, std::string_view host);

// The proxy for a request to `url`: nothing for a direct connection, or
// `error` set when the variable that applies does not parse.
std::optional<Proxy> ProxyFor(const ProxyEnvironment& env, const Url& url, std::string& error);

}  // namespace transport
