#pragma once
// The sandbox's own view of one HTTP exchange, independent of the server
// library, so that every handler can be driven in-process by tests.
#include <map>
#include <string>
#include <vector>

namespace sandbox {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

using HeaderMap = std::map<std::string, std::string, CaseInsensitiveLess>;

struct ApiRequest {
    std::string method;
    std::string path;       // raw path, still percent-encoded
    std::string raw_query;  // text after '?', still encoded
    std::vector<std::pair<std::string, std::string>> query;  // decoded pairs in order
    HeaderMap headers;
    std::string body;
    std::string base_url;  // "https://host:port" as the client addressed us
    std::string connection;  // the client's "address:port": the same for every request of one connection

    // First value of a query parameter; nullptr when absent.
    const std::string* Query(const std::string& name) const;
    std::string Header(const std::string& name) const;
};

// What the transport does besides sending the answer: set by fault injection.
enum class TransportAction { kNone, kCloseMidAnswer, kCloseBeforeAnswer };

struct ApiResponse {
    int status = 200;
    std::string content_type = "application/json";
    std::string body;
    HeaderMap headers;
    TransportAction action = TransportAction::kNone;
    int delay_ms = 0;
};

// Builds a request from a method and a target such as "/v1/x?a=1" (tests, in-process use).
ApiRequest MakeRequest(const std::string& method, const std::string& target, const std::string& body = {},
                       const HeaderMap& headers = {});

}  // namespace sandbox
