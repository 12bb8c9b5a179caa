/*
 * Finds each BEGIN/END CERTIFICATE pair in the text, base64-decodes what lies between the markers,
 * and keeps each non-empty result in order.
 */
#include "transport/pem_certificates.h"

#include "transport/base64.h"

namespace transport {

std::vector<std::string> CertificatesInPem(std::string_view text) {
    constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
    constexpr std::string_view kEnd = "-----END CERTIFICATE-----";
    std::vector<std::string> out;
    size_t at = 0;
    while ((at = text.find(kBegin, at)) != std::string_view::npos) {
        const size_t body = at + kBegin.size();
        const size_t end = text.find(kEnd, body);
        // A BEGIN marker with no END marker after it ends the scan.
        if (end == std::string_view::npos) break;
        if (auto der = Base64Decode(text.substr(body, end - body)); der && !der->empty()) out.push_back(std::move(*der));
        // The search resumes after the END marker, so the next block is found.
        at = end + kEnd.size();
    }
    return out;
}

}  // namespace transport
