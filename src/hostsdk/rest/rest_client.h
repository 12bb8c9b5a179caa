#pragma once
// The host SDK's small REST client for JSON APIs outside the generated
// service clients: default headers on every request, JSON both ways, and a
// status outside 2xx turned into an error that carries the status and body.
//
//   hostsdk::rest::Client client(http);
//   client.SetDefaultHeader("Authorization", token);
//   nlohmann::json answer;
//   auto sent = client.Do(request, &answer);
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "transport/http.h"

namespace hostsdk::rest {

inline constexpr const char* kEmptyResponseBody = "empty response body";

// What a call gives back: the response whenever one arrived (also with a
// status error), and the call's error.
struct Outcome {
    std::optional<transport::Response> Response;
    common::Status Err;
};

class Client {
public:
    // The transport must outlive the client.
    explicit Client(transport::RoundTripper& http) : http_(&http) {}

    // Adds a default header or replaces its value; the name is kept in its
    // canonical form ("X-AUTH-USER-TOKEN" is sent as "X-Auth-User-Token").
    void SetDefaultHeader(const std::string& name, const std::string& value);

    // Sends the request with the default headers it does not carry itself,
    // and "Accept" and "Content-Type" "application/json" where absent.
    // - 2xx: the body is read as JSON into `result` when one is given; an
    //   empty body is the error "empty response body".
    // - other status: the error "Error response from server. Status code:
    //   N; message: BODY".
    // - transport failure: its message, unchanged, and no response.
    Outcome Do(transport::Request request, nlohmann::json* result) const;

private:
    transport::RoundTripper* http_;
    transport::Headers defaults_;
};

// The first letter of each hyphen-separated word upper case, the rest lower.
std::string CanonicalHeaderName(const std::string& name);

}  // namespace hostsdk::rest
