/*
 * Sets a bearer token on each request, replacing any existing Authorization header; Validate
 * rejects an empty token.
 */
#include "core/authenticator.h"

#include "core/messages.h"

namespace core {

common::Status BearerTokenAuthenticator::Authenticate(transport::Request& request) {
    transport::SetHeader(request.headers, "Authorization", "Bearer " + token_);
    return common::Ok();
}

common::Status BearerTokenAuthenticator::Validate() const {
    if (token_.empty()) return common::Fail(Format1(kErrorPropertyRequired, "BearerToken"));
    return common::Ok();
}

}  // namespace core
