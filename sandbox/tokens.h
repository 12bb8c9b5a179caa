#pragma once
// Access and refresh tokens. Access tokens are JWTs with "exp", "iat",
// "sub" and "account" claims; the state keeps only SHA-256 hashes of the
// tokens it issued, never the tokens themselves.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

struct TokenLifetimes {
    std::int64_t access_seconds = 3600;
    std::int64_t refresh_seconds = 30 * 24 * 3600;
};

// Issues a new access and refresh token for `account` (a state account
// record) and returns the IAM token answer: access_token, refresh_token,
// token_type, scope, expiration, expires_in and the remaining members.
nlohmann::json IssueTokens(nlohmann::json& state, const nlohmann::json& account, const TokenLifetimes& lifetimes,
                           std::int64_t now, const std::string& issuer, const std::string& grant_type);

// Every access and refresh token issued since the server started, kept in
// memory only (never in the state file) so that tests can check that none
// of them shows up where it must not.
class IssuedTokens {
public:
    // Takes the access_token and refresh_token of an IAM token answer.
    void Add(const nlohmann::json& answer);
    std::vector<std::string> All() const;

private:
    mutable std::mutex mu_;
    std::vector<std::string> tokens_;
};

enum class TokenStatus { kValid, kExpired, kUnknown };

// Checks a token of kind "access" or "refresh"; fills the owning account's GUID when valid or expired.
TokenStatus CheckToken(const nlohmann::json& state, const std::string& token, const std::string& kind,
                       std::int64_t now, std::string& account_guid);

// Ends every access token of the account (all accounts when empty): they stay
// well-formed with a future "exp" but the sandbox refuses them from now on.
int RevokeAccessTokens(nlohmann::json& state, const std::string& account_guid);

// The token text of an "Authorization" value: "Bearer x", "bearer x" or just "x".
std::string StripBearer(const std::string& header_value);

// The account record with this GUID, or nullptr.
const nlohmann::json* FindAccount(const nlohmann::json& state, const std::string& guid);

}  // namespace sandbox
