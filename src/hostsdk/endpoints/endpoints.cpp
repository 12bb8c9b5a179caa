/*
 * Resolves a service key to its base URL by picking the public or private template from a fixed
 * table and filling in the domain and, where present, the region placeholder. Endpoint looks the
 * key up, checks the domain, substitutes with ReplaceAll, and rejects a template that still holds
 * the region placeholder when no region was given. Public templates carry no region placeholder,
 * so a region passed with them is ignored.
 */
#include "hostsdk/endpoints/endpoints.h"

#include <array>

namespace hostsdk::endpoints {

namespace {

constexpr const char* DOMAIN_PLACEHOLDER = "<zazuz_domain>";
constexpr const char* REGION_PLACEHOLDER = "<region>";

// One table row: the service key and its two URL templates, each holding the domain placeholder
// and, in the private form, the region placeholder as well.
struct ServiceURLs {
    const char* service;
    const char* publicURL;
    const char* privateURL;
};

const std::array<ServiceURLs, 8> SERVICES{{
    {GLOBAL_SEARCH, "https://api.global-search.<zazuz_domain>", "https://api.private.<region>.global-search.<zazuz_domain>"},
    {GLOBAL_TAGGING, "https://tags.global-search.<zazuz_domain>", "https://tags.private.<region>.global-search.<zazuz_domain>"},
    {ACCOUNT_MANAGEMENT, "https://accounts.<zazuz_domain>", "https://private.<region>.accounts.<zazuz_domain>"},
    {USER_MANAGEMENT, "https://user-management.<zazuz_domain>", "https://private.<region>.user-management.<zazuz_domain>"},
    {BILLING, "https://billing.<zazuz_domain>", "https://private.<region>.billing.<zazuz_domain>"},
    {ENTERPRISE, "https://enterprise.<zazuz_domain>", "https://private.<region>.enterprise.<zazuz_domain>"},
    {RESOURCE_CONTROLLER, "https://resource-controller.<zazuz_domain>", "https://private.<region>.resource-controller.<zazuz_domain>"},
    {GLOBAL_CATALOG, "https://globalcatalog.<zazuz_domain>", "https://private.<region>.globalcatalog.<zazuz_domain>"},
}};

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // Searching resumes after the inserted text, so a replacement that itself contains `from` is
    // not replaced again.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

}  // namespace

common::Result<std::string> Endpoint(const std::string& service, const std::string& zazuzDomain,
                                     const std::string& region, bool privateEndpoint) {
    const ServiceURLs* entry = nullptr;
    // Every row is scanned with no early exit, so if a key appeared twice the last row would win.
    for (const auto& s : SERVICES) {
        if (service == s.service) entry = &s;
    }
    // The service lookup comes first: an unknown key with an empty domain reports the unknown
    // service, not the empty domain.
    if (!entry) return common::Error("the endpoint of service '" + service + "' was unknown");
    std::string url = privateEndpoint ? entry->privateURL : entry->publicURL;
    if (zazuzDomain.empty()) return common::Error("the cloud domain is empty");
    ReplaceAll(url, DOMAIN_PLACEHOLDER, zazuzDomain);
    if (!region.empty()) {
        ReplaceAll(url, REGION_PLACEHOLDER, region);
        return url;
    }
    // Only reached with an empty region: every private template still holds the placeholder and
    // fails here, while public ones pass.
    if (url.find(REGION_PLACEHOLDER) != std::string::npos)
        return common::Error("region is required to get the endpoint of service '" + service + "'");
    return url;
}

}  // namespace hostsdk::endpoints
