/*
 * Turns each request into a JSON entry with credential headers and secret form fields masked, then
 * appends it under the mutex with an increasing sequence number. Once more than kMaxEntries are
 * kept, the oldest is dropped. Entries returns a copy of the array taken under the lock.
 */
#include "sandbox/request_log.h"

#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

std::string RequestLog::MaskCredential(const std::string& value) {
    const size_t space = value.find(' ');
    // "Bearer abc" becomes "Bearer ***"; a value without a space, such as "abc", becomes "***"
    // entirely.
    if (space == std::string::npos) return "***";
    return value.substr(0, space) + " ***";
}

std::string RequestLog::MaskFormSecrets(const std::string& body) {
    static const char* const kSecrets[] = {"refresh_token", "admin_token", "apikey", "password", "access_token"};
    std::string out;
    size_t start = 0;
    // The `<=` lets an empty body or a trailing '&' yield a final empty part; the loop stops once
    // start passes the end.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string part = body.substr(start, end - start);
        const size_t eq = part.find('=');
        // The field name is percent-decoded before comparison; the part written out keeps its
        // original encoding.
        const std::string name = PercentDecode(part.substr(0, eq), true);
        for (const char* secret : kSecrets) {
            if (eq != std::string::npos && name == secret) part = part.substr(0, eq + 1) + "***";
        }
        if (start > 0) out += '&';
        out += part;
        start = end + 1;
    }
    return out;
}

void RequestLog::Add(const ApiRequest& req, int status, const std::string& token_state) {
    json headers = json::object();
    for (const auto& [name, value] : req.headers) {
        const std::string lower = ToLower(name);
        // Header names are compared lower-cased, so any capitalisation of these three is masked.
        const bool secret = lower == "authorization" || lower == "x-auth-user-token" || lower == "x-sandbox-admin-token";
        headers[name] = secret ? MaskCredential(value) : value;
    }
    json query = json::object();
    for (const auto& [k, v] : req.query) query[k] = v;
    // Only form-encoded bodies are scanned for secrets; any other body is stored exactly as
    // received.
    const bool form = ToLower(req.Header("Content-Type")).find("application/x-www-form-urlencoded") != std::string::npos;
    std::lock_guard<std::mutex> lock(mu_);
    entries_.push_back({{"seq", next_seq_++},
                        {"method", req.method},
                        {"path", req.path},
                        {"raw_query", req.raw_query},
                        {"query", query},
                        {"headers", headers},
                        {"body", form ? MaskFormSecrets(req.body) : req.body},
                        {"status", status},
                        {"token", token_state},
                        {"connection", req.connection}});
    // Keeps at most kMaxEntries by removing the front entry after each append past the cap.
    if (entries_.size() > kMaxEntries) entries_.erase(entries_.begin());
}

json RequestLog::Entries() const {
    std::lock_guard<std::mutex> lock(mu_);
    return entries_;
}

void RequestLog::Clear() {
    std::lock_guard<std::mutex> lock(mu_);
    entries_ = json::array();
}

}  // namespace sandbox
