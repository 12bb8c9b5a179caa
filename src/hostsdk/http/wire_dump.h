#pragma once
// HTTP/1.1 wire forms of a request and a response, as the trace shows them.
// Lines end with "\n" only, so the trace reads cleanly in a terminal or file.
#include <string>

#include "transport/http.h"

namespace hostsdk::http {

// "METHOD /path?query HTTP/1.1", a Host header, the request's headers in
// order (and Content-Length when a body is sent), a blank line, the body
// when `with_body`.
std::string DumpRequest(const transport::Request& request, bool with_body);

// "HTTP/1.1 200 OK", the headers in order, a blank line, the body when
// `with_body`.
std::string DumpResponse(const transport::Response& response, bool with_body);

// The authority ("host[:port]", without user information) and the request
// target ("/path?query", "/" when empty) of an absolute URL.
struct UrlParts {
    std::string host;
    std::string target;
};
UrlParts SplitUrl(const std::string& url);

}  // namespace hostsdk::http
