#include "transport/request_policy.h"

#include "transport/ascii.h"

namespace transport {

namespace {

// The text with the bytes that would break a line shown as escapes, so the
// message itself stays one line.
std::string Shown(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\0') out += "\\0";
        else out += c;
    }
    return out;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

bool IsCredentialHeader(std::string_view name) {
    return EqualsIgnoringCase(name, "Authorization") || EqualsIgnoringCase(name, "Proxy-Authorization") ||
           StartsWithIgnoringCase(name, "X-Auth");
}

bool IsSafeHeaderText(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos; }

std::string RequestRefusal(const Request& request, const Url& url) {
    for (unsigned char c : request.url) {
        if (c <= ' ' || c == 0x7f) {
            return "Refusing to send a request to a URL that holds a control character or a blank (" +
                   Shown(request.url) + "). Nothing was sent.";
        }
    }
    bool credential = false;
    for (const auto& [name, value] : request.headers) {
        if (!IsSafeHeaderText(name) || !IsSafeHeaderText(value)) {
            // The value is never shown: it may be the credential itself.
            return "Refusing to send the header \"" + Shown(name) +
                   "\": its name or value holds a line break or a NUL byte. Nothing was sent.";
        }
        credential |= IsCredentialHeader(name);
    }
    if (credential && !url.tls) {
        return "Refusing to send credentials to http://" + url.authority +
               ": they go to https:// addresses only. Nothing was sent.";
    }
    return {};
}

}  // namespace transport
