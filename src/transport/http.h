#pragma once
// The HTTP transport: a request in, a response or a transport error out.
// Every layer above (core REST layer, trace transport, token refresh) talks
// to a RoundTripper, so tests can swap in an in-memory one.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace transport {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Case-insensitive header lookup; empty text when absent.
std::string HeaderValue(const Headers& headers, const std::string& name);
// Replaces every header of that name (case-insensitively) by one value.
void SetHeader(Headers& headers, const std::string& name, const std::string& value);

struct Request {
    std::string method = "GET";
    std::string url;   // absolute URL, query included
    Headers headers;   // in the order they are sent
    std::string body;  // empty means no body

    std::string Header(const std::string& name) const { return HeaderValue(headers, name); }
};

struct Response {
    int status_code = 0;
    std::string reason;    // the status line's reason phrase, e.g. "Not Found"
    std::string protocol = "HTTP/1.1";
    Headers headers;
    std::string body;      // already decompressed

    std::string Header(const std::string& name) const { return HeaderValue(headers, name); }
};

// How far an exchange got before it failed; it decides whether sending the
// request again is safe.
enum class FailedAt {
    kUnknown,      // not known: treated as if part of the answer had arrived
    kRefused,      // the server refused the connection: nothing was sent
    kConnecting,   // name, proxy or TLS failed: nothing was sent, and trying again will not help
    kBeforeAnswer, // the connection failed after sending began and before any byte of the answer,
                   // or a time-out ran out before any byte of it (connecting included)
    kDuringAnswer, // part of the answer had arrived
};

// A failure below HTTP: connection refused or reset, TLS, name resolution.
struct TransportError {
    std::string message;
    bool certificate = false;  // the peer's certificate could not be verified
    FailedAt failed_at = FailedAt::kUnknown;
};

// Either a response or a transport error.
struct Result {
    std::optional<Response> response;
    TransportError error;

    bool ok() const { return response.has_value(); }
    static Result Of(Response r) { Result x; x.response = std::move(r); return x; }
    static Result Fail(std::string message, bool certificate = false) {
        Result x; x.error = TransportError{std::move(message), certificate}; return x;
    }
    static Result Fail(TransportError error) { Result x; x.error = std::move(error); return x; }
};

class RoundTripper {
public:
    virtual ~RoundTripper() = default;
    virtual Result RoundTrip(const Request& request) = 0;
    // Whether RoundTrip may be called from several threads at once, each
    // request then on its own connection. Every transport answers for itself,
    // and one that wraps another answers as its inner one does (a wrapper
    // that forgot would quietly make every bulk read serial).
    virtual bool ConcurrentRequests() const = 0;
};

// The standard reason phrase of a status code ("" when unknown).
std::string StandardReason(int status_code);

}  // namespace transport
