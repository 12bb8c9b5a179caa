// Error answers: the core layer's reading of a service's error answer, and
// the token refresh's reading of the IAM endpoint's answer. Any status,
// content type and body give an error (or, for the refresh, tokens only from
// a success), never a crash.
#include <cstdlib>

#include "core/base_service.h"
#include "fuzz_support.h"
#include "hostsdk/plugin/token_refresh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t s = in.Byte();
    const std::string type = fuzz::ContentType(in.Byte());
    const uint8_t which = in.Byte();
    if (which % 5 == 4) {
        const int status = fuzz::Status(s);
        fuzz::AnswerTransport http(fuzz::Answer(status, type, in.Rest()));
        auto tokens = hostsdk::plugin::RequestTokenRefresh(http, "https://iam.example", "refresh", {"id", "secret"});
        if (tokens.ok() && (status < 200 || status > 299)) std::abort();
        return 0;
    }
    const int status = 400 + s % 200;
    fuzz::AnswerTransport http(fuzz::Answer(status, type, in.Rest()));
    auto service = core::BaseService::New(
        {"https://service.example/v1", std::make_shared<core::BearerTokenAuthenticator>("token")}, http);
    if (!service.ok()) std::abort();
    transport::Request request;
    request.url = "https://service.example/v1/x";
    auto sent = service->Request(request, static_cast<core::ResultTarget>(which % 4));
    if (!sent.Err) std::abort();  // an error status must come back as an error
    return 0;
}
