#pragma once
// Credentials for outgoing requests.
#include <string>

#include "common/error.h"
#include "transport/http.h"

namespace core {

class Authenticator {
public:
    virtual ~Authenticator() = default;
    // Adds credentials to an outgoing request.
    virtual common::Status Authenticate(transport::Request& request) = 0;
    virtual std::string AuthenticationType() const = 0;
    // Checks the configuration.
    virtual common::Status Validate() const = 0;
};

// "Authorization: Bearer <token>". The token can be replaced later (a run
// that refreshes its token keeps the same authenticator in every client).
class BearerTokenAuthenticator final : public Authenticator {
public:
    explicit BearerTokenAuthenticator(std::string token) : token_(std::move(token)) {}

    const std::string& BearerToken() const { return token_; }
    void SetBearerToken(std::string token) { token_ = std::move(token); }

    common::Status Authenticate(transport::Request& request) override;
    std::string AuthenticationType() const override { return "bearerToken"; }
    common::Status Validate() const override;

private:
    std::string token_;
};

}  // namespace core
