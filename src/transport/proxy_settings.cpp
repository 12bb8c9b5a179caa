#include "transport/proxy_settings.h"

#include <cstring>

#include "transport/ascii.h"
#include "transport/ip_literal.h"

namespace transport {

namespace {

std::string FirstSet(const platform::Environment& env, const char* lower, const char* upper) {
    std::string value = env.Get(lower);
    if (value.empty() && upper) value = env.Get(upper);
    return value;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

constexpr int kIpv4 = 4, kIpv6 = 6;

// An address and prefix length for CIDR matching; false for a name.
bool ParseAddress(std::string_view text, int& family, unsigned char (&bytes)[16]) {
    IpLiteral ip;
    if (!ParseIpLiteral(text, ip)) return false;
    family = ip.size == 4 ? kIpv4 : kIpv6;
    std::memcpy(bytes, ip.bytes, sizeof bytes);
    return true;
}

bool MatchesAddress(std::string_view entry, int family, const unsigned char (&host)[16]) {
    int bits = family == kIpv4 ? 32 : 128;
    if (auto slash = entry.find('/'); slash != std::string_view::npos) {
        std::string_view prefix = entry.substr(slash + 1);
        int value = 0;
        if (prefix.empty() || prefix.size() > 3) return false;
        for (char c : prefix) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > bits) return false;
        bits = value;
        entry = entry.substr(0, slash);
    }
    if (entry.size() > 2 && entry.front() == '[' && entry.back() == ']') entry = entry.substr(1, entry.size() - 2);
    int entry_family = 0;
    unsigned char bytes[16];
    if (!ParseAddress(entry, entry_family, bytes) || entry_family != family) return false;
    int whole = bits / 8, rest = bits % 8;
    if (std::memcmp(bytes, host, whole) != 0) return false;
    if (rest == 0) return true;
    unsigned char mask = static_cast<unsigned char>(0xff << (8 - rest));
    return (bytes[whole] & mask) == (host[whole] & mask);
}

bool MatchesName(std::string_view entry, std::string_view host) {
    if (!entry.empty() && entry.front() == '.') entry.remove_prefix(1);
    if (!entry.empty() && entry.back() == '.') entry.remove_suffix(1);
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);
    if (entry.empty() || entry.size() > host.size()) return false;
    if (entry.size() == host.size()) return EqualsIgnoringCase(entry, host);
    return host[host.size() - entry.size() - 1] == '.' && EqualsIgnoringCase(entry, host.substr(host.size() - entry.size()));
}

// The proxy URL as errors show it: a password must not reach the terminal.
std::string WithoutCredentials(std::string_view text) {
    auto start = text.find("://");
    start = start == std::string_view::npos ? 0 : start + 3;
    auto end = text.find_first_of("/?#", start);
    auto at = text.substr(0, end).rfind('@');
    if (at == std::string_view::npos || at < start) return std::string(text);
    return std::string(text.substr(0, start)) + "***" + std::string(text.substr(at));
}

}  // namespace

ProxyEnvironment ProxyEnvironment::From(const platform::Environment& env) {
    ProxyEnvironment out;
    out.https_proxy = FirstSet(env, "https_proxy", "HTTPS_PROXY");
    out.http_proxy = FirstSet(env, "http_proxy", nullptr);
    out.all_proxy = FirstSet(env, "all_proxy", "ALL_PROXY");
    out.no_proxy = FirstSet(env, "no_proxy", "NO_PROXY");
    return out;
}

std::optional<Proxy> ParseProxyUrl(std::string_view text, std::string& error) {
    Proxy proxy;
    std::string_view rest = text;
    if (auto sep = rest.find("://"); sep != std::string_view::npos) {
        std::string_view scheme = rest.substr(0, sep);
        if (EqualsIgnoringCase(scheme, "https")) {
            proxy.tls = true;
        } else if (!EqualsIgnoringCase(scheme, "http")) {
            error = "Unsupported proxy scheme for '" + WithoutCredentials(text) + "'";
            return std::nullopt;
        }
        rest.remove_prefix(sep + 3);
    }
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string_view::npos) {
        std::string_view userinfo = rest.substr(0, at);
        auto colon = userinfo.find(':');
        proxy.user = PercentDecode(userinfo.substr(0, colon));
        if (colon != std::string_view::npos) proxy.password = PercentDecode(userinfo.substr(colon + 1));
        rest.remove_prefix(at + 1);
    }
    // Unlike a URL's, a proxy's "host:" with nothing after the colon is refused.
    const auto split = SplitHostPort(rest);
    const std::string_view host = split ? split->host : std::string_view();
    proxy.port = !split || !split->port ? (proxy.tls ? 443 : 1080) : ParsePort(*split->port);
    if (host.empty() || proxy.port == 0 || host.find_first_of(" \t[]") != std::string_view::npos) {
        error = "Unsupported proxy syntax in '" + WithoutCredentials(text) + "'";
        return std::nullopt;
    }
    proxy.host = std::string(host);
    return proxy;
}

bool BypassesProxy(std::string_view no_proxy, std::string_view host) {
    if (no_proxy == "*") return true;
    int family = 0;
    unsigned char address[16];
    bool is_address = ParseAddress(host, family, address);
    size_t i = 0;
    while (i < no_proxy.size()) {
        size_t end = no_proxy.find_first_of(", \t", i);
        if (end == std::string_view::npos) end = no_proxy.size();
        std::string_view entry = no_proxy.substr(i, end - i);
        i = end + 1;
        if (entry.empty()) continue;
        if (is_address ? MatchesAddress(entry, family, address) : MatchesName(entry, host)) return true;
    }
    return false;
}

std::optional<Proxy> ProxyFor(const ProxyEnvironment& env, const Url& url, std::string& error) {
    const std::string& chosen = url.tls ? env.https_proxy : env.http_proxy;
    const std::string& value = chosen.empty() ? env.all_proxy : chosen;
    if (value.empty() || BypassesProxy(env.no_proxy, url.host)) return std::nullopt;
    return ParseProxyUrl(value, error);
}

}  // namespace transport
