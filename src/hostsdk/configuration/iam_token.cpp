/*
 * Reads the claims of a token whose parts are separated by ".". The second part is decoded with
 * DecodeBase64RawURL, parsed as JSON and copied claim by claim into an IAMTokenInfo. Every failure
 * returns a default IAMTokenInfo, so callers get either all claims or none: too few parts, bad
 * encoding, unparsable text, a non-object payload or a claim of the wrong type. Text and Seconds
 * report wrong types by throwing BadClaim, which NewIAMTokenInfo catches in one place.
 */
#include "hostsdk/configuration/iam_token.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsdk/configuration/base64.h"

namespace hostsdk::configuration {

namespace {

using nlohmann::json;

// Always returns at least one part: "" gives [""] and "a.b." gives ["a","b",""], so callers check
// the count rather than emptiness.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(sep, start);
        if (pos == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

// Claims of an unexpected type make the whole payload unusable.
struct BadClaim {};

std::string Text(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    if (!it->is_string()) throw BadClaim{};
    return it->get<std::string>();
}

// A missing or null claim gives 0. A float is truncated toward zero, so 1699996400.0 gives
// 1699996400. The ±9.2e18 bound keeps the cast inside the int64_t range; NaN, infinities, larger
// values and non-numbers throw.
int64_t Seconds(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        double v = it->get<double>();
        if (std::isfinite(v) && v >= -9.2e18 && v <= 9.2e18) return static_cast<int64_t>(v);
    }
    throw BadClaim{};
}

}  // namespace

IAMTokenInfo NewIAMTokenInfo(const std::string& token) {
    const std::vector<std::string> parts = Split(token, '.');
    // A "Bearer " prefix lands in parts[0] and is ignored, and parts after the third are ignored
    // too.
    if (parts.size() < 3) return {};
    std::optional<std::string> payload = DecodeBase64RawURL(parts[1]);
    if (!payload) return {};
    // Parsing with exceptions turned off yields a discarded value on bad text instead of throwing.
    json claims = json::parse(*payload, nullptr, false);
    if (claims.is_discarded() || !claims.is_object()) return {};
    try {
        IAMTokenInfo info;
        info.IAMID = Text(claims, "iam_id");
        info.ID = Text(claims, "id");
        info.RealmID = Text(claims, "realmid");
        info.Identifier = Text(claims, "identifier");
        info.Firstname = Text(claims, "given_name");
        info.Lastname = Text(claims, "family_name");
        info.Fullname = Text(claims, "name");
        info.UserEmail = Text(claims, "email");
        auto account = claims.find("account");
        if (account != claims.end() && !account->is_null()) {
            // The nested account checks return empty claims directly rather than throwing, with
            // the same result as a BadClaim.
            if (!account->is_object()) return {};
            info.Accounts.Bss = Text(*account, "bss");
            info.Accounts.Ims = Text(*account, "ims");
            auto valid = account->find("valid");
            if (valid != account->end() && !valid->is_null()) {
                if (!valid->is_boolean()) return {};
                info.Accounts.Valid = valid->get<bool>();
            }
        }
        info.Subject = Text(claims, "sub");
        info.SubjectType = Text(claims, "sub_type");
        info.Issuer = Text(claims, "iss");
        info.GrantType = Text(claims, "grant_type");
        info.Scope = Text(claims, "scope");
        info.Expiry = Seconds(claims, "exp");
        info.IssuedAt = Seconds(claims, "iat");
        return info;
    } catch (const BadClaim&) {
        return {};
    }
}

}  // namespace hostsdk::configuration
