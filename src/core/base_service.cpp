/*
 * Sends one prepared request through a transport held by pointer and turns the outcome into a
 * SendResult. Headers and credentials are added first. A transport failure gives an error and no
 * response, and a non-2xx status gives an error text taken from a JSON object body when there is
 * one. A 2xx body is decoded according to the ResultTarget. New and SetServiceURL reject a URL
 * with a brace or quote at either end, and New also requires an authenticator that passes
 * Validate. The User-Agent and system strings are each built once, on first use.
 */
#include "core/base_service.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/json_text.h"
#include "core/messages.h"

namespace core {
namespace {

constexpr const char* kCoreVersion = "4.9.0";

bool HasSurroundingBracesOrQuotes(const std::string& s) {
    if (s.empty()) return false;
    return s.front() == '{' || s.front() == '"' || s.back() == '}' || s.back() == '"';
}

// Arch, Os and RuntimeVersion are chosen at compile time from predefined macros, falling back to
// "unknown".
std::string Arch() {
#if defined(__x86_64__) || defined(_M_X64)
    return "amd64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return "arm64";
#elif defined(__i386__) || defined(_M_IX86)
    return "386";
#else
    return "unknown";
#endif
}

std::string Os() {
#if defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "darwin";
#elif defined(__linux__)
    return "linux";
#else
    return "unknown";
#endif
}

std::string RuntimeVersion() {
#if defined(__clang__)
    return std::string("clang-") + __clang_version__;
#elif defined(__GNUC__)
    return std::string("gcc-") + __VERSION__;
#else
    return "unknown";
#endif
}

// Each byte goes through unsigned char because std::tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// An all-space string gives an empty one, since b meets e in the first loop.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

}  // namespace

// Private, so only New builds a service, after its checks; the transport is referenced, not owned.
BaseService::BaseService(ServiceOptions options, transport::RoundTripper& client)
    : Options(std::move(options)), UserAgent(DefaultUserAgent()), client_(&client) {}

common::Result<BaseService> BaseService::New(ServiceOptions options, transport::RoundTripper& client) {
    // The checks run in order: URL, then authenticator presence, then the authenticator's own
    // Validate.
    if (HasSurroundingBracesOrQuotes(options.URL)) return common::Error(Format1(kErrorPropertyInvalid, "URL"));
    if (!options.Authenticator) return common::Error(kErrorNoAuthenticator);
    // A Status is true when it holds an error, so Validate's failure is returned as it is.
    if (auto st = options.Authenticator->Validate()) return *st;
    return BaseService(std::move(options), client);
}

common::Status BaseService::SetServiceURL(const std::string& url) {
    // On failure Options.URL keeps its old value.
    if (HasSurroundingBracesOrQuotes(url)) return common::Fail(Format1(kErrorPropertyInvalid, "URL"));
    Options.URL = url;
    return common::Ok();
}

SendResult BaseService::Request(transport::Request request, ResultTarget target,
                                const std::function<bool(const std::string& body)>& readQuickly) const {
    SendResult out;
    // Only an absent or empty User-Agent is filled, so a caller's own value stays.
    if (request.Header("User-Agent").empty()) transport::SetHeader(request.headers, "User-Agent", UserAgent);
    // Checked on every send because Options is public and its authenticator can be cleared after
    // New.
    if (!Options.Authenticator) {
        out.Err = common::Error(kErrorNoAuthenticator);
        return out;
    }
    // The authenticator writes into this by-value copy of the request; if it fails, nothing is
    // sent and its message is wrapped.
    if (auto st = Options.Authenticator->Authenticate(request)) {
        out.Err = common::Error(Format1(kErrorAuthenticate, st->message));
        return out;
    }

    transport::Result sent = client_->RoundTrip(request);
    if (!sent.ok()) {
        const auto& e = sent.error;
        // A certificate failure is recognised by the transport's flag or by x509 text in its
        // message; the fixed advice then precedes that message on a new line.
        if (e.certificate || e.message.find("x509: certificate") != std::string::npos) {
            out.Err = common::Error(std::string(kErrorSSLCertificate) + "\n" + e.message);
        } else {
            out.Err = common::Error(e.message);
        }
        return out;
    }

    const transport::Response& resp = *sent.response;
    DetailedResponse detailed;
    detailed.StatusCode = resp.status_code;
    detailed.Headers = resp.headers;
    const bool json = IsJSONMimeType(resp.Header("Content-Type"));

    // Outside 200-299 the error text starts as the reason phrase. Only a JSON-typed body that
    // parses to an object replaces it and is kept as Result; any other non-empty body is kept as
    // RawResult. E.g. a 502 with a truncated JSON body gives "Bad Gateway" and RawResult.
    if (resp.status_code < 200 || resp.status_code > 299) {
        std::string text = transport::StandardReason(resp.status_code);
        if (!resp.body.empty()) {
            std::optional<nlohmann::json> decoded;
            if (json) {
                auto parsed = ParseJson(resp.body);
                if (parsed && parsed->is_object()) decoded = std::move(*parsed);
            }
            if (decoded) {
                text = ExtractErrorMessage(*decoded, resp.status_code);
                detailed.Result = std::move(decoded);
            } else {
                detailed.RawResult = resp.body;
            }
        }
        out.Response = std::move(detailed);
        out.Err = common::Error(text);
        return out;
    }

    // On success the body is read according to the target; kNone leaves Result, RawResult and
    // ResultText all empty.
    switch (target) {
        case ResultTarget::kNone:
            break;
        case ResultTarget::kText:
            // JSON-typed bodies are parsed even here; one that fails to parse is an error, with
            // the body kept in RawResult.
            if (json) {
                auto parsed = ParseJson(resp.body);
                if (!parsed) {
                    detailed.RawResult = resp.body;
                    out.Err = common::Error(Format1(kErrorUnmarshallingBody, parsed.error().message));
                } else {
                    detailed.Result = std::move(*parsed);
                }
            } else {
                detailed.ResultText = resp.body;
            }
            break;
        case ResultTarget::kJsonObject:
        case ResultTarget::kJsonValue: {
            // A record was expected: a body that is not JSON, or not an
            // object, must not pass for an empty success.
            std::string problem;
            // A readQuickly that takes the body ends this case with no Result and no error; it is
            // offered only JSON-typed bodies.
            if (json && readQuickly && readQuickly(resp.body)) break;
            if (!json) {
                std::string ct = resp.Header("Content-Type");
                problem = ct.empty() ? "the response has no JSON content type"
                                     : "the response content type '" + ct + "' is not JSON";
            } else {
                // kJsonValue keeps any parsed value, e.g. "[1]"; kJsonObject turns "[1,2]" into
                // "cannot read a JSON array as an object".
                auto parsed = ParseJson(resp.body);
                if (!parsed) {
                    problem = parsed.error().message;
                } else if (target == ResultTarget::kJsonObject && !parsed->is_object()) {
                    problem = "cannot read a JSON " + JsonKind(*parsed) + " as an object";
                } else {
                    detailed.Result = std::move(*parsed);
                }
            }
            // Every failing branch sets a non-empty problem, so an empty one means Result was set
            // or readQuickly took the body.
            if (!problem.empty()) {
                detailed.RawResult = resp.body;
                out.Err = common::Error(Format1(kErrorUnmarshallingBody, problem));
            }
            break;
        }
    }
    // Every status that reaches here carries a Response, even when decoding set Err.
    out.Response = std::move(detailed);
    return out;
}

bool IsJSONMimeType(const std::string& contentType) {
    // The whole value is lowercased and trimmed, cut at the first ';' and trimmed again, then
    // compared exactly. So "application/json ; charset=UTF-8" matches, but "application/jsonx" and
    // "application/problem+json" do not.
    const std::string ct = Lower(Trim(contentType));
    // A view keeps g++ 12 from a false -Wstringop-overread once Lower is inlined.
    const std::string_view whole(ct);
    std::string media = Trim(std::string(whole.substr(0, whole.find(';'))));
    return media == "application/json" || media == "application/merge-patch+json";
}

std::string ExtractErrorMessage(const nlohmann::json& body, int statusCode) {
    // When "errors" is a non-empty array whose entries are all null or objects with an absent,
    // null or string message, it alone decides: the first entry's string message, else an empty
    // text. E.g. {"errors":[{"code":"x"}]} gives "". Otherwise the first string among error,
    // message and errorMessage wins, and the reason phrase is the last resort.
    if (body.is_object()) {
        auto errors = body.find("errors");
        if (errors != body.end() && errors->is_array() && !errors->empty()) {
            bool readable = std::all_of(errors->begin(), errors->end(), [](const nlohmann::json& e) {
                if (e.is_null()) return true;
                if (!e.is_object()) return false;
                auto m = e.find("message");
                return m == e.end() || m->is_null() || m->is_string();
            });
            if (readable) {
                const auto& first = errors->front();
                if (first.is_object()) {
                    auto m = first.find("message");
                    if (m != first.end() && m->is_string()) return m->get<std::string>();
                }
                return std::string();
            }
        }
        for (const char* key : {"error", "message", "errorMessage"}) {
            auto it = body.find(key);
            if (it != body.end() && it->is_string()) return it->get<std::string>();
        }
    }
    return transport::StandardReason(statusCode);
}

const std::string& SystemInfo() {
    // Built once on first call; C++11 makes initialisation of a function-local static thread-safe.
    static const std::string info =
        "(lang=c++; arch=" + Arch() + "; os=" + Os() + "; c++.version=" + RuntimeVersion() + ")";
    return info;
}

const std::string& DefaultUserAgent() {
    // Built once, like SystemInfo, from the layer's version constant and the same platform
    // strings.
    static const std::string ua = std::string("zuzavaz-core-sdk-") + kCoreVersion + " (arch=" + Arch() +
                                  "; os=" + Os() + "; c++.version=" + RuntimeVersion() + ")";
    return ua;
}

}  // namespace core
