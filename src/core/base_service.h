#pragma once
// The base of every API client: service URL, authenticator and the HTTP
// transport shared by all services of a run, and the sending of one request.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "core/authenticator.h"
#include "core/detailed_response.h"
#include "transport/http.h"

namespace core {

struct ServiceOptions {
    std::string URL;
    std::shared_ptr<::core::Authenticator> Authenticator;
};

// Where a successful body goes.
enum class ResultTarget {
    kNone,        // not read at all
    kJsonObject,  // must be a JSON object (every API operation)
    kJsonValue,   // any JSON value
    kText,        // non-JSON bodies kept as text
};

// The response and the error of one send; Response is absent when nothing
// came back (authentication or transport failure).
struct SendResult {
    std::optional<DetailedResponse> Response;
    common::Status Err;
};

class BaseService {
public:
    // The transport must outlive the service.
    static common::Result<BaseService> New(ServiceOptions options, transport::RoundTripper& client);

    common::Status SetServiceURL(const std::string& url);
    const std::string& GetServiceURL() const { return Options.URL; }
    void SetHTTPClient(transport::RoundTripper& client) { client_ = &client; }
    transport::RoundTripper& Client() const { return *client_; }

    // Sends a built request once: default User-Agent, authentication,
    // status handling, body decoding and error-text extraction. A JSON
    // success body that `readQuickly` takes (returns true for) is left to
    // it: the response then carries no decoded Result.
    SendResult Request(transport::Request request, ResultTarget target,
                       const std::function<bool(const std::string& body)>& readQuickly = {}) const;

    ServiceOptions Options;
    std::string UserAgent;

private:
    BaseService(ServiceOptions options, transport::RoundTripper& client);
    transport::RoundTripper* client_;
};

// application/json or application/merge-patch+json, any case, optionally
// followed by ";" and parameters.
bool IsJSONMimeType(const std::string& contentType);

// The error text of a decoded error body: errors[0].message, then "error",
// "message", "errorMessage" (strings only), then the reason phrase.
std::string ExtractErrorMessage(const nlohmann::json& body, int statusCode);

// "(lang=c++; arch=...; os=...; c++.version=...)"
const std::string& SystemInfo();
// The layer's own User-Agent, used only when a request carries none.
const std::string& DefaultUserAgent();

}  // namespace core
