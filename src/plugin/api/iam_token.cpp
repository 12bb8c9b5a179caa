/*
 * Reads the host's IAM token without verifying it. Helpers strip a bearer prefix and blanks,
 * decode one base64url segment into a JSON object, and pull exp out of the claims. ParseIAMClaims
 * splits the token on dots and uses them: it fails only on the part count or an undecodable
 * header, and otherwise returns claims whose Exp may stay 0.
 */
#include "plugin/api/iam_token.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsdk/configuration/base64.h"
#include "plugin/errors/errors.h"

namespace plugin::api {

namespace {

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string DropPrefix(const std::string& s, const std::string& prefix) {
    // rfind from position 0 matches only at the start, so "xbearer" is left untouched; the match
    // is case-sensitive.
    return s.rfind(prefix, 0) == 0 ? s.substr(prefix.size()) : s;
}

// A JSON object from one base64url segment; padding is tolerated.
std::optional<nlohmann::json> DecodeSegment(std::string segment) {
    while (!segment.empty() && segment.back() == '=') segment.pop_back();
    auto bytes = hostsdk::configuration::DecodeBase64RawURL(segment);
    if (!bytes) return std::nullopt;
    // Parsing with exceptions off gives a discarded value for bad JSON instead of throwing; arrays
    // and scalars are refused as well.
    nlohmann::json value = nlohmann::json::parse(*bytes, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

int64_t ExpiryOf(const nlohmann::json& claims) {
    auto it = claims.find("exp");
    if (it == claims.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        double v = it->get<double>();
        // The bounds keep the cast inside int64_t: 1.7e9 becomes 1700000000, while NaN, infinities
        // or values past the bounds give 0.
        if (std::isfinite(v) && v > -9.2e18 && v < 9.2e18) return static_cast<int64_t>(v);
    }
    return 0;
}

}  // namespace

std::string NormalizeToken(const std::string& token) {
    // "bearer" is stripped before "Bearer", each followed by a trim, so "Bearer  abc " becomes
    // "abc".
    std::string t = Trim(DropPrefix(token, "bearer"));
    return Trim(DropPrefix(t, "Bearer"));
}

common::Result<IAMClaims> ParseIAMClaims(const std::string& token) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = token.find('.', start);
        // Empty parts count too: "a..b" yields "a", "" and "b", and an empty token yields one
        // part.
        parts.push_back(token.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() != 3 || !DecodeSegment(parts[0])) return errors::ParseTokentoClaimsError();
    IAMClaims claims;
    // A payload that does not decode, or has no exp, leaves Exp at 0 instead of failing.
    if (auto payload = DecodeSegment(parts[1])) claims.Exp = ExpiryOf(*payload);
    return claims;
}

}  // namespace plugin::api
