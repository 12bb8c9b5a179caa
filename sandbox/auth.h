#pragma once
// Bearer-token checks of the API requests: the token must be one the sandbox
// issued and that has not expired; otherwise a 401 in the API's error shape.
#include <optional>
#include <string>

#include "sandbox/app_context.h"
#include "sandbox/http_types.h"

namespace sandbox {

enum class ApiFamily { kDns, kResourceController, kVpc };

// The caller's account GUID, or nothing with `denied` set to the 401 answer.
std::optional<std::string> Authenticate(const AppContext& ctx, const ApiRequest& req, ApiFamily family,
                                        ApiResponse& denied);

// True when the request carries the admin token (header X-Sandbox-Admin-Token).
bool IsAdmin(const AppContext& ctx, const ApiRequest& req);

}  // namespace sandbox
