#include "transport/curl_round_tripper.h"

#include <curl/curl.h>

#include <memory>

#include "transport/response_head.h"

namespace transport {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    static_cast<ResponseHead*>(user)->Feed(std::string_view(data, size * count));
    return size * count;
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

void Append(Slist& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown) {
        list.release();
        list.reset(grown);
    }
}

bool HasHeader(const Request& request, const std::string& name) {
    for (const auto& header : request.headers) {
        if (curl_strequal(header.first.c_str(), name.c_str())) return true;
    }
    return false;
}

// Request headers as curl wants them: "Name: value", and "Name;" for an
// empty value (curl would otherwise drop the header).
Slist BuildHeaders(const Request& request) {
    Slist list;
    for (const auto& [name, value] : request.headers) {
        Append(list, value.empty() ? name + ";" : name + ": " + value);
    }
    // Send exactly the headers and body we were given: no "Accept: */*" of
    // curl's own on operations that ask for nothing, no form content type,
    // and no 100-continue round trip before larger bodies.
    if (!HasHeader(request, "Accept")) Append(list, "Accept:");
    if (!request.body.empty() && !HasHeader(request, "Content-Type")) Append(list, "Content-Type:");
    Append(list, "Expect:");
    return list;
}

void SetMethod(CURL* h, const Request& request) {
    const std::string& method = request.method;
    if (method == "GET" && request.body.empty()) {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        return;
    }
    if (method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        return;
    }
    // PUT and PATCH always carry a length, even for an empty body.
    if (!request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH") {
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
}

bool IsCertificateFailure(CURLcode rc) {
    return rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_INVALIDCERTSTATUS;
}

const char* OrNull(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

}  // namespace

CurlRoundTripper::CurlRoundTripper(const platform::Environment& env) : CurlRoundTripper(TrustFromEnvironment(env)) {}

CurlRoundTripper::CurlRoundTripper(TrustSettings trust) : trust_(std::move(trust)) {
    InitCurlOnce();
    handle_ = curl_easy_init();
}

CurlRoundTripper::~CurlRoundTripper() {
    if (handle_) curl_easy_cleanup(handle_);
}

Result CurlRoundTripper::RoundTrip(const Request& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!handle_) return Result::Fail("could not create an HTTP client");
    CURL* h = handle_;
    // Reset keeps the live connections and TLS sessions; only options go.
    curl_easy_reset(h);

    char error_text[CURL_ERROR_SIZE] = {0};
    std::string body;
    ResponseHead head;
    Slist headers = BuildHeaders(request);

    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // gzip only: every service offers it, and it is cheap for the server to
    // produce, unlike brotli at its default quality.
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &head);

    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Setting CAINFO to null stops libcurl from parsing its built-in bundle.
    curl_easy_setopt(h, CURLOPT_CAINFO, OrNull(trust_.ca_file));
    curl_easy_setopt(h, CURLOPT_CAPATH, OrNull(trust_.ca_path));
    curl_easy_setopt(h, CURLOPT_PROXY_CAINFO, OrNull(trust_.ca_file));
    curl_easy_setopt(h, CURLOPT_PROXY_CAPATH, OrNull(trust_.ca_path));
    SetMethod(h, request);

    CURLcode rc = curl_easy_perform(h);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    if (rc != CURLE_OK) {
        std::string message = error_text[0] ? error_text : curl_easy_strerror(rc);
        return Result::Fail(std::move(message), IsCertificateFailure(rc));
    }

    Response response;
    head.ApplyTo(response);
    if (response.status_code == 0) {
        long code = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
        response.status_code = static_cast<int>(code);
        response.reason = StandardReason(response.status_code);
    }
    ForgetContentEncoding(response.headers);
    response.body = std::move(body);
    return Result::Of(std::move(response));
}

}  // namespace transport
