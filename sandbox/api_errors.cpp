/*
 * Builds the sandbox's HTTP answers: JsonAnswer puts a status and a JSON text into an ApiResponse,
 * and each error helper builds its service's error object with nlohmann::json, serialises it with
 * dump() and hands it to JsonAnswer. Every error gets a fresh UUID as its trace or request id, so
 * two otherwise equal errors differ.
 */
#include "sandbox/api_errors.h"

#include <nlohmann/json.hpp>

#include "sandbox/text_util.h"

namespace sandbox {

using nlohmann::json;

ApiResponse JsonAnswer(int status, const std::string& json_text) {
    ApiResponse r;
    r.status = status;
    r.body = json_text;
    return r;
}

ApiResponse NoContent() {
    ApiResponse r;
    r.status = 204;
    // A 204 carries no body, so the content type is emptied too.
    r.content_type.clear();
    return r;
}

ApiResponse DnsError(int status, const std::string& code, const std::string& message) {
    json body = {{"errors", json::array({{{"code", code}, {"message", message}}})}, {"trace", NewUuid()}};
    return JsonAnswer(status, body.dump());
}

ApiResponse RcError(int status, const std::string& code, const std::string& message) {
    json body = {{"message", message}, {"error_code", code}, {"status_code", status}, {"trace", NewUuid()}};
    return JsonAnswer(status, body.dump());
}

ApiResponse IamError(int status, const std::string& error_code, const std::string& message,
                     const std::string& details) {
    json body = {{"errorCode", error_code},
                 {"errorMessage", message},
                 {"errorDetails", details},
                 {"context", {{"requestId", NewUuid()}}}};
    return JsonAnswer(status, body.dump());
}

ApiResponse AdminError(int status, const std::string& message) {
    return JsonAnswer(status, json{{"error", message}}.dump());
}

}  // namespace sandbox
