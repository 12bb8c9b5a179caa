#pragma once
// Error answers in the shapes the remote services use: the DNS and VPC APIs
// answer {"errors":[{"code","message"}],"trace"}, the resource controller and
// manager {"message","error_code","status_code","trace"}, IAM its own object.
#include <string>

#include "sandbox/http_types.h"

namespace sandbox {

ApiResponse JsonAnswer(int status, const std::string& json_text);
ApiResponse NoContent();

ApiResponse DnsError(int status, const std::string& code, const std::string& message);
ApiResponse RcError(int status, const std::string& code, const std::string& message);
ApiResponse IamError(int status, const std::string& error_code, const std::string& message,
                     const std::string& details = {});
ApiResponse AdminError(int status, const std::string& message);

}  // namespace sandbox
