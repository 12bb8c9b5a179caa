#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "transport/http.h"

namespace core {

// One HTTP answer as the API operations see it.
struct DetailedResponse {
    int StatusCode = 0;
    transport::Headers Headers;
    // The decoded body: the JSON of a success (the record's raw form) or the
    // JSON object of an error body.
    std::optional<nlohmann::json> Result;
    // A success body kept as text because it was not JSON (text/bytes targets).
    std::optional<std::string> ResultText;
    // The body bytes when they could not be decoded.
    std::optional<std::string> RawResult;

    std::string Header(const std::string& name) const { return transport::HeaderValue(Headers, name); }
};

}  // namespace core
