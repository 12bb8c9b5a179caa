#include "transport/response_head.h"

#include <cctype>

#include "transport/ascii.h"

namespace transport {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

}  // namespace

bool ParseStatusLine(std::string_view line, std::string& protocol, int& code, std::string& reason) {
    line = Trim(line);
    if (line.substr(0, 5) != "HTTP/") return false;
    auto space = line.find(' ');
    if (space == std::string_view::npos) return false;
    std::string_view rest = line.substr(space + 1);
    if (rest.size() < 3) return false;
    int value = 0;
    for (int i = 0; i < 3; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
        value = value * 10 + (rest[i] - '0');
    }
    if (rest.size() > 3 && rest[3] != ' ') return false;
    protocol = std::string(line.substr(0, space));
    code = value;
    reason = std::string(Trim(rest.substr(3)));
    return true;
}

void ResponseHead::Feed(std::string_view line) {
    std::string protocol, reason;
    int code = 0;
    if (ParseStatusLine(line, protocol, code, reason)) {
        status_code_ = code;
        protocol_ = std::move(protocol);
        reason_ = std::move(reason);
        headers_.clear();
        return;
    }
    // Obsolete line folding: a continuation belongs to the previous header.
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        auto more = Trim(line);
        if (!headers_.empty() && !more.empty()) {
            headers_.back().second += ' ';
            headers_.back().second += more;
        }
        return;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return;  // the blank line ending the head
    headers_.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
}

void ResponseHead::ApplyTo(Response& response) const {
    response.status_code = status_code_;
    response.protocol = protocol_;
    response.reason = reason_.empty() ? StandardReason(status_code_) : reason_;
    response.headers = headers_;
}

void ForgetContentEncoding(Headers& headers) {
    std::string encoding = HeaderValue(headers, "Content-Encoding");
    if (encoding.empty() || EqualsIgnoringCase(Trim(encoding), "identity")) return;
    Headers kept;
    for (auto& h : headers) {
        if (EqualsIgnoringCase(h.first, "Content-Encoding") || EqualsIgnoringCase(h.first, "Content-Length")) continue;
        kept.push_back(std::move(h));
    }
    headers = std::move(kept);
}

}  // namespace transport
