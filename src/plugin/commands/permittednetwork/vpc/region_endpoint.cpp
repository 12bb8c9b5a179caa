/*
 * Decides whether a URL's host lies within given domains, and derives domains from a setting or
 * from an endpoint's host. Hosts and domains are lowered to ASCII lower case before any
 * comparison, so matching ignores case. IsServiceEndpoint also demands TLS. Text that
 * transport::ParseUrl rejects gives false from IsServiceEndpoint and an empty string from
 * ParentDomain.
 */
#include "plugin/commands/permittednetwork/vpc/region_endpoint.h"

#include "transport/ascii.h"
#include "transport/ip_literal.h"
#include "transport/url.h"

namespace plugin::commands::permittednetwork::vpc {

namespace {

std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text) out += transport::AsciiLower(c);
    return out;
}

bool IsHostLabelChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// One or more labels, each ended by a dot.
bool IsLabelsWithDots(std::string_view text) {
    // The text is the host minus the matched domain, so it must end at the dot before that domain;
    // "evil-" left over from "evil-iaas.cloud.zazuz.net" fails here.
    if (text.empty() || text.back() != '.') return false;
    bool inLabel = false;
    for (char c : text) {
        if (c == '.') {
            // A dot with no label before it, as with a leading dot or "a..", rejects the name.
            if (!inLabel) return false;
            inLabel = false;
        } else if (IsHostLabelChar(c)) {
            inLabel = true;
        } else {
            return false;
        }
    }
    return true;
}

bool IsAddressLiteral(const std::string& host) {
    transport::IpLiteral ip;
    return transport::ParseIpLiteral(host, ip);
}

}  // namespace

bool IsServiceEndpoint(std::string_view endpoint, const std::vector<std::string>& domains) {
    std::string error;
    const auto url = transport::ParseUrl(endpoint, error);
    if (!url || !url->tls) return false;
    const std::string host = Lower(url->host);
    for (const std::string& given : domains) {
        const std::string domain = Lower(given);
        // Empty entries, such as the empty ParentDomain of an address-literal staging endpoint,
        // are skipped.
        if (domain.empty()) continue;
        if (host == domain) return true;
        if (host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
            IsLabelsWithDots(std::string_view(host).substr(0, host.size() - domain.size()))) {
            return true;
        }
    }
    return false;
}

std::string DomainOfSetting(std::string_view setting) {
    // Without a recognisable port the whole setting is taken as the host, then leading dots are
    // dropped: ".IaaS.example:8443" gives "iaas.example".
    const auto split = transport::SplitHostPort(setting);
    std::string_view domain = split ? split->host : setting;
    while (!domain.empty() && domain.front() == '.') domain.remove_prefix(1);
    return Lower(domain);
}

std::string ParentDomain(std::string_view endpoint) {
    std::string error;
    const auto url = transport::ParseUrl(endpoint, error);
    if (!url || IsAddressLiteral(url->host)) return {};
    const auto dot = url->host.find('.');
    if (dot == std::string::npos) return {};
    const std::string parent = url->host.substr(dot + 1);
    // A parent with no dot is a single label, so "us-south.example" yields empty instead of
    // "example".
    if (parent.find('.') == std::string::npos) return {};
    return Lower(parent);
}

}  // namespace plugin::commands::permittednetwork::vpc
