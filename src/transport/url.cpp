/*
 * Splits an absolute http or https URL into the pieces the transport connects with. ParseUrl picks
 * the scheme and drops any fragment and user information. It keeps the authority as written and
 * the path and query as the target, then passes the authority to SplitHostPort and any written
 * port to ParsePort. A missing or empty port becomes 443 with TLS or 80 without, and every failure
 * fills `error` and returns nothing.
 */
#include "transport/url.h"

#include "transport/ascii.h"

namespace transport {

int ParsePort(std::string_view text) {
    // Empty text or six or more characters can never be 1..65535, and the length cap also keeps
    // `port` within int while digits accumulate.
    if (text.empty() || text.size() > 5) return 0;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        port = port * 10 + (c - '0');
    }
    // Zero falls out here too, so "0" and "65536" both read as no port.
    return port <= 65535 ? port : 0;
}

std::optional<HostPort> SplitHostPort(std::string_view authority) {
    HostPort out{authority, std::nullopt};
    // In a bracketed IPv6 literal the port colon can only follow ']', so "[::1]:8443" gives host
    // "::1" and port "8443", while "[::1]x" is refused.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return std::nullopt;
        out.host = authority.substr(1, close - 1);
        if (!after.empty()) out.port = after.substr(1);
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        out.host = authority.substr(0, colon);
        out.port = authority.substr(colon + 1);
    }
    return out;
}

std::optional<Url> ParseUrl(std::string_view text, std::string& error) {
    Url url;
    auto sep = text.find("://");
    std::string_view scheme = sep == std::string_view::npos ? std::string_view() : text.substr(0, sep);
    if (EqualsIgnoringCase(scheme, "https")) {
        url.tls = true;
    } else if (!EqualsIgnoringCase(scheme, "http")) {
        error = sep == std::string_view::npos ? "URL has no scheme: " + std::string(text)
                                              : "Protocol \"" + std::string(scheme) + "\" not supported";
        return std::nullopt;
    }
    std::string_view rest = text.substr(sep + 3);
    auto fragment = rest.find('#');
    if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
    auto end = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, end);
    auto at = authority.rfind('@');
    // Everything up to the last '@' is user information, so "u:p@h" leaves "h".
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    url.authority = std::string(authority);
    url.target = end == std::string_view::npos ? "/" : std::string(rest.substr(end));
    if (url.target.front() != '/') url.target.insert(0, "/");

    // "host:" with nothing after the colon means the scheme's port.
    const auto split = SplitHostPort(authority);
    url.port = !split || !split->port || split->port->empty() ? (url.tls ? 443 : 80) : ParsePort(*split->port);
    if (!split || split->host.empty() || url.port == 0) {
        error = "URL using bad/illegal format or missing URL: " + std::string(text);
        return std::nullopt;
    }
    url.host = std::string(split->host);
    return url;
}

}  // namespace transport
