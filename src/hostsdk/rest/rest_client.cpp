/*
 * Implements the REST client. SetDefaultHeader keeps one entry per canonical header name. Do adds
 * those defaults, plus the JSON Accept and Content-Type headers, only where the request lacks
 * them; it then sends through the transport and classifies the answer. Header presence is checked
 * case-insensitively by canonicalizing the request's names, and parse failures become errors
 * carrying the JSON reader's message.
 */
#include "hostsdk/rest/rest_client.h"

#include <cctype>

namespace hostsdk::rest {

namespace {

bool Has(const transport::Headers& headers, const std::string& canonical) {
    for (const auto& header : headers) {
        if (CanonicalHeaderName(header.first) == canonical) return true;
    }
    return false;
}

// The JSON reader's message without its internal "[json.exception...] " tag.
std::string ReaderMessage(const std::string& what) {
    // For example, "[json.exception.parse_error.101] parse error at ..." gives "parse error at
    // ...". Text not starting with '[' is returned whole.
    const auto close = what.find("] ");
    if (!what.empty() && what[0] == '[' && close != std::string::npos) return what.substr(close + 2);
    return what;
}

}  // namespace

std::string CanonicalHeaderName(const std::string& name) {
    std::string out = name;
    bool upper = true;
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        c = static_cast<char>(upper ? std::toupper(byte) : std::tolower(byte));
        // A letter is upper-cased only at the start or right after a hyphen. Underscores and
        // digits do not start a new word, so "x_auth" gives "X_auth".
        upper = c == '-';
    }
    return out;
}

void Client::SetDefaultHeader(const std::string& name, const std::string& value) {
    const std::string canonical = CanonicalHeaderName(name);
    for (auto& header : defaults_) {
        // Names are stored canonical, so a plain comparison finds a header set earlier in any
        // case, and replacing it keeps its original position.
        if (header.first == canonical) {
            header.second = value;
            return;
        }
    }
    defaults_.emplace_back(canonical, value);
}

Outcome Client::Do(transport::Request request, nlohmann::json* result) const {
    for (const auto& [name, value] : defaults_) {
        // Defaults are appended after the request's own headers, in the order they were first set.
        if (!Has(request.headers, name)) request.headers.emplace_back(name, value);
    }
    for (const char* name : {"Accept", "Content-Type"}) {
        if (!Has(request.headers, name)) request.headers.emplace_back(name, "application/json");
    }

    Outcome out;
    transport::Result sent = http_->RoundTrip(request);
    if (!sent.ok()) {
        out.Err = common::Error(sent.error.message);
        return out;
    }
    // The response is kept even with a status error, so callers can read the status and body.
    out.Response = std::move(sent.response);
    const transport::Response& response = *out.Response;
    if (response.status_code < 200 || response.status_code > 299) {
        out.Err = common::Error("Error response from server. Status code: " + std::to_string(response.status_code) +
                                "; message: " + response.body);
        return out;
    }
    // Without a result pointer, a 2xx body is neither checked nor parsed, so an empty body is not
    // an error.
    if (result == nullptr) return out;
    if (response.body.empty()) {
        out.Err = common::Error(kEmptyResponseBody);
        return out;
    }
    try {
        *result = nlohmann::json::parse(response.body);
    } catch (const nlohmann::json::exception& e) {
        out.Err = common::Error("the response body is not JSON: " + ReaderMessage(e.what()));
    }
    return out;
}

}  // namespace hostsdk::rest
