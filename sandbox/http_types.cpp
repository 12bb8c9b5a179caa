/*
 * Implements the helpers of the in-process request type: header names are ordered and matched
 * without regard to case, queries and headers are looked up by name, and requests are built from a
 * target string.
 */
#include "sandbox/http_types.h"

#include <algorithm>
#include <cctype>

#include "sandbox/text_util.h"

namespace sandbox {

// Compares character by character after std::tolower, so "Content-Type" and "content-type" are the
// same key in a HeaderMap.
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

// Scans the decoded pairs in order, so for "a=1&a=2" the result points at "1".
const std::string* ApiRequest::Query(const std::string& name) const {
    for (const auto& [k, v] : query) {
        if (k == name) return &v;
    }
    return nullptr;
}

std::string ApiRequest::Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

ApiRequest MakeRequest(const std::string& method, const std::string& target, const std::string& body,
                       const HeaderMap& headers) {
    ApiRequest req;
    req.method = method;
    auto q = target.find('?');
    req.path = target.substr(0, q);
    if (q != std::string::npos) req.raw_query = target.substr(q + 1);
    req.query = ParseFormText(req.raw_query);
    req.headers = headers;
    req.body = body;
    // A fixed base, since no client addressed a request built here.
    req.base_url = "https://127.0.0.1:0";
    return req;
}

}  // namespace sandbox
