#include "transport/url.h"

#include <strings.h>

#include <cstring>

namespace transport {

int ParsePort(std::string_view text) {
    if (text.empty() || text.size() > 5) return 0;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : 0;
}

std::optional<Url> ParseUrl(std::string_view text, std::string& error) {
    Url url;
    auto sep = text.find("://");
    std::string_view scheme = sep == std::string_view::npos ? std::string_view() : text.substr(0, sep);
    auto is = [&](const char* name) {
        return scheme.size() == std::strlen(name) && ::strncasecmp(scheme.data(), name, scheme.size()) == 0;
    };
    if (is("https")) {
        url.tls = true;
    } else if (!is("http")) {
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
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    url.authority = std::string(authority);
    url.target = end == std::string_view::npos ? "/" : std::string(rest.substr(end));
    if (url.target.front() != '/') url.target.insert(0, "/");

    std::string_view host = authority, port;
    if (!host.empty() && host.front() == '[') {
        auto close = host.find(']');
        if (close == std::string_view::npos) host = {};
        else {
            port = host.substr(close + 1);
            host = host.substr(1, close - 1);
            if (!port.empty() && port.front() != ':') host = {};
            if (!port.empty()) port.remove_prefix(1);
        }
    } else if (auto colon = host.rfind(':'); colon != std::string_view::npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    url.port = port.empty() ? (url.tls ? 443 : 80) : ParsePort(port);
    if (host.empty() || url.port == 0) {
        error = "URL using bad/illegal format or missing URL: " + std::string(text);
        return std::nullopt;
    }
    url.host = std::string(host);
    return url;
}

}  // namespace transport
