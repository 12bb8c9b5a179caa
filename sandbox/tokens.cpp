/*
 * Issues and checks access and refresh tokens against the tokens array of the JSON state.
 * IssueTokens signs an HS256 JWT with the state's signing key and draws a random refresh token. It
 * stores only their SHA-256 hashes, each with a kind, an account and an expiry. CheckToken hashes
 * a presented token and looks it up in that array, and RevokeAccessTokens marks entries there.
 * IssuedTokens is a separate, mutex-guarded list of the plain tokens.
 */
#include "sandbox/tokens.h"

#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

namespace {

std::string MakeJwt(const json& state, const json& claims) {
    const json header = {{"alg", "HS256"}, {"typ", "JWT"}, {"kid", "sandbox"}};
    const std::string signing_input = Base64UrlEncode(header.dump()) + "." + Base64UrlEncode(claims.dump());
    // A state without signing_key signs with the fixed key "sandbox".
    const std::string key = state.value("signing_key", std::string("sandbox"));
    return signing_input + "." + Base64UrlEncode(HmacSha256(key, signing_input));
}

void PruneOld(json& tokens, std::int64_t now) {
    // Keep expired tokens for a day so their holders hear "expired", not "invalid".
    json kept = json::array();
    for (auto& t : tokens) {
        // A missing expiry counts as 0, so such entries are dropped; a token that expired an hour
        // ago is kept, and one that expired 25 hours ago is not.
        if (t.value("expires_at", std::int64_t{0}) + 24 * 3600 >= now) kept.push_back(std::move(t));
    }
    tokens = std::move(kept);
}

}  // namespace

const json* FindAccount(const json& state, const std::string& guid) {
    for (const auto& a : state["accounts"]) {
        if (a.value("guid", "") == guid) return &a;
    }
    return nullptr;
}

json IssueTokens(json& state, const json& account, const TokenLifetimes& lifetimes, std::int64_t now,
                 const std::string& issuer, const std::string& grant_type) {
    const std::string guid = account.value("guid", "");
    const std::string owner = account.value("owner", "");
    const std::int64_t exp = now + lifetimes.access_seconds;
    // substr takes the whole GUID when it is shorter than 12 characters.
    const std::string user_id = "iam-" + guid.substr(0, 12);
    json claims = {{"iam_id", user_id},
                   {"id", user_id},
                   {"realmid", "sandbox"},
                   {"jti", NewUuid()},
                   {"identifier", owner},
                   {"given_name", "Sandbox"},
                   {"family_name", "User"},
                   {"name", "Sandbox User"},
                   {"email", owner},
                   {"sub", owner},
                   {"sub_type", "user"},
                   {"account", {{"valid", true}, {"bss", guid}, {"ims", "1000001"}}},
                   {"iat", now},
                   {"exp", exp},
                   {"iss", issuer},
                   {"grant_type", grant_type},
                   {"scope", "zazuz openid"},
                   {"client_id", "default"}};
    const std::string access = MakeJwt(state, claims);
    // 40 random bytes give an 80-character hex refresh token.
    const std::string refresh = RandomHex(40);
    json& tokens = state["tokens"];
    // Pruning before the push keeps the array from growing with every login, and the entries about
    // to be added are never pruned on the spot.
    PruneOld(tokens, now);
    tokens.push_back({{"hash", Sha256Hex(access)}, {"kind", "access"}, {"account", guid}, {"expires_at", exp}});
    tokens.push_back({{"hash", Sha256Hex(refresh)},
                      {"kind", "refresh"},
                      {"account", guid},
                      {"expires_at", now + lifetimes.refresh_seconds}});
    return {{"access_token", access},
            {"refresh_token", refresh},
            {"token_type", "Bearer"},
            {"scope", "zazuz openid"},
            {"expires_in", lifetimes.access_seconds},
            {"expiration", exp},
            {"uaa_token", ""},
            {"uaa_refresh_token", ""},
            {"ims_user_id", 1000001},
            {"ims_token", ""}};
}

void IssuedTokens::Add(const json& answer) {
    std::lock_guard<std::mutex> lock(mu_);
    for (const char* key : {"access_token", "refresh_token"}) {
        const std::string token = answer.value(key, "");
        // Empty or missing tokens are not recorded.
        if (!token.empty()) tokens_.push_back(token);
    }
}

std::vector<std::string> IssuedTokens::All() const {
    std::lock_guard<std::mutex> lock(mu_);
    // Returns a copy taken under the lock, so the caller can read it while other threads keep
    // adding.
    return tokens_;
}

TokenStatus CheckToken(const json& state, const std::string& token, const std::string& kind, std::int64_t now,
                       std::string& account_guid) {
    if (token.empty()) return TokenStatus::kUnknown;
    const std::string hash = Sha256Hex(token);
    for (const auto& t : state["tokens"]) {
        // Both kind and hash must match, so an access token sent as a refresh token is unknown;
        // the hash compare does not stop at the first differing byte.
        if (t.value("kind", "") != kind || !ConstantTimeEquals(t.value("hash", ""), hash)) continue;
        // The GUID is filled as soon as the hash matches, before the expiry and account checks.
        account_guid = t.value("account", "");
        // A revoked token reads as expired, and so does one whose expiry equals now.
        if (t.value("revoked", false) || now >= t.value("expires_at", std::int64_t{0})) return TokenStatus::kExpired;
        // A token whose account no longer exists is unknown, not valid.
        if (!FindAccount(state, account_guid)) return TokenStatus::kUnknown;
        return TokenStatus::kValid;
    }
    return TokenStatus::kUnknown;
}

int RevokeAccessTokens(json& state, const std::string& account_guid) {
    int count = 0;
    for (auto& t : state["tokens"]) {
        if (t.value("kind", "") != "access") continue;
        // An empty GUID revokes every access token; the count includes tokens that were already
        // revoked.
        if (!account_guid.empty() && t.value("account", "") != account_guid) continue;
        t["revoked"] = true;
        ++count;
    }
    return count;
}

std::string StripBearer(const std::string& header_value) {
    std::string v = header_value;
    auto trim = [](std::string s) {
        size_t b = s.find_first_not_of(" \t");
        size_t e = s.find_last_not_of(" \t");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    v = trim(v);
    // The prefix match ignores case and needs the blank, so "Bearer" alone or "Basic abc" comes
    // back only trimmed.
    if (v.size() >= 7 && ToLower(v.substr(0, 7)) == "bearer ") v = trim(v.substr(7));
    return v;
}

}  // namespace sandbox
