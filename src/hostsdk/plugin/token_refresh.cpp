/*
 * Refreshes IAM tokens over HTTP. ClientCredentials picks the client ID and secret, FormEscape
 * encodes the refresh token for the form body, and RequestTokenRefresh builds and sends the POST,
 * then turns the answer into tokens or an error. A status outside 2xx goes through
 * ErrorFromResponse, which parses at most the first 512 bytes of the body as a JSON IAM error and
 * maps known error codes to translated messages. The request is refused before sending when the
 * endpoint parses as a non-TLS URL.
 */
#include "hostsdk/plugin/token_refresh.h"

#include <nlohmann/json.hpp>

#include "hostsdk/configuration/base64.h"
#include "hostsdk/i18n/i18n.h"
#include "transport/request_policy.h"
#include "transport/url.h"

namespace hostsdk::plugin {

namespace {

using nlohmann::json;

// Only the start of an error body is read; it is quoted in the message.
constexpr size_t MAX_ERROR_BODY = 512;

// A missing key and a non-string value both give an empty string, so callers treat them alike.
std::string TextMember(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

common::Error GenericError(int status, const std::string& body) {
    return common::Error("Error response from server. Status code: " + std::to_string(status) +
                         "; message: " + body);
}

common::Error ErrorFromResponse(const transport::Response& response) {
    // Truncating happens before parsing. A body over 512 bytes is therefore cut mid-JSON, fails to
    // parse, and falls back to the generic message quoting the truncated text.
    const std::string body = response.body.substr(0, MAX_ERROR_BODY);
    // Passing false makes parse return a discarded value instead of throwing.
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return GenericError(response.status_code, body);

    const std::string code = TextMember(doc, "errorCode");
    // errorDetails is preferred; errorMessage is used only when errorDetails is absent, not a
    // string or empty.
    std::string message = TextMember(doc, "errorDetails");
    if (message.empty()) message = TextMember(doc, "errorMessage");

    if (code.empty()) return GenericError(response.status_code, body);
    if (code == "SVNIM0407E") return common::Error(i18n::T("Invalid token: ") + message);
    if (code == "SVNIM0408E") return common::Error(message);
    // For this code the top-level message is ignored. The code and error shown come from the
    // nested requirements object, and both stay empty when it is absent or not an object.
    if (code == "SVNIM0400E") {
        std::string reqCode, reqError;
        auto req = doc.find("requirements");
        if (req != doc.end() && req->is_object()) {
            reqCode = TextMember(*req, "code");
            reqError = TextMember(*req, "error");
        }
        return common::Error(i18n::T("External authentication failed. Error code: {{.ErrorCode}}, message: {{.Message}}",
                                     {{"ErrorCode", reqCode}, {"Message", reqError}}));
    }
    // Any other non-empty code gets the generic translated message with the status, the code and
    // the message.
    return common::Error(
        i18n::T("Remote server error. Status code: {{.StatusCode}}, error code: {{.ErrorCode}}, message: {{.Message}}",
                {{"StatusCode", std::to_string(response.status_code)}, {"ErrorCode", code}, {"Message", message}}));
}

}  // namespace

IAMClientCredentials ClientCredentials(const platform::Environment& env) {
    IAMClientCredentials c{env.Get(IAM_CLIENT_ID_VARIABLE), env.Get(IAM_CLIENT_SECRET_VARIABLE)};
    // An empty value counts as unset, and the ID and Secret each fall back to their default
    // independently.
    if (c.ID.empty()) c.ID = DEFAULT_IAM_CLIENT_ID;
    if (c.Secret.empty()) c.Secret = DEFAULT_IAM_CLIENT_SECRET;
    return c;
}

std::string FormEscape(const std::string& text) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Unreserved characters pass through and a space becomes '+'. Every other byte, including
        // each byte of a multi-byte UTF-8 character, becomes %XX with upper-case hex.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High nibble, then low nibble. For example, '/' (0x2F) gives HEX[2] and HEX[15],
            // which is "%2F", so "a b/" becomes "a+b%2F".
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

common::Result<RefreshedTokens> RequestTokenRefresh(transport::RoundTripper& transport, const std::string& iamEndpoint,
                                                    const std::string& refreshToken,
                                                    const IAMClientCredentials& client) {
    transport::Request request;
    request.method = "POST";
    // Trailing slashes are stripped, so an endpoint ending in "/" or "//" still gets exactly one
    // slash before identity/token.
    std::string base = iamEndpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    request.url = base + "/identity/token";
    request.headers = {
        {"Authorization", "Basic " + configuration::EncodeBase64Std(client.ID + ":" + client.Secret)},
        {"Accept", "application/json"},
        {"Content-Type", "application/x-www-form-urlencoded"},
    };
    request.body = "grant_type=refresh_token&refresh_token=" + FormEscape(refreshToken) + "&response_type=zazuz_iam";
    // The refresh token and the client credentials are worth as much as the
    // login: never in clear text (the transport would refuse it too; this
    // names the setting to mend).
    std::string unparsed;
    // Only a URL that parses and is not TLS is refused here. When ParseUrl fails, the request
    // still goes on to the transport.
    if (auto url = transport::ParseUrl(request.url, unparsed); url && !url->tls) {
        return common::Error("The IAM endpoint " + base +
                             " is not an https:// address: the refresh token is sent over https only. Nothing was sent.");
    }

    transport::Result result = transport.RoundTrip(request);
    // A transport failure keeps only its message.
    if (!result.ok()) return common::Error(result.error.message);
    const transport::Response& response = *result.response;
    // Any status outside 200 to 299, including 1xx and 3xx, is read as an IAM error.
    if (response.status_code < 200 || response.status_code > 299) return ErrorFromResponse(response);

    json doc = json::parse(response.body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return common::Error("Unable to read the IAM token response: it is not a JSON object");
    RefreshedTokens tokens;
    const std::string type = TextMember(doc, "token_type");
    const std::string access = TextMember(doc, "access_token");
    // A missing refresh_token is not an error; RefreshToken is then empty.
    tokens.RefreshToken = TextMember(doc, "refresh_token");
    // Both token_type and access_token must be present, non-empty strings.
    if (type.empty() || access.empty())
        return common::Error("Unable to read the IAM token response: it holds no access token");
    // The access token goes into a header of every later request, and both
    // are saved for later runs: a line break would add headers of the
    // answer's choosing to all of them.
    const std::string& refresh = tokens.RefreshToken;
    for (const std::string* part : {&type, &access, &refresh}) {
        if (!transport::IsSafeHeaderText(*part))
            return common::Error("Unable to read the IAM token response: a token holds a line break or a NUL byte");
    }
    // For example, token_type "Bearer" and access_token "abc" give "Bearer abc".
    tokens.IAMToken = type + " " + access;
    return tokens;
}

}  // namespace hostsdk::plugin
