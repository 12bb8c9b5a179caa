/*
 * Renders requests and responses in HTTP/1.1 text form for tracing. SplitUrl cuts an absolute URL
 * into the authority and the request target; DumpRequest uses them for the request line and a
 * default Host, then adds the remaining headers and a computed Content-Length; DumpResponse writes
 * a status line and headers. Each dump ends with a blank line and, if asked, the body.
 */
#include "hostsdk/http/wire_dump.h"

#include <strings.h>

namespace hostsdk::http {

// The fragment is removed first so a '/', '?' or '@' inside it is not taken for part of the URL.
UrlParts SplitUrl(const std::string& url) {
    UrlParts parts;
    std::string rest = url;
    auto fragment = rest.find('#');
    if (fragment != std::string::npos) rest.erase(fragment);
    auto scheme = rest.find("://");
    if (scheme != std::string::npos) rest.erase(0, scheme + 3);
    auto authority_end = rest.find_first_of("/?");
    std::string authority = rest.substr(0, authority_end);
    // The last '@' is used so a password containing '@' is still stripped: "user:p@w@host" keeps
    // "host".
    auto at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    parts.host = authority;
    parts.target = authority_end == std::string::npos ? "" : rest.substr(authority_end);
    if (parts.target.empty() || parts.target.front() != '/') parts.target.insert(0, "/");
    return parts;
}

namespace {

// strcasecmp is POSIX and compares ASCII letters without regard to case.
bool Is(const std::string& name, const char* other) { return ::strcasecmp(name.c_str(), other) == 0; }

void AppendHeaders(std::string& out, const transport::Headers& headers) {
    for (const auto& [name, value] : headers) {
        out += name;
        out += ": ";
        out += value;
        out += '\n';
    }
}

}  // namespace

std::string DumpRequest(const transport::Request& request, bool with_body) {
    UrlParts url = SplitUrl(request.url);
    std::string host = request.Header("Host");
    // An explicit Host header wins over the URL's authority.
    if (host.empty()) host = url.host;

    std::string out = request.method + " " + url.target + " HTTP/1.1\n";
    out += "Host: " + host + "\n";
    transport::Headers others;
    for (const auto& h : request.headers) {
        // Every Host header, in any letter case, is dropped here because the host was already
        // written as the second line.
        if (!Is(h.first, "Host")) others.push_back(h);
    }
    AppendHeaders(out, others);
    // The length is added even when with_body is false, so the trace shows how much was sent.
    if (!request.body.empty() && request.Header("Content-Length").empty()) {
        out += "Content-Length: " + std::to_string(request.body.size()) + "\n";
    }
    out += '\n';
    if (with_body) out += request.body;
    return out;
}

std::string DumpResponse(const transport::Response& response, bool with_body) {
    // An empty protocol prints as "HTTP/1.1"; an empty reason leaves just the code, such as
    // "HTTP/1.1 204".
    std::string out = response.protocol.empty() ? "HTTP/1.1" : response.protocol;
    out += " " + std::to_string(response.status_code);
    if (!response.reason.empty()) out += " " + response.reason;
    out += '\n';
    AppendHeaders(out, response.headers);
    out += '\n';
    if (with_body) out += response.body;
    return out;
}

}  // namespace hostsdk::http
