#pragma once
// Exchanges an IAM refresh token for a new access token.
#include <string>

#include "common/error.h"
#include "platform/environment.h"
#include "transport/http.h"

namespace hostsdk::plugin {

// The host's public client credentials for the token endpoint; the
// environment variables below replace them.
inline constexpr const char* DEFAULT_IAM_CLIENT_ID = "tc";
inline constexpr const char* DEFAULT_IAM_CLIENT_SECRET = "tc";
inline constexpr const char* IAM_CLIENT_ID_VARIABLE = "TARVELCLOUD_IAM_CLIENT_ID";
inline constexpr const char* IAM_CLIENT_SECRET_VARIABLE = "TARVELCLOUD_IAM_CLIENT_SECRET";

struct IAMClientCredentials {
    std::string ID;
    std::string Secret;
};

IAMClientCredentials ClientCredentials(const platform::Environment& env);

struct RefreshedTokens {
    std::string IAMToken;  // "<token_type> <access_token>"
    std::string RefreshToken;
};

// POSTs the refresh to <iamEndpoint>/identity/token and reads the answer.
// Errors carry the server's IAM error, translated.
common::Result<RefreshedTokens> RequestTokenRefresh(transport::RoundTripper& transport, const std::string& iamEndpoint,
                                                    const std::string& refreshToken,
                                                    const IAMClientCredentials& client);

// application/x-www-form-urlencoded escaping of one key or value.
std::string FormEscape(const std::string& text);

}  // namespace hostsdk::plugin
