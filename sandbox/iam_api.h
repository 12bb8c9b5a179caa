#pragma once
// The IAM token endpoint, POST /identity/token with a form body:
// grant_type=refresh_token renews a token pair; the sandbox's own grant
// type (kTestAccountGrant, with the admin token) mints a first pair.
#include <nlohmann/json.hpp>

#include "sandbox/app_context.h"
#include "sandbox/router.h"

namespace sandbox {

inline constexpr const char* kTestAccountGrant = "urn:quillmere:sandbox:grant-type:test-account";

void AddIamRoutes(Router& router, AppContext& ctx);

struct TestLogin {
    std::string account_name;   // empty: the sandbox's default account
    std::string owner;          // empty: derived from the name
    std::int64_t access_seconds = 0;   // 0: the sandbox's lifetime; may be negative for a token already expired
    std::int64_t refresh_seconds = 0;
    bool has_access_seconds = false;
    bool has_refresh_seconds = false;
};

// Finds or creates the test account and issues its first tokens. The answer
// is the IAM token answer plus "account" and "resource_group" (its default).
ApiResponse LoginTestAccount(AppContext& ctx, const TestLogin& login, const std::string& issuer);

}  // namespace sandbox
