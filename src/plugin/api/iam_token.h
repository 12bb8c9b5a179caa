#pragma once
// Reading the host's IAM access token: prefix and blank removal, and its
// expiry read from the unsigned claims. The token is only read here, never
// trusted; the services verify its signature.
#include <cstdint>
#include <string>

#include "common/error.h"

namespace plugin::api {

struct IAMClaims {
    int64_t Exp = 0;  // Unix seconds; 0 when absent or unreadable
};

// Drops a leading "bearer" or "Bearer" and the blanks around the token.
std::string NormalizeToken(const std::string& token);

// Splits the token into its three parts and decodes the header and payload
// (base64url, JSON). A token that does not split into three parts or whose
// header does not decode is an error ("failed to parse iam token to claims");
// a payload that does not decode leaves Exp at 0.
common::Result<IAMClaims> ParseIAMClaims(const std::string& token);

}  // namespace plugin::api
